// Renders of different sets on several threads at once give what each gives alone, also when
// each of them is split into ranges on the engine's shared workers, and the program's own
// render (renderSound) equals a fresh render of its set.

#include "EngineFixture.h"
#include "concurrent/ConcurrentRenders.h"

namespace kalvitone::testing {
namespace {

TEST(ConcurrentRenderTest, EightThreadsEqualTheRendersAlone)
{
    const std::vector<SoundParameters> sets = randomRenderSets(48, 2026);
    const std::optional<std::string> mismatch = concurrentRenderMismatch(sets, 8, 2);
    EXPECT_FALSE(mismatch) << mismatch.value_or("");
}

TEST(ConcurrentRenderTest, EightThreadsRenderingInRangesEqualTheRendersAlone)
{
    const std::vector<SoundParameters> sets = randomRenderSets(24, 99);
    const std::optional<std::string> mismatch = concurrentRenderMismatch(sets, 8, 2, 5);
    EXPECT_FALSE(mismatch) << mismatch.value_or("");
}

TEST_F(EngineTest, FreshImageIsTheProgramsFirstRender)
{
    for (const SoundParameters& set : randomRenderSets(6, 7)) {
        soundParameters = set;
        randomState = RandomStartState;
        renderSound(RenderMode::Play);
        ASSERT_TRUE(lastImage);
        RenderContext context;
        context.randomState = 12345; // set back to the start state by the fresh render
        EXPECT_EQ(renderFreshImage(set, context).bytes, lastImage->bytes);
        // A second fresh render in the same context, reusing its storage, is the same again.
        EXPECT_EQ(renderFreshImage(set, context).bytes, lastImage->bytes);
    }
}

} // namespace
} // namespace kalvitone::testing
