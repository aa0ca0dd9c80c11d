#pragma once
// The stages that follow the tones, in the order the pipeline runs them: the noise stage, then
// envelope, echo and output filter, then distortion, normalisation and the volume (with Boost),
// and finally the fade at both ends. Each changes
// the buffer in place and reads its settings from the set it is given; temporary buffers live
// only inside one call, so stages of different renders may run at the same time. Levels are on the 32768
// scale; a result that would not fit a 32-bit sample is saturated (see LevelCurve.h).
//
// Every stage is defined for any buffer length, 0 included, and never addresses a sample
// outside the buffer; a very short sound simply has fewer samples to fade or smooth.
// Settings a document may carry beyond the controls' ranges:
//   noiseFilter, outputFilter  below 0: no pass (the ends are still silenced); above
//                              MaxSmoothingPasses: that many passes. More would only cost time:
//                              after 4096 passes little above 200 Hz is left even at 44100 per
//                              second, against 49 passes at most from the controls.
//   noiseRate                  0 or below: a new random value for every sample; huge: the
//                              first value is held for the whole sound.
//   echoDelayMs                below 0: no echo at all; 0: every echo lands on the sound itself.
//   echoCount                  0 or below: no echo; above MaxEchoCount: MaxEchoCount echoes.
//   volume, levels             any int32: the level curve is defined for every value.

#include "engine/LevelCurve.h"

#include <cstddef>
#include <cstdint>

namespace kalvitone {

constexpr int32_t FadeLength = 32;           // samples faded at each end
constexpr int32_t MaxSmoothingPasses = 4096; // upper limit of one smoothSamples call
constexpr int32_t MaxEchoCount = 1000;       // upper limit of the number of echoes
constexpr int32_t BoostClip = 32752;         // 0x7FF0: the clip level of Boost

// Zeroes the three outermost values at each end, then runs `passes` 1-2-1 passes over
// buffer[1 .. n-2], each from the values as they were before it.
void smoothSamples(SampleBuffer& buffer, int32_t passes);
void fadeEdges(SampleBuffer& buffer); // 32 samples at each end through fadeLevel(k)
// The gain of the fade for the sample k samples from the nearer end, on the 32768 scale:
// levelCurve(1016 k), from 0 at the end itself up to 28802 at k = 31.
// REQUIRES: 0 <= k < FadeLength.
int32_t fadeLevel(int64_t k);
// fadeEdges' change to samples start .. stop-1 of a sound of n samples, held at
// values[0 .. stop-start): the part of the fade that lies there, exactly as fadeEdges on the
// whole sound gives it (where the two ramps overlap, the nearer end's gain comes first).
void fadeSpan(int32_t* values, int64_t start, int64_t stop, int64_t n);
// Acts only when noiseOn; draws from the generator whose state is `generator` (randomStep).
void applyNoise(SampleBuffer& buffer, const SoundParameters& sound, uint32_t& generator);
void applyEnvelope(SampleBuffer& buffer, const SoundParameters& sound); // acts only when envelopeOn
void applyEcho(SampleBuffer& buffer,
               const SoundParameters& sound); // echoCount faded dry copies, echoDelayMs apart
void applyDistortion(SampleBuffer& buffer);
void normalizePeak(SampleBuffer& buffer); // peak magnitude to exactly MaxLevel; silence stays
// Scales by levelCurve(level); with `boost` (boostOn) by four times that, clipped to +-BoostClip.
void applyVolume(SampleBuffer& buffer, int32_t level, bool boost);

// The same last stages on samples[0 .. count-1] of a sound, for a render cut into ranges:
// distortion; the normalisation's division by the peak magnitude of the whole sound (`peak`,
// not 0); the volume.
void distortSpan(int32_t* samples, size_t count);
void divideSpanByPeak(int32_t* samples, size_t count, int64_t peak);
void scaleSpanByVolume(int32_t* samples, size_t count, int32_t level, bool boost);

} // namespace kalvitone
