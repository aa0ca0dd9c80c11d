#include "engine/Effects.h"

#include "model/Random.h"

namespace kalvitone {

void applyNoise(SampleBuffer& buffer)
{
    const SoundParameters& p = soundParameters;
    if (!p.noiseOn)
        return;

    // Each held factor is base plus (r - 16384) * noiseMix / 32768 rounded down: it swings by
    // noiseMix / 2 either way around base.
    const int64_t mix = p.noiseMix;
    const int64_t base = 32768 - mix;

    // A new random value at samples 0, noiseRate + 1, 2 (noiseRate + 1), ...; a noiseRate of 0
    // or below draws one for every sample, a huge one holds the first for the whole sound.
    SampleBuffer noiseFactors(buffer.size());
    int32_t held = 0;
    int64_t counter = 0;
    for (int32_t& factor : noiseFactors) {
        if (counter == 0) {
            const int64_t r = nextRandom();
            held = saturate32(((r - 16384) * mix + base * 32768) >> 15);
        }
        factor = held;
        if (++counter > p.noiseRate)
            counter = 0;
    }

    smoothSamples(noiseFactors, p.noiseFilter);
    multiplySamples(buffer, noiseFactors);
}

} // namespace kalvitone
