#include "engine/Effects.h"

#include "model/Random.h"

#include <algorithm>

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
    // Each drawn value is held for noiseRate + 1 samples (at least 1), so the factors are
    // filled a run at a time.
    const size_t n = buffer.size();
    const int64_t run = std::max<int64_t>(int64_t(p.noiseRate) + 1, 1);
    SampleBuffer noiseFactors(n);
    for (size_t i = 0; i < n;) {
        const int64_t r = nextRandom();
        const int32_t held = saturate32(((r - 16384) * mix + base * 32768) >> 15);
        const size_t end = static_cast<size_t>(std::min<int64_t>(int64_t(n), int64_t(i) + run));
        std::fill(noiseFactors.begin() + i, noiseFactors.begin() + end, held);
        i = end;
    }

    smoothSamples(noiseFactors, p.noiseFilter);
    multiplySamples(buffer, noiseFactors);
}

} // namespace kalvitone
