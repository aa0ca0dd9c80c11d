/*
 * Checks that levelsJson writes a sound's name, its measures and the quiet threshold as one JSON
 * object, with numbers rounded to hundredths, infinite levels as null and special characters in
 * the name escaped.
 */
#include "output/LevelJson.h"

#include <gtest/gtest.h>

#include <limits>

namespace kalvitone {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

TEST(LevelJson, ALineOfHundredthsWithNullForSilenceAndAnEscapedName)
{
    struct Case {
        const char* name;
        // The six values stand in the order of the keys they produce. Trailing zeros are dropped
        // after rounding, so -1.0049 becomes -1 and 4.0999 becomes 4.1.
        mastering::LevelMeasures measures;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {"coin-bright", {-17.934, -1.0049, -1.5, 312.5, 0, 4.0999}, 
         R"({"name":"coin-bright","integratedLufs":-17.93,"truePeakDbtp":-1,"samplePeakDbfs":-1.5,)"
         R"("durationMs":312.5,"leadingQuietMs":0,"trailingQuietMs":4.1,"quietBelowDbfs":-60})"},
        {"silent", {-Inf, -Inf, -Inf, 100, 100, 100},
         R"({"name":"silent","integratedLufs":null,"truePeakDbtp":null,"samplePeakDbfs":null,)"
         R"("durationMs":100,"leadingQuietMs":100,"trailingQuietMs":100,"quietBelowDbfs":-60})"},
        // A level that rounds to zero from below is 0, not -0.
        {"a \"b\"\\c\n", {-0.001, 0, 0, 1, 0, 0},
         R"({"name":"a \"b\"\\c\u000a","integratedLufs":0,"truePeakDbtp":0,"samplePeakDbfs":0,)"
         R"("durationMs":1,"leadingQuietMs":0,"trailingQuietMs":0,"quietBelowDbfs":-60})"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(levelsJson(c.name, c.measures, -60), c.expected);
}

} // namespace
} // namespace kalvitone
