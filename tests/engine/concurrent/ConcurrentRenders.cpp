#include "ConcurrentRenders.h"

#include "engine/RenderPipeline.h"

#include <latch>
#include <random>
#include <thread>

namespace kalvitone::testing {

std::vector<SoundParameters> randomRenderSets(size_t count, uint32_t seed)
{
    std::mt19937 random(seed);
    const auto within = [&](int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    std::vector<SoundParameters> sets(count);
    for (SoundParameters& s : sets) {
        s.resetToDefaults();
        s.sampleFormat = within(0, 1);
        s.sampleRateIndex = within(0, 2);
        s.mono = within(0, 1);
        s.baseFrequency = within(20, 5000);
        s.stereoDirection = within(-90, 90);
        s.durationMs = within(20, 60) * 5;
        s.volume = within(0, 32512);
        s.distortionOn = within(0, 1);
        s.envelopeOn = within(0, 1);
        s.noiseOn = within(0, 2) != 0; // most draw from the generator
        s.noiseFilter = within(0, 49);
        s.noiseRate = within(0, 40);
        s.noiseMix = within(0, 32512);
        s.fmOn = within(0, 1);
        s.fmMinPercent = within(1, 100);
        s.fmMaxPercent = within(10, 100) * 10;
        s.fmAutoOn = within(0, 1);
        s.fmAutoRate = within(1, 256);
        s.echoOn = within(0, 1);
        s.echoCount = within(1, 10);
        s.echoDelayMs = within(1, 250);
        s.outputFilterOn = within(0, 1);
        s.outputFilter = within(1, 49);
        s.boostOn = within(0, 1);
        for (int32_t i = 0; i < HarmonicCount; ++i) {
            s.harmonicOn[i] = within(0, 1);
            s.harmonicMultiplier[i] = within(0, 1) ? within(-19, -1) : within(1, 19);
            s.harmonicVolume[i] = within(0, 32512);
        }
        for (int32_t& v : s.waveTable.values)
            v = within(-32752, 32752);
    }
    return sets;
}

std::optional<std::string> concurrentRenderMismatch(const std::vector<SoundParameters>& sets, int threads,
                                                    int rounds, int ranges)
{
    const size_t n = sets.size();
    std::vector<std::vector<WaveImage>> images(static_cast<size_t>(rounds), std::vector<WaveImage>(n));
    {
        std::latch start(threads);
        std::vector<std::jthread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([&, t] {
                RenderContext context;
                context.threads = ranges;
                context.minimumThreadedWork = 0;
                start.arrive_and_wait();
                for (int round = 0; round < rounds; ++round)
                    for (size_t i = (static_cast<size_t>(t + round)) % static_cast<size_t>(threads); i < n;
                         i += static_cast<size_t>(threads))
                        images[static_cast<size_t>(round)][i] = renderFreshImage(sets[i], context);
            });
        }
    }
    for (size_t i = 0; i < n; ++i) {
        RenderContext fresh;
        fresh.threads = 1;
        const WaveImage alone = renderFreshImage(sets[i], fresh);
        for (int round = 0; round < rounds; ++round)
            if (images[static_cast<size_t>(round)][i].bytes != alone.bytes)
                return "set " + std::to_string(i) + " in round " + std::to_string(round) +
                       " differs from its render alone";
    }
    return std::nullopt;
}

} // namespace kalvitone::testing
