// The concurrent renders as a program of its own, built with ThreadSanitizer: 8 threads render
// different sets at once (the first use of the level table among them), then each set is
// rendered alone and compared. Exit status 0 when all agree; a race ends it through the
// sanitizer. The argument is the number of sets (default 32).

#include "ConcurrentRenders.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const size_t count = argc > 1 ? static_cast<size_t>(std::strtoul(argv[1], nullptr, 10)) : 32;
    const auto sets = kalvitone::testing::randomRenderSets(count, 14);
    if (const auto mismatch = kalvitone::testing::concurrentRenderMismatch(sets, 8, 2)) {
        std::fprintf(stderr, "%s\n", mismatch->c_str());
        return 1;
    }
    return 0;
}
