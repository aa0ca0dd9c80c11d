// The defaults of a parameter set.

#include "model/SoundParameters.h"

namespace kalvitone {

void SoundParameters::resetToDefaults()
{
    // Start from all zeros (reserved, the flags and harmonicOn stay there), then the defaults.
    *this = SoundParameters {};
    sampleRateIndex = 1; // 22050 per second
    mono = 1;
    frequencyScale = 1; // "x100"
    baseFrequency = 480;
    durationMs = 750;
    volume = 20224; // 0x4F00
    noiseRate = 1;
    fmMinPercent = 60;
    fmMaxPercent = 120;
    harmonicMultiplier = {-5, -4, -3, -2, 2, 3, 4, 5};
    harmonicVolume = {2048, 4096, 8192, 16384, 16384, 8192, 4096, 2048};
    echoCount = 3;
    echoMix = 16384;
    echoDelayMs = 140;
    noiseMix = 16384;
    outputFilter = 4;
    fmLogOn = 1;
    fmAutoRate = 10;
    fmAutoRange = 8192;

    waveTable.init(1, 0);
    waveTable.makeSine(SineShape::Plain, 1);
    envelopeTable.init(0, 1);
    envelopeTable.makeRamp(true);
    fmTable.init(0, 1);
    fmTable.makeRamp(true);
}

} // namespace kalvitone
