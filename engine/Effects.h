#pragma once
// The processing stages after the tones, in pipeline order: noise, envelope, echo, output
// filter, distortion, normalisation, volume with Boost, and the fade at both ends. Each changes
// the buffer in place; temporary buffers live only inside one call.

#include "engine/LevelCurve.h"

namespace kalvitone {

void multiplySamples(SampleBuffer& buffer, const SampleBuffer& factors); // (b * f) >> 15
void smoothSamples(SampleBuffer& buffer, int32_t passes); // zero 3 at each end, then 1-2-1 passes
void fadeEdges(SampleBuffer& buffer);      // 32 samples at each end through levelCurve(1016 k)
void applyNoise(SampleBuffer& buffer);     // acts only when noiseOn
void applyEnvelope(SampleBuffer& buffer);  // acts only when envelopeOn
void applyEcho(SampleBuffer& buffer);
void applyDistortion(SampleBuffer& buffer);
void normalizePeak(SampleBuffer& buffer);  // peak magnitude to exactly MaxLevel
void applyVolume(SampleBuffer& buffer, int32_t level);

} // namespace kalvitone
