#pragma once
// The plain stages: a line-by-line transcription of the render, one pass over the buffer per
// tone and per stage, with no shortcut of any kind. The engine's own stages are free to be
// fast in any way they like as long as they give exactly these samples and image bytes; the
// differential test holds them to that.
//
// It reads the program-wide soundParameters and nextRandom and the level table, keeps its own
// copy of the expanded waveform, and handles values beyond the controls' ranges in the same
// way the engine's headers describe (saturation, limits, harmonics left out).

#include "engine/LevelCurve.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kalvitone::reference {

extern std::array<int32_t, 4096> expandedWave;

void expandWaveTable();
// The wrap by subtraction while phase > period; far beyond one period one remainder stands for
// the many subtractions (the same phase, and a test that finishes).
int32_t waveAt(int32_t& phase, int32_t period);
void addTone(SampleBuffer& buffer, int32_t period, int32_t amplitude);
void addModulatedTone(SampleBuffer& buffer, int32_t period, int32_t amplitude);

void multiplySamples(SampleBuffer& buffer, const SampleBuffer& factors);
void smoothSamples(SampleBuffer& buffer, int32_t passes);
void fadeEdges(SampleBuffer& buffer);
void applyNoise(SampleBuffer& buffer);
void applyEnvelope(SampleBuffer& buffer);
void applyEcho(SampleBuffer& buffer);
void applyDistortion(SampleBuffer& buffer);
void normalizePeak(SampleBuffer& buffer);
void applyVolume(SampleBuffer& buffer, int32_t level);

// The whole chain of stages for the current settings, as renderSamples gives it.
SampleBuffer renderSamples();

// The wave image bytes of a finished buffer, as buildWaveImage gives them: written frame by
// frame from where each channel starts, not by the engine's slot arithmetic, so that a fault in
// either shows as a difference.
std::vector<uint8_t> waveImageBytes(const SampleBuffer& buffer);

} // namespace kalvitone::reference
