#pragma once
// What every stage of the engine shares: the sample arithmetic, the SampleBuffer, the sample
// rate and count of a render, and the logarithmic level curve.
//
// Level on the 32768 scale (32768 = 1.0). Scaling x by g is (x * g) >> 15 with a 64-bit
// product; >> rounds toward minus infinity (C++20 defines it as arithmetic). Divisions
// truncate toward zero.
//
// Every stage is defined for any parameter set and any curve points, not only for what the
// controls produce (a document or table file can carry anything): intermediate products are
// 64-bit, and where a result would not fit its 32-bit sample it is saturated to the int32
// range (saturate32). For values the controls produce nothing saturates, so the results are
// exactly those of the plain formulas.

#include "model/SoundParameters.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kalvitone {

// One channel of 32-bit samples, sampleCount(sound) long, created zero-filled by each render.
using SampleBuffer = std::vector<int32_t>;

// (x * g) >> 15 with the product formed at 64-bit width.
// REQUIRES: |x * g| < 2^63 (true for any two int32 values).
inline int64_t scaleByLevel(int64_t x, int64_t g) { return (x * g) >> 15; }

// The nearest int32 to v: how a sample that has grown beyond 32 bits is stored.
inline int32_t saturate32(int64_t v)
{
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
}

// The longest sound, in milliseconds (10 s).
constexpr int32_t MaxDurationMs = 10000;

using LevelTable = std::array<int32_t, 32768>;

// Entry i = trunc(3276.8 * 10^(i / 32768)), i = 0..32767; never decreasing, 3276 .. 32765.
// Built on first use, on the heap (the language makes that safe from any thread), and only read
// after it, so renders on several threads share it without a lock. May throw std::bad_alloc on
// that first use.
const LevelTable& levelTable();

// x >= 0: (x * levelTable()[x mod 32768]) >> 15; x < 0: -levelCurve(-x). Defined for every int32.
int32_t levelCurve(int32_t x);

// levelCurve(x) read from `table` (levelTable()'s data): the one formula that levelCurve and the
// distortion kernel both use. The magnitude is taken at 64-bit width, so that INT32_MIN is
// defined too; the table never exceeds 32765, so the result is no larger in magnitude than x.
inline int32_t levelCurveFrom(const int32_t* table, int32_t x)
{
    const int64_t magnitude = x < 0 ? -int64_t(x) : int64_t(x);
    const int64_t curved = (magnitude * table[magnitude & 32767]) >> 15;
    return static_cast<int32_t>(x < 0 ? -curved : curved);
}

// 11025, 22050 or 44100 for sampleRateIndex 0, 1, 2. An index outside 0..2 (only a document
// can hold one) counts as the nearest valid one: below 0 as 0, above 2 as 2.
int32_t sampleRate(const SoundParameters& sound);

// sampleRate(sound) * durationMs / 1000, truncated: 16537 for the default sound, 1102 .. 441000 for
// the durations the controls produce. A durationMs outside 0..MaxDurationMs is limited to that
// range first: a negative one gives 0 samples (an empty, silent sound), a huge one the longest
// sound. Every stage is defined for any count, 0 included.
int32_t sampleCount(const SoundParameters& sound);

} // namespace kalvitone
