/*
 * Builds random sets, renders them on several threads at once and compares each image with a
 * render made alone. Each thread writes into its own slots of a table sized beforehand, so the
 * results need no lock. The threads must be joined before the table is read, which the end of the
 * inner block does.
 */
#include "ConcurrentRenders.h"

#include "engine/RenderPipeline.h"
#include "tests/support/RandomSets.h"

#include <latch>
#include <thread>

namespace kalvitone::testing {

std::vector<SoundParameters> randomRenderSets(size_t count, uint32_t seed)
{
    std::vector<SoundParameters> sets = randomSets(count, seed, {RandomRange::Controls, 100, 300});
    for (size_t i = 0; i < sets.size(); ++i) {
        // Sets 0, 3, 6 and so on keep the noise setting that randomSets gave them.
        if (i % 3 != 0)
            sets[i].noiseOn = 1; // most draw from the generator, which each context keeps apart
    }
    return sets;
}

std::optional<std::string> concurrentRenderMismatch(const std::vector<SoundParameters>& sets, int threads,
                                                    int rounds, int ranges)
{
    const size_t n = sets.size();
    std::vector<std::vector<WaveImage>> images(static_cast<size_t>(rounds), std::vector<WaveImage>(n));
    {
        // Declared before the threads so that it outlives them: they are joined first when the
        // block ends.
        std::latch start(threads);
        std::vector<std::jthread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([&, t] {
                RenderContext context;
                context.threads = ranges;
                context.minimumThreadedWork = 0;
                start.arrive_and_wait();
                // Stepping by the thread count from a shifted start gives each set to one thread
                // per round. With 8 threads, set 9 goes to thread 1, then to thread 0.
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
