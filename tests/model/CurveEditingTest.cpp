// Editing a curve with the mouse: the value a row stands for, the stretches a drag rewrites on
// open and periodic tables at each resolution, and which press takes which handle.

#include "model/CurveEditing.h"

#include <gtest/gtest.h>

#include <limits>

namespace kalvitone {
namespace {

constexpr int32_t Untouched = 5; // every point a drag must leave alone keeps this

CurveTable filledTable(int32_t periodic, int32_t unipolar)
{
    CurveTable t;
    t.init(periodic, unipolar);
    t.values.fill(Untouched);
    return t;
}

void expectRange(const CurveTable& t, int32_t first, int32_t last, int32_t startValue, int32_t step)
{
    for (int32_t i = first; i <= last; ++i) {
        SCOPED_TRACE(testing::Message() << "point " << i);
        EXPECT_EQ(t.values[size_t(i)], startValue + (i - first) * step);
    }
}

void expectUntouched(const CurveTable& t, int32_t first, int32_t last)
{
    for (int32_t i = first; i <= last; ++i) {
        SCOPED_TRACE(testing::Message() << "point " << i);
        EXPECT_EQ(t.values[size_t(i)], Untouched);
    }
}

TEST(CurveDragValue, RowsMapToValuesAndAreLimited)
{
    // A plot 279 rows high; the rows are those of the plot (the editor's client rows less 11
    // with its canvas at row 10).
    struct Case {
        const char* name;
        int32_t unipolar;
        int32_t row;
        int32_t expected;
    };
    // clang-format off
    const Case cases[] = {
        { "signed centre", 0, 140, 0 },
        { "signed top", 0, 2, 32752 },
        { "signed above the top", 0, -40, 32752 },
        { "signed bottom", 0, 278, -32752 },
        { "signed below the bottom", 0, 400, -32752 },
        { "signed one row up", 0, 139, 237 },  // 32752 / 138
        { "unipolar bottom", 1, 279, 0 },
        { "unipolar below the bottom", 1, 300, 0 },
        { "unipolar top", 1, 1, 32752 },
        { "unipolar above the top", 1, -5, 32752 },
        { "unipolar one row up", 1, 278, 117 }, // 32752 / 278
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dragValue(filledTable(0, c.unipolar), 279, c.row), c.expected);
    }
}

TEST(CurveDragValue, PlotTooLowForARangeGivesZero)
{
    EXPECT_EQ(dragValue(filledTable(0, 1), 1, 0), 0);
    EXPECT_EQ(dragValue(filledTable(0, 0), 3, 0), 0);
    EXPECT_EQ(dragValue(filledTable(0, 0), -4, 0), 0);
}

TEST(CurveDragHandle, OpenTableAtEightHandlesRewritesBothStretches)
{
    // Handles on points 0, 9, 18, ...: handle 1 (point 9) pulls 1..8 and 10..17 onto lines
    // toward points 0 and 18, which keep their values.
    CurveTable t = filledTable(0, 1);
    t.values[0] = 1000;
    t.values[18] = 19000;
    dragHandle(t, 1, 8, 10000);
    EXPECT_EQ(t.values[0], 1000);
    expectRange(t, 1, 9, 2000, 1000);
    expectRange(t, 9, 18, 10000, 1000);
    expectUntouched(t, 19, 63);
}

TEST(CurveDragHandle, OpenTableEndsFillInwardOnly)
{
    CurveTable first = filledTable(0, 1);
    first.values[9] = 9000;
    dragHandle(first, 0, 8, 0); // point 0: nothing before it
    expectRange(first, 0, 9, 0, 1000);
    expectUntouched(first, 10, 63);

    CurveTable last = filledTable(0, 1);
    last.values[54] = 0;
    last.values[0] = 7777;
    dragHandle(last, 7, 8, 9000); // point 63: nothing after it, point 0 is no neighbour
    expectRange(last, 54, 63, 0, 1000);
    EXPECT_EQ(last.values[0], 7777);
    expectUntouched(last, 1, 53);
}

TEST(CurveDragHandle, PeriodicTableFillsAcrossTheWrap)
{
    // Handles on points 0, 8, ..., 56: handle 0's previous handle is handle 7 (point 56).
    CurveTable t = filledTable(1, 0);
    t.values[56] = 8000;
    t.values[8] = 8000;
    dragHandle(t, 0, 8, 0);
    expectRange(t, 56, 63, 8000, -1000);
    expectRange(t, 0, 8, 0, 1000);
    expectUntouched(t, 9, 55);
}

TEST(CurveDragHandle, SixtyFourHandlesChangeOnePoint)
{
    for (int32_t periodic : {0, 1}) {
        for (int32_t handle : {0, 1, 31, 62, 63}) {
            SCOPED_TRACE(testing::Message() << "periodic " << periodic << ", handle " << handle);
            CurveTable t = filledTable(periodic, 0);
            dragHandle(t, handle, 64, -300);
            CurveTable expected = filledTable(periodic, 0);
            expected.values[size_t(handle)] = -300;
            EXPECT_EQ(t, expected);
        }
    }
}

TEST(CurveFillStretch, TruncatesTowardZeroAndTakesAnyPoints)
{
    CurveTable t = filledTable(0, 0);
    t.values[0] = 0;
    t.values[3] = -2; // slope -512 / 3 = -170: -170 / 256 and -340 / 256 truncate to 0 and -1
    fillStretch(t, 0, 3);
    EXPECT_EQ(t.values[1], 0);
    EXPECT_EQ(t.values[2], -1);

    // Points from a stream may be anything; the line still lies between its ends.
    constexpr int32_t low = std::numeric_limits<int32_t>::min();
    constexpr int32_t high = std::numeric_limits<int32_t>::max();
    t.values[10] = low;
    t.values[12] = high;
    fillStretch(t, 10, 12);
    EXPECT_EQ(t.values[11], 0);
}

TEST(CurveFindHandle, PressesWithinReachTakeTheHandle)
{
    // Plot 295 by 275, signed zeros, eight handles on a periodic table: handle 1's hit column
    // is (295 + 4) / 8 = 37 (drawn at 36), its row 275 - 137 = 138; the press is measured one
    // pixel further out, at 38, 139.
    CurveTable t = filledTable(1, 0);
    t.values.fill(0);
    EXPECT_EQ(handleColumn(t, 1, 8, 295), 36);
    EXPECT_EQ(handleHitColumn(t, 1, 8, 295), 37);
    struct Case {
        const char* name;
        int32_t px, py;
        std::optional<int32_t> expected;
    };
    // clang-format off
    const Case cases[] = {
        { "on the handle", 38, 139, 1 },
        { "6 left, 6 below", 32, 145, 1 },
        { "6 right, 6 above", 44, 133, 1 },
        { "7 left", 31, 139, std::nullopt },
        { "7 right", 45, 139, std::nullopt },
        { "7 above", 38, 132, std::nullopt },
        { "7 below", 38, 146, std::nullopt },
        { "handle 0", 1, 139, 0 },
        { "between handles", 20, 139, std::nullopt },
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findHandle(t, 8, 295, 275, c.px, c.py), c.expected);
    }
}

TEST(CurveFindHandle, OnlyTheFirstHandleInReachIsTried)
{
    // 64 handles 4 or 5 pixels apart: a press beside handle 1 but on handle 2's row is taken
    // by neither, because handle 1 is tried first and its row is far away.
    CurveTable t = filledTable(1, 1);
    t.values.fill(0);
    t.values[2] = 32768; // handle 2 at row 0 of a plot 275 high, the others at row 275
    const int32_t column2 = handleHitColumn(t, 2, 64, 295) + 1; // 10
    EXPECT_EQ(findHandle(t, 64, 295, 275, column2, 1), std::nullopt);
    EXPECT_EQ(findHandle(t, 64, 295, 275, column2 + 4, 1), 2);
}

} // namespace
} // namespace kalvitone
