#pragma once
// Tone generation: every tone reads the one base waveform through a phase accumulator. A tone's
// period is the number of phase units in one cycle while the phase advances by baseFrequency
// units per sample (period = sample rate sounds at baseFrequency Hz).
//
// The phase is a 32-bit accumulator that starts at 0 for every tone. An advance that would
// carry it beyond 32 bits (a huge or negative baseFrequency, extreme FM settings from a
// document) wraps around as two's complement, defined, never undefined overflow. A sample that
// the added tone would carry beyond 32 bits is saturated (saturate32); with the values the
// controls produce neither ever happens.

#include "engine/LevelCurve.h"

#include <array>
#include <cstdint>

namespace kalvitone {

// waveTable with 64 linear steps from each point to the next, the last point joined back to
// the first; rebuilt at the start of every render, read only by the tones.
extern std::array<int32_t, 4096> expandedWave;

void expandWaveTable();

// Wraps `phase` into its period, as repeated subtraction while phase > period would (the
// caller's variable changes; a phase equal to the period, and a negative one, stay), then reads
// expandedWave[((phase * 4096) / period) & 4095] with a 64-bit product. Far beyond one period
// a single remainder replaces the subtractions, so a huge advance costs no more than a small one.
// REQUIRES: period > 0 (the pipeline leaves out a harmonic without a usable period).
int32_t waveAt(int32_t& phase, int32_t period);

// Adds one tone of fixed frequency (advance baseFrequency per sample) to every sample.
void addTone(SampleBuffer& buffer, int32_t period, int32_t amplitude);

// Adds one tone whose advance follows fmTable between fmMinPercent and fmMaxPercent of
// baseFrequency, optionally through levelCurve ("Log") and swung by the Auto triangle.
// The Auto step is fmAutoRate / (rate / 11025): 0 (e.g. rate 1 at 22050, or fmAutoRate 0)
// leaves the triangle at 0, so Auto changes nothing; a negative fmAutoRate starts it downward.
// minStep, span and the modulated shift are held to 32 bits (saturated) for extreme values.
void addModulatedTone(SampleBuffer& buffer, int32_t period, int32_t amplitude);

} // namespace kalvitone
