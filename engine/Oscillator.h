#pragma once
// Tone generation: every tone reads the one base waveform through a phase accumulator. A tone's
// period is the number of phase units in one cycle while the phase advances by baseFrequency
// units per sample (period = sample rate sounds at baseFrequency Hz).

#include "engine/LevelCurve.h"

#include <array>
#include <cstdint>

namespace kalvitone {

// waveTable with 64 linear steps from each point to the next, the last point joined back to
// the first; rebuilt at the start of every render, read only by the tones.
extern std::array<int32_t, 4096> expandedWave;

void expandWaveTable();

// Wraps `phase` into its period by repeated subtraction while phase > period (the caller's
// variable changes), then reads expandedWave[((phase * 4096) / period) & 4095].
// REQUIRES: period > 0.
int32_t waveAt(int32_t& phase, int32_t period);

// Adds one tone of fixed frequency (advance baseFrequency per sample) to every sample.
void addTone(SampleBuffer& buffer, int32_t period, int32_t amplitude);

// Adds one tone whose advance follows fmTable between fmMinPercent and fmMaxPercent of
// baseFrequency, optionally through levelCurve ("Log") and swung by the Auto triangle.
void addModulatedTone(SampleBuffer& buffer, int32_t period, int32_t amplitude);

} // namespace kalvitone
