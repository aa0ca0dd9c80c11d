// The generator's jump ahead gives the state of that many single steps, from any state.

#include "model/Random.h"

#include <gtest/gtest.h>

namespace kalvitone {
namespace {

TEST(RandomJump, EqualsTheSameNumberOfSteps)
{
    for (const uint32_t start : {RandomStartState, 0u, 0x80000000u, 0xFFFFFFFFu, 123456789u}) {
        uint32_t stepped = start;
        uint64_t taken = 0;
        for (const uint64_t steps : {0ull, 1ull, 2ull, 3ull, 64ull, 1000ull, 441001ull, (1ull << 32) + 5}) {
            SCOPED_TRACE(::testing::Message() << steps << " steps from " << start);
            if (steps > (1ull << 32)) {
                // The sequence repeats after 2^32 steps (full period: the increment is odd and
                // the multiplier is 1 mod 4), so these are 5 steps.
                EXPECT_EQ(randomJump(start, steps), randomJump(start, 5));
                continue;
            }
            for (; taken < steps; ++taken)
                randomStep(stepped);
            EXPECT_EQ(randomJump(start, steps), stepped);
        }
    }
}

} // namespace
} // namespace kalvitone
