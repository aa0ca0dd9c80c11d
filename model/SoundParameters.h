#pragma once
// SoundParameters: everything that defines a sound, namely three curve tables and thirty-three
// 32-bit settings, three of which are arrays with a value for each of the eight harmonics. The
// engine renders whatever set it is given; the program keeps its one set as soundParameters
// (program/ProgramSound.h).
//
// Levels are amplitude factors on the 32768 scale (32768 = 1.0); the controls stop at
// MaxLevel, 32512. Flags are off when 0 and on otherwise.
// Every field starts at 0 and the default constructor is constexpr, so a global set is
// constant-initialised and there is no initialisation order to fear.

#include "model/CurveTable.h"

#include <array>
#include <cstdint>

namespace kalvitone {

constexpr int32_t MaxLevel = ShapePeak; // 32512, 0x7F00: top of every level control
constexpr int32_t HarmonicCount = 8;

struct SoundParameters {
    CurveTable waveTable;     // periodic, signed: one period of the base waveform
    CurveTable envelopeTable; // open, unipolar: amplitude over the sound
    CurveTable fmTable;       // open, unipolar: frequency modulation over the sound

    // In the document's order (SoundDocument.h), except the last six: the document stores them
    // as fmLogOn, loopOn, fmAutoOn, fmAutoRate, fmAutoRange, boostOn.
    int32_t sampleFormat = 0;    // 0 = 8-bit, 1 = 16-bit
    int32_t sampleRateIndex = 0; // 0 = 11025, 1 = 22050, 2 = 44100 per second
    int32_t mono = 0;            // 1 = one channel; 0 = two, placed by stereoDirection
    int32_t frequencyScale = 0;  // scale of the frequency bar: 0 "x10", 1 "x100", 2 "x1000"
    int32_t baseFrequency = 0;   // Hz
    int32_t stereoDirection = 0; // degrees, -90..90, 0 straight ahead
    int32_t durationMs = 0;      // 100..10000 in steps of 5
    int32_t volume = 0;          // level, through levelCurve
    int32_t distortionOn = 0;
    int32_t envelopeOn = 0;
    int32_t noiseFilter = 0; // smoothing passes of the noise, 0..49
    int32_t noiseOn = 0;
    int32_t reserved = 0;     // read by nothing; kept and stored as held
    int32_t noiseRate = 0;    // a new random value every noiseRate + 1 samples
    int32_t fmMinPercent = 0; // 1..100
    int32_t fmMaxPercent = 0; // 100..1000 in steps of 10
    int32_t fmOn = 0;
    std::array<int32_t, HarmonicCount> harmonicOn {};
    std::array<int32_t, HarmonicCount> harmonicMultiplier {}; // n > 0: x n; n < 0: / |n|
    std::array<int32_t, HarmonicCount> harmonicVolume {};     // levels, through levelCurve
    int32_t echoCount = 0;                                    // 1..10
    int32_t echoOn = 0;
    int32_t echoMix = 0;     // level of the first echo, linear
    int32_t echoDelayMs = 0; // 1..250
    int32_t noiseMix = 0;    // level, linear
    int32_t outputFilterOn = 0;
    int32_t outputFilter = 0; // smoothing passes, 1..49
    int32_t fmLogOn = 0;
    int32_t boostOn = 0;
    int32_t fmAutoOn = 0;
    int32_t fmAutoRate = 0;  // 1..256
    int32_t fmAutoRange = 0; // level, 0..32512, linear
    int32_t loopOn = 0;

    bool operator==(const SoundParameters&) const = default;

    // Every setting to its default, then the three tables to their kinds and default curves
    // (waveTable: plain sine; envelopeTable and fmTable: rising ramp). Cannot fail.
    void resetToDefaults();
};

} // namespace kalvitone
