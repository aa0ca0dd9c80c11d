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

// The image is a well-formed PCM Wave file: "RIFF", its size field + 8 is its length, a
// 16-byte PCM format chunk whose block alignment and byte rate agree with channels and bits,
// and a data chunk that fills the rest in whole frames.
void checkWaveImage(const WaveImage& image);

} // namespace kalvitone::fuzz
