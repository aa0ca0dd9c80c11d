// The concurrent renders as a program of its own, built with ThreadSanitizer: 8 threads render
// different sets at once (the first use of the level table among them), then each set is
// rendered alone and compared; then the same with every render split into ranges on the
// engine's workers (their start among them), and one long render split into 8 ranges. Exit status 0 when all agree; a race ends it through the
// sanitizer. The argument is the number of sets (default 32).

#include "ConcurrentRenders.h"
#include "tests/support/HeavySounds.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const size_t count = argc > 1 ? static_cast<size_t>(std::strtoul(argv[1], nullptr, 10)) : 32;
    const auto sets = kalvitone::testing::randomRenderSets(count, 14);
    for (const int ranges : {1, 3}) {
        if (const auto mismatch = kalvitone::testing::concurrentRenderMismatch(sets, 8, 2, ranges)) {
            std::fprintf(stderr, "%s\n", mismatch->c_str());
            return 1;
        }
    }
    // One heavy sound with every stage on, threaded as the program threads it.
    kalvitone::SoundParameters heavy;
    kalvitone::testing::makeHeavySoundW1(heavy);
    heavy.durationMs = 3000;
    if (kalvitone::testing::concurrentRenderMismatch({heavy}, 1, 2, 8)) {
        std::fprintf(stderr, "the threaded render of W1 differs from the render on one thread\n");
        return 1;
    }
    return 0;
}
