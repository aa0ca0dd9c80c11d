#pragma once
// Changing a signal's sample rate, with libsoxr at its very high quality (linear phase, 28-bit
// precision, the pass band kept up to 91 % of the lower Nyquist frequency). This is a resample
// of the rendered sound, not a render at the new rate: what the engine made at 44100 per second
// is filtered and interpolated. Its length becomes frames * rate / signal.rate, rounded; the
// filter's delay is compensated, so the sound does not move in time. Deterministic: one thread,
// no dither (the result stays in double precision until SampleFormat.h rounds it).

#include "mastering/Signal.h"

#include <cstdint>
#include <string>

namespace kalvitone::mastering {

constexpr int32_t MinResampleRate = 8000;
constexpr int32_t MaxResampleRate = 192000;

struct ResampleResult {
    bool ok = false;
    Signal signal;
    std::string problem; // when !ok: the resampler's reason, e.g. "out of memory"
};

// `signal` at `rate` frames per second; the same signal when the rates are equal.
// REQUIRES: MinResampleRate <= rate <= MaxResampleRate.
ResampleResult resampled(const Signal& signal, int32_t rate);

} // namespace kalvitone::mastering
