#pragma once
// What the fuzz targets share: a process set up like the program at start-up, a check that
// aborts with a message (so libFuzzer records the input as a crash), and the structural checks
// that every wave image must pass whatever settings produced it.

#include "engine/WaveImage.h"
#include "model/SoundParameters.h"

namespace kalvitone::fuzz {

// Fails the current input: prints `what` and aborts.
[[noreturn]] void fail(const char* what);

#define KALVITONE_FUZZ_CHECK(condition)          \
    do {                                         \
        if (!(condition))                        \
            ::kalvitone::fuzz::fail(#condition); \
    } while (false)

// The set as the program holds it when a document is loaded: the defaults, written back from
// the controls, with the random generator as at start-up so that every input renders alike.
void startFresh(SoundParameters& params);

// Shortens durationMs where a render of `p` would take more than a fixed budget of sample steps
// (buffer length times the passes over it), so that the fuzzer tries many inputs a second.
void fitWorkBudget(SoundParameters& p);

// The most threads, up to `wanted` and at least 2, for which a render of `p` cut into ranges
// costs at most the same budget more than the render on one thread; 0 when even 2 would not.
// Each range smooths the noise filter's and the output filter's passes over margins of as many
// samples beyond both its ends, so that with passes near the sound's length the margins, not the
// sound, are the work: 2 * ranges * passes * passes more sample steps for each filter.
int threadsWithinBudget(const SoundParameters& p, int wanted);

// The image is a well-formed PCM Wave file: "RIFF", its size field + 8 is its length, a
// 16-byte PCM format chunk whose block alignment and byte rate agree with channels and bits,
// and a data chunk that fills the rest in whole frames.
void checkWaveImage(const WaveImage& image);

} // namespace kalvitone::fuzz
