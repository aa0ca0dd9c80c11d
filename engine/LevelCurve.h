#pragma once
// What every stage of the engine shares: the sample arithmetic, the SampleBuffer, the sample
// rate and count of a render, and the logarithmic level curve.
//
// Level on the 32768 scale (32768 = 1.0). Scaling x by g is (x * g) >> 15 with a 64-bit
// product; >> rounds toward minus infinity (C++20 defines it as arithmetic). Divisions
// truncate toward zero.

#include "model/SoundParameters.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kalvitone {

// One channel of 32-bit samples, sampleCount() long, created zero-filled by each render.
using SampleBuffer = std::vector<int32_t>;

// (x * g) >> 15 with the product formed at 64-bit width.
inline int64_t scaleByLevel(int64_t x, int64_t g) { return (x * g) >> 15; }

// Entry i = trunc(3276.8 * 10^(i / 32768)), i = 0..32767; never decreasing, 3276 .. 32765.
extern std::array<int32_t, 32768> levelTable;

// Fills levelTable (double precision pow). Every call writes the same values.
void buildLevelTable();

// x >= 0: (x * levelTable[x mod 32768]) >> 15; x < 0: -levelCurve(-x). Defined for every int32.
// REQUIRES: buildLevelTable() has run.
int32_t levelCurve(int32_t x);

// 11025, 22050 or 44100 for soundParameters.sampleRateIndex 0, 1, 2.
int32_t sampleRate();

// sampleRate() * durationMs / 1000, truncated: 16537 for the default sound.
int32_t sampleCount();

} // namespace kalvitone
