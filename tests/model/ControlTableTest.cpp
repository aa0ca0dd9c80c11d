// The scroll-bar table: write-back after a reset, mappings, clamping, labels and steps.

#include "model/ControlTable.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace kalvitone {
namespace {

// The defaults after one pass through the scroll bars: each bar's field is turned into a position
// and stored again, which can change its value. The write-back test and the label test both start
// from this state.
SoundParameters defaultsWrittenBack()
{
    SoundParameters p;
    p.resetToDefaults();
    writeBackScrollBarFields(p);
    return p;
}

// Levels are kept as whole percents of 32512, rounded down. Volume comes back as 62%, 62 * 32512 /
// 100 = 20157, and both mixes as 50%, 16256. The harmonic volumes are 6, 12, 25 and 50%, then the
// same in reverse.
TEST(ControlTableWriteBack, ResetDefaultsComeBackAsTheBarsExpressThem)
{
    const SoundParameters p = defaultsWrittenBack();
    EXPECT_EQ(p.volume, 20157);
    EXPECT_EQ(p.echoMix, 16256);
    EXPECT_EQ(p.noiseMix, 16256);
    EXPECT_EQ(p.harmonicVolume, (std::array<int32_t, 8> {1950, 3901, 8128, 16256, 16256, 8128, 3901, 1950}));

    // Everything else survives unchanged.
    SoundParameters expected;
    // Copies only the four fields checked above into fresh defaults, so comparing the whole
    // structs shows a change in any other field.
    expected.resetToDefaults();
    expected.volume = p.volume;
    expected.echoMix = p.echoMix;
    expected.noiseMix = p.noiseMix;
    expected.harmonicVolume = p.harmonicVolume;
    EXPECT_EQ(p, expected);

    // A second write-back changes nothing.
    SoundParameters again = p;
    writeBackScrollBarFields(again);
    EXPECT_EQ(again, p);
}

// Each case puts one field where its bar cannot express it, either past an end or between two
// steps, and looks at what the write-back leaves. The int32 extremes also check that the
// arithmetic on the way to a position does not wrap round to the wrong end.
TEST(ControlTableWriteBack, FieldsOutsideTheirBarComeBackAtTheNearerEnd)
{
    struct Case {
        const char* name;
        // Lambdas without captures convert to plain function pointers, so a case can carry its own
        // way to set and read a field. The frequency cases set the scale too, because it decides
        // the range and the step of that bar: 4805 Hz under x1000 is position 480 and comes back
        // as 4800.
        void (*set)(SoundParameters&);
        int32_t (*get)(const SoundParameters&);
        int32_t expected;
    };
    // clang-format off
    const Case cases[] = {
        {"duration 50", [](SoundParameters& p) { p.durationMs = 50; },
         [](const SoundParameters& p) { return p.durationMs; }, 100},
        {"duration 10003 to a step of 5", [](SoundParameters& p) { p.durationMs = 10003; },
         [](const SoundParameters& p) { return p.durationMs; }, 10000},
        {"30000 Hz under x1000", [](SoundParameters& p) { p.frequencyScale = 2; p.baseFrequency = 30000; },
         [](const SoundParameters& p) { return p.baseFrequency; }, 20000},
        {"0 Hz under x1000", [](SoundParameters& p) { p.frequencyScale = 2; p.baseFrequency = 0; },
         [](const SoundParameters& p) { return p.baseFrequency; }, 10},
        {"int32 max Hz under x10", [](SoundParameters& p) { p.frequencyScale = 0; p.baseFrequency = INT32_MAX; },
         [](const SoundParameters& p) { return p.baseFrequency; }, 100},
        {"x1000 keeps steps of 10 Hz", [](SoundParameters& p) { p.frequencyScale = 2; p.baseFrequency = 4805; },
         [](const SoundParameters& p) { return p.baseFrequency; }, 4800},
        {"scale 7 counts as x100", [](SoundParameters& p) { p.frequencyScale = 7; p.baseFrequency = 999; },
         [](const SoundParameters& p) { return p.baseFrequency; }, 999},
        {"negative scale counts as x100", [](SoundParameters& p) { p.frequencyScale = -1; p.baseFrequency = 1500; },
         [](const SoundParameters& p) { return p.baseFrequency; }, 1000},
        {"harmonic factor 40", [](SoundParameters& p) { p.harmonicMultiplier[2] = 40; },
         [](const SoundParameters& p) { return p.harmonicMultiplier[2]; }, 19},
        {"harmonic factor int32 min", [](SoundParameters& p) { p.harmonicMultiplier[2] = INT32_MIN; },
         [](const SoundParameters& p) { return p.harmonicMultiplier[2]; }, -19},
        {"fm max 1005", [](SoundParameters& p) { p.fmMaxPercent = 1005; },
         [](const SoundParameters& p) { return p.fmMaxPercent; }, 1000},
        {"fm max 5", [](SoundParameters& p) { p.fmMaxPercent = 5; },
         [](const SoundParameters& p) { return p.fmMaxPercent; }, 100},
        {"stereo 200", [](SoundParameters& p) { p.stereoDirection = 200; },
         [](const SoundParameters& p) { return p.stereoDirection; }, 90},
        {"stereo int32 min", [](SoundParameters& p) { p.stereoDirection = INT32_MIN; },
         [](const SoundParameters& p) { return p.stereoDirection; }, -90},
        {"volume negative", [](SoundParameters& p) { p.volume = -5; },
         [](const SoundParameters& p) { return p.volume; }, 0},
        {"volume int32 max", [](SoundParameters& p) { p.volume = INT32_MAX; },
         [](const SoundParameters& p) { return p.volume; }, 32512},
        {"auto range 40000", [](SoundParameters& p) { p.fmAutoRange = 40000; },
         [](const SoundParameters& p) { return p.fmAutoRange; }, 32512},
        {"noise rate 0", [](SoundParameters& p) { p.noiseRate = 0; },
         [](const SoundParameters& p) { return p.noiseRate; }, 1},
        {"echo count 11", [](SoundParameters& p) { p.echoCount = 11; },
         [](const SoundParameters& p) { return p.echoCount; }, 10},
        {"output filter 0", [](SoundParameters& p) { p.outputFilter = 0; },
         [](const SoundParameters& p) { return p.outputFilter; }, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundParameters p;
        p.resetToDefaults();
        c.set(p);
        writeBackScrollBarFields(p);
        EXPECT_EQ(c.get(p), c.expected);
    }
}

// The factors -1, 0 and 1 have no position on the bar, so the write-back has to move them to one
// that exists, at least 2 away from zero. The loop also covers -2 and 2, the edges of that gap.
TEST(ControlTableWriteBack, HarmonicFactorsNeverDivideByZero)
{
    for (int32_t factor : {-2, -1, 0, 1, 2}) {
        SCOPED_TRACE(factor);
        SoundParameters p;
        p.resetToDefaults();
        p.harmonicMultiplier[0] = factor;
        writeBackScrollBarFields(p);
        const int32_t n = p.harmonicMultiplier[0];
        EXPECT_TRUE(n <= -2 || n >= 2) << n;
    }
}

// The positions run without a hole while the factors jump from -2 to 2. The pairs fit position -
// 19 up to position 17 and position - 16 from there on: 17 gives -2, 18 gives 2 and 35 gives 19.
TEST(ControlTableMappings, HarmonicBarLeavesOutMinusOneToOne)
{
    const std::pair<int32_t, int32_t> positionToFactor[] = {{0, -19}, {17, -2}, {18, 2}, {35, 19}};
    for (const auto& [position, factor] : positionToFactor) {
        SCOPED_TRACE(position);
        SoundParameters p;
        // Harmonic bars are numbered from 2010 by index, so 2013 belongs to harmonicMultiplier[3].
        storeFieldFromPosition(2013, position, p);
        EXPECT_EQ(p.harmonicMultiplier[3], factor);
        // Reading the field back must give the same position, or the bar would move by itself
        // after a store.
        EXPECT_EQ(positionFromField(2013, p), position);
    }
}

// An unknown id is not an error: the lookup gives null, a store leaves the whole struct alone and
// the label is empty.
TEST(ControlTableMappings, UnknownBarChangesNothing)
{
    EXPECT_EQ(findScrollBar(1234), nullptr);
    SoundParameters p;
    p.resetToDefaults();
    const SoundParameters before = p;
    storeFieldFromPosition(1234, 50, p);
    EXPECT_EQ(p, before);
    EXPECT_EQ(labelText(1234, 50, p), "");
}

// Levels outside 0 to 32512 count as the nearer end, down to the int32 limits, so a field with a
// wild value still has a position.
TEST(ControlTableLevels, PercentAndLevelAgree)
{
    EXPECT_EQ(PercentToLevel(62), 20157);
    EXPECT_EQ(PercentToLevel(100), 32512);
    EXPECT_EQ(LevelToPercent(20224), 62);
    EXPECT_EQ(LevelToPercent(16384), 50);
    EXPECT_EQ(LevelToPercent(-1), 0);
    EXPECT_EQ(LevelToPercent(INT32_MIN), 0);
    EXPECT_EQ(LevelToPercent(32513), 100);
    EXPECT_EQ(LevelToPercent(INT32_MAX), 100);
    // The saved level of every position loads back to that position (325 used to give 0).
    for (int32_t p = 0; p <= 100; ++p) {
        SCOPED_TRACE(p);
        // PercentToLevel rounds down, so LevelToPercent must make up for it. Position 1 is level
        // 325, from 325.12, and 325 * 100 / 32512 rounded down would be 0, one position too low.
        EXPECT_EQ(LevelToPercent(PercentToLevel(p)), p);
        if (p < 100) {
            // The other edge of each position: the level just below the next one still belongs to
            // this one. Position 2 is level 650, so 649 must give 1. Position 100 has no next
            // level, hence the condition.
            EXPECT_EQ(LevelToPercent(PercentToLevel(p + 1) - 1), p);
        }
    }
}

TEST(ControlTableLabels, AfterTheFirstShow)
{
    const SoundParameters p = defaultsWrittenBack();
    std::vector<std::string> labels;
    // Each label is made from the position that the field gives, so a wrong mapping shows here as
    // well as a wrong format. Percent labels are measured against 32768 while positions are
    // measured against 32512, so the bar at 50% holds 16256 and reads 49%.
    for (const ScrollBarControl& bar : scrollBarsInInitOrder())
        labels.push_back(labelText(bar.barId, positionFromField(bar.barId, p), p));
    // Init order: 1012, 1020, 1009, 1024, 1029, 1033, 1037, pairs 2010+i / 2020+i,
    // 1044, 1057, 1048, 1050, 1052, 1062, 1072, 23.
    // clang-format off
    const std::vector<std::string> expected = {
        "480 Hz", "0.750 Sec", "0\u00B0", "0", "1", "60%", "120%",
        "1/5", "5%", "1/4", "11%", "1/3", "24%", "1/2", "49%",
        "2", "49%", "3", "24%", "4", "11%", "5", "5%",
        "61%", "49%", "3", "140", "49%", "4", "10", "25%",
    };
    // clang-format on
    EXPECT_EQ(labels, expected);
}

// The cases show how positions become values: the FM maximum goes in tens of percent, the duration
// in 5 ms and the stereo direction from -90, so position 45 is -45 degrees. The auto range bar
// uses the level itself as its position, and even its maximum reads 99%, as 32512 is a little less
// than 32768.
TEST(ControlTableLabels, ChosenPositions)
{
    struct Case {
        int32_t barId;
        int32_t position;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {MainWindowId::FmMaxBar, 10, "100%"},        {MainWindowId::FmMaxBar, 100, "1,000%"},
        {MainWindowId::FmAutoRangeBar, 32512, "99%"}, {MainWindowId::FmAutoRangeBar, 32187, "98%"},
        {2010, 17, "1/2"},                 {2010, 18, "2"},
        {2010, 0, "1/19"},                 {MainWindowId::StereoDirectionBar, 45, "-45\u00B0"},
        {MainWindowId::DurationBar, 2000, "10.000 Sec"}, {MainWindowId::DurationBar, 20, "0.100 Sec"},
        {MainWindowId::BaseFrequencyBar, 2000, "1,000 Hz"}, {MainWindowId::VolumeBar, 100, "99%"},
        {MainWindowId::NoiseRateBar, 500, "500"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.barId << " at " << c.position);
        SoundParameters p;
        p.resetToDefaults();
        // The field is stored first so that it agrees with the position when labelText gets both.
        storeFieldFromPosition(c.barId, c.position, p);
        EXPECT_EQ(labelText(c.barId, c.position, p), c.expected);
    }
    SoundParameters x1000;
    x1000.resetToDefaults();
    // The scale has to be set before the store, since it decides how many Hz a position means.
    // Position 2000 is 20,000 Hz here but 1,000 Hz, the top of the range, under the default scale.
    x1000.frequencyScale = 2;
    storeFieldFromPosition(MainWindowId::BaseFrequencyBar, 2000, x1000);
    EXPECT_EQ(labelText(MainWindowId::BaseFrequencyBar, 2000, x1000), "20,000 Hz");
}

TEST(ControlTableLabels, NumberFormats)
{
    // clang-format off
    const std::pair<int32_t, const char*> grouped[] = {
        {0, "0"},          {999, "999"},          {1000, "1,000"},       {1005, "1,005"},
        {20000, "20,000"}, {1000000, "1,000,000"}, {-45, "-45"},         {INT32_MAX, "2,147,483,647"},
    };
    // clang-format on
    for (const auto& [n, text] : grouped)
        EXPECT_EQ(FormatGrouped(n), text);
    // The level times 100 over 32768, rounded down: 16256 gives 49.6 and so 49.
    EXPECT_EQ(FormatPercent(16256), "49%");
    EXPECT_EQ(FormatPercent(32768), "100%");
    EXPECT_EQ(FormatPercent(-1), "-1%"); // floor, not truncation
    // The product with 100 does not fit in an int32, so this case fails if the calculation is not
    // done in a wider type. The exact quotient is just below 6,553,600 and is rounded down.
    EXPECT_EQ(FormatPercent(INT32_MAX), "6,553,599%");
}

// Changing the scale has two stages, checked apart: the conversion alone, which knows nothing of
// the bar's range, and then the bar, which cuts the result. From x1000 to x10, 20000 Hz becomes
// 200 and the bar then cuts it to 100.
TEST(ControlTableFrequencyScale, ConversionsThenTheBarDecides)
{
    struct Case {
        const char* name;
        int32_t frequency;
        int32_t oldScale;
        int32_t newScale;
        int32_t converted;
        int32_t afterBar;
    };
    // clang-format off
    const Case cases[] = {
        {"x100 to x10", 480, 1, 0, 48, 48},
        {"x100 to x1000", 480, 1, 2, 4800, 4800},
        {"x100 to x100", 480, 1, 1, 480, 480},
        {"x1000 to x10 is cut by the bar", 20000, 2, 0, 200, 100},
        {"x1000 to x100", 4805, 2, 1, 480, 480},
        {"x10 to x1000 of 3 Hz", 3, 0, 2, 300, 300},
        {"x10 to x1000 of 7 Hz", 7, 0, 2, 700, 700},
        {"unknown old scale counts as x100", 480, 9, 2, 4800, 4800},
        {"huge frequency saturates", INT32_MAX, 0, 2, INT32_MAX, 20000},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Going down a scale divides and drops the rest, so 4805 becomes 480. Going up multiplies,
        // and INT32_MAX times 100 must stop at INT32_MAX instead of wrapping to some other
        // frequency.
        EXPECT_EQ(convertFrequencyScale(c.frequency, c.oldScale, c.newScale), c.converted);
        SoundParameters p;
        // Only the frequency and its scale matter to this bar, so the struct needs no reset. The
        // scale must be the new one before the position is worked out.
        p.baseFrequency = c.converted;
        p.frequencyScale = c.newScale;
        storeFieldFromPosition(MainWindowId::BaseFrequencyBar,
                               positionFromField(MainWindowId::BaseFrequencyBar, p), p);
        EXPECT_EQ(p.baseFrequency, c.afterBar);
    }
}

// The page steps agree with a tenth of the range, rounded down: the duration bar runs from 20 to
// 2000, and 1980 / 10 = 198. The line step is 1 for all the bars in the table.
TEST(ControlTableSteps, LineAndPageStepsOfEveryBar)
{
    // clang-format off
    const std::pair<int32_t, int32_t> pageSteps[] = {
        {1012, 199}, {1020, 198}, {1009, 18}, {1024, 4},  {1029, 49}, {1033, 9},
        {1037, 9},   {2010, 3},   {2017, 3},  {2020, 10}, {2027, 10}, {1044, 10},
        {1057, 10},  {1048, 1},   {1050, 24}, {1052, 10}, {1062, 4},  {1072, 25},
    };
    // clang-format on
    for (const auto& [barId, page] : pageSteps) {
        SCOPED_TRACE(barId);
        const ScrollBarControl* bar = findScrollBar(barId);
        // Asserted, because the next lines read through the pointer.
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(pageStep(bar->minimum, bar->maximum), page);
        EXPECT_EQ(lineStep(bar->minimum, bar->maximum), 1);
    }
    const ScrollBarControl* range = findScrollBar(MainWindowId::FmAutoRangeBar);
    ASSERT_NE(range, nullptr);
    // This bar covers 0 to 32512, where single steps would be far too fine, so a line is a
    // hundredth of the range, 325, and a page is a tenth, 3251.
    EXPECT_EQ(lineStep(range->minimum, range->maximum), 325);
    EXPECT_EQ(pageStep(range->minimum, range->maximum), 3251);
    // A tenth of 5 rounds down to 0, which would leave the page buttons dead, so the step is at
    // least 1.
    EXPECT_EQ(pageStep(0, 5), 1);
}

// A line or page step is taken whole or not at all; it is not shortened to land on the end. With a
// page of 10, position 90 moves to 100, but 91 stays where it is because 101 is past the maximum.
TEST(ControlTableSteps, AStepThatWouldPassAnEndIsNotTaken)
{
    // With these limits the length of the range does not fit in an int32, and a page from a
    // position near an end would overflow. The two cases that use them fail if the steps are
    // worked out in 32 bits and wrap.
    constexpr int32_t Min = std::numeric_limits<int32_t>::min(), Max = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* name;
        ScrollCode code;
        int32_t position, minimum, maximum;
        int32_t expected;
    };
    // clang-format off
    const Case cases[] = {
        {"line left to the minimum", ScrollCode::LineLeft, 1, 0, 100, 0},
        {"line left at the minimum", ScrollCode::LineLeft, 0, 0, 100, 0},
        {"page right one short of room", ScrollCode::PageRight, 91, 0, 100, 91},
        {"page right exactly to the maximum", ScrollCode::PageRight, 90, 0, 100, 100},
        {"line step of a wide range", ScrollCode::LineRight, 0, 0, 32512, 325},
        {"page left over the whole int32 range", ScrollCode::PageLeft, Min + 5, Min, Max, Min + 5},
        {"page right over the whole int32 range", ScrollCode::PageRight, Max - 5, Min, Max, Max - 5},
        {"thumb goes where it is dragged", ScrollCode::ThumbTrack, 10, 0, 100, 42},
        {"Right to the maximum", ScrollCode::Right, 10, 0, 100, 100},
        {"end of scrolling stays", ScrollCode::EndScroll, 10, 0, 100, 10},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument is the position of the dragged thumb. It is 42 in each case, but only
        // ThumbTrack may return it.
        EXPECT_EQ(scrolledPosition(c.code, c.position, c.minimum, c.maximum, 42), c.expected);
    }
}

TEST(ControlTableSwitches, EveryBoxAndGroupHasItsOwnField)
{
    SoundParameters p;
    // Holds the addresses of the fields inside one struct. Two boxes bound to the same field would
    // give one entry, so the set would be smaller than the table. Only addresses are taken, so the
    // values in p do not matter.
    std::set<const int32_t*> fields;
    for (const CheckBoxControl& box : checkBoxes())
        fields.insert(&box.field.in(p));
    EXPECT_EQ(fields.size(), checkBoxes().size());
    EXPECT_EQ(checkBoxes().size(), 19u);

    const CheckBoxControl* stereo = findCheckBox(1008);
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(&stereo->field.in(p), &p.mono);
    // The box stands for stereo but its field is mono, so checked and set mean opposite things.
    // Without the flag, the box would show and store the reverse.
    EXPECT_TRUE(stereo->inverted);
    ASSERT_NE(findCheckBox(2007), nullptr);
    // Like the harmonic bars, these boxes are numbered by index, so 2007 is the last of the eight
    // harmonics.
    EXPECT_EQ(&findCheckBox(2007)->field.in(p), &p.harmonicOn[7]);
    EXPECT_EQ(findCheckBox(1234), nullptr);

    const auto groups = radioGroups();
    // Asserted before the groups are indexed. Their order matters to this test: sample format,
    // sample rate, then frequency scale.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(&groups[0].field.in(p), &p.sampleFormat);
    EXPECT_EQ(groups[0].count, 2);
    EXPECT_EQ(&groups[1].field.in(p), &p.sampleRateIndex);
    EXPECT_EQ(groups[1].firstId, 1005);
    EXPECT_EQ(&groups[2].field.in(p), &p.frequencyScale);
    EXPECT_EQ(groups[2].firstId, 1200);
}

} // namespace
} // namespace kalvitone
