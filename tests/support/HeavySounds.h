#pragma once
// The two heaviest sounds, shared by the golden renders and the benchmarks so that both measure
// and pin down the same work.
//
// W1: the heaviest sound the controls allow: 10 s at 44100 per second, 16-bit stereo at 45
// degrees, the fundamental and all eight harmonics, FM with Log and Auto, noise (rate 1, filter
// 49), envelope, 10 echoes 1 ms apart at mix 32512, output filter with 49 passes, distortion and
// Boost.
// W2: W1 at 20,000 Hz ("x1000") with every multiplier at 19, FM Min 100 % and Max 1000 %, the
// FM curve at its top (32752) throughout, Auto rate 256 and range 32512: the most phase
// wrapping per sample.

#include "model/SoundParameters.h"

namespace kalvitone::testing {

inline void makeHeavySoundW1(SoundParameters& p)
{
    p.resetToDefaults();
    p.durationMs = 10000;
    p.sampleRateIndex = 2;
    p.sampleFormat = 1;
    p.mono = 0;
    p.stereoDirection = 45;
    p.harmonicOn.fill(1);
    p.fmOn = 1;
    p.fmLogOn = 1;
    p.fmAutoOn = 1;
    p.noiseOn = 1;
    p.noiseRate = 1;
    p.noiseFilter = 49;
    p.envelopeOn = 1;
    p.echoOn = 1;
    p.echoCount = 10;
    p.echoDelayMs = 1;
    p.echoMix = 32512;
    p.outputFilterOn = 1;
    p.outputFilter = 49;
    p.distortionOn = 1;
    p.boostOn = 1;
}

inline void makeHeavySoundW2(SoundParameters& p)
{
    makeHeavySoundW1(p);
    p.frequencyScale = 2;
    p.baseFrequency = 20000;
    p.harmonicMultiplier.fill(19);
    p.fmMinPercent = 100;
    p.fmMaxPercent = 1000;
    p.fmTable.values.fill(32752);
    p.fmAutoRate = 256;
    p.fmAutoRange = 32512;
}

} // namespace kalvitone::testing
