// The level table, the level curve, and the sample rate and count of a render.

#include "EngineFixture.h"

#include <cmath>
#include <limits>

namespace kalvitone::testing {
namespace {

using LevelCurveTest = EngineTest;

TEST_F(LevelCurveTest, TableAnchorsAndMonotonic)
{
    const LevelTable& table = levelTable();
    EXPECT_EQ(table[0], 3276);
    EXPECT_EQ(table[16384], 10362);
    EXPECT_EQ(table[32767], 32765);
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end()));
    EXPECT_EQ(&levelTable(), &table); // built once
}

TEST_F(LevelCurveTest, TableIsTheTruncatedPowerAtEveryEntry)
{
    const LevelTable& table = levelTable();
    for (int32_t i = 0; i < 32768; ++i)
        ASSERT_EQ(table[i], static_cast<int32_t>(3276.8 * std::pow(10.0, i / 32768.0))) << "entry " << i;
}

TEST_F(LevelCurveTest, ReferenceValues)
{
    struct Case {
        int32_t x;
        int32_t expected;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0}, {2048, 236}, {4096, 546}, {8192, 1456}, {16384, 5181}, {20224, 8375},
        {32512, 31931}, {32767, 32764}, {-16384, -5181}, {-32512, -31931},
        // Magnitudes of 32768 and more index the table modulo 32768 and multiply by the whole
        // magnitude: 32768 reads entry 0 (3276), 49152 entry 16384 (10362).
        {32768, 3276}, {49152, 15543}, {-49152, -15543},
        // The extremes are defined: no overflow, and the curve stays symmetric.
        {std::numeric_limits<int32_t>::max(), 2147287039},
        {std::numeric_limits<int32_t>::min(), -214695936},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(levelCurve(c.x), c.expected);
    }
}

TEST_F(LevelCurveTest, SampleRateAndCount)
{
    struct Case {
        int32_t rateIndex;
        int32_t durationMs;
        int32_t rate;
        int32_t count;
    };
    // clang-format off
    const Case cases[] = {
        {1, 750, 22050, 16537},
        {0, 100, 11025, 1102},
        {2, 10000, 44100, 441000},
        // An index outside 0..2 counts as the nearest valid one.
        {-1, 1000, 11025, 11025},
        {3, 1000, 44100, 44100},
        {std::numeric_limits<int32_t>::min(), 1000, 11025, 11025},
        // Durations beyond the controls: below 100 ms stays as it is, negative gives no samples,
        // beyond 10 s the longest sound (no 32-bit overflow of rate x duration).
        {1, 1, 22050, 22},
        {1, 0, 22050, 0},
        {1, -750, 22050, 0},
        {2, std::numeric_limits<int32_t>::max(), 44100, 441000},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rateIndex << " / " << c.durationMs);
        soundParameters.sampleRateIndex = c.rateIndex;
        soundParameters.durationMs = c.durationMs;
        EXPECT_EQ(sampleRate(soundParameters), c.rate);
        EXPECT_EQ(sampleCount(soundParameters), c.count);
    }
}

} // namespace
} // namespace kalvitone::testing
