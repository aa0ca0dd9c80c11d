// Smoothing, normalising and the preset shapes, checked against worked examples.

#include "model/CurveTable.h"
#include "model/Random.h"

#include <gtest/gtest.h>

#include <limits>

namespace kalvitone {
namespace {

// Points that a test does not set are expected to be 0 after init, and the sums worked out below
// count on that.
CurveTable tableOf(int32_t periodic, int32_t unipolar)
{
    CurveTable t;
    t.init(periodic, unipolar);
    return t;
}

struct PointCase {
    size_t index;
    int32_t expected;
};

void expectPoints(const CurveTable& t, std::initializer_list<PointCase> cases)
{
    for (const PointCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << c.index);
        EXPECT_EQ(t.values[c.index], c.expected);
    }
}

// An open end has one neighbour, so point 0 becomes (300 + 0) / 2 = 150; on a periodic table it
// averages with points 63 and 1 to 300 / 3 = 100. Point 1 must be built from the old 300:
// averaging in place would use the new 150 and give 50.
TEST(CurveSmooth, EndsAreAveragedByKind)
{
    CurveTable open = tableOf(0, 1);
    open.values[0] = 300;
    open.smooth();
    expectPoints(open, {{0, 150}, {1, 100}, {2, 0}, {63, 0}});

    CurveTable periodic = tableOf(1, 0);
    periodic.values[0] = 300;
    periodic.smooth();
    expectPoints(periodic, {{0, 100}, {1, 100}, {2, 0}, {62, 0}, {63, 100}});
}

// Point 1 is (-1 - 1 + 0) / 3, which truncates to 0 where flooring would give -1; so does point 2
// with -1 / 3.
TEST(CurveSmooth, SumsTruncateTowardZeroAndReadTheOldPoints)
{
    CurveTable t = tableOf(0, 0);
    t.values[0] = -1;
    t.values[1] = -1;
    t.smooth();
    expectPoints(t, {{0, -1}, {1, 0}, {2, 0}});
}

// Three points of 2^31 - 1 add up to 6442450941, so the sum needs more than 32 bits. Averaging
// equal points must give the same value back, at the ends too.
TEST(CurveSmooth, ExtremePointsDoNotOverflow)
{
    for (int32_t periodic : {0, 1}) {
        SCOPED_TRACE(periodic);
        CurveTable t = tableOf(periodic, 0);
        t.values.fill(std::numeric_limits<int32_t>::max());
        t.smooth();
        for (int32_t v : t.values)
            EXPECT_EQ(v, std::numeric_limits<int32_t>::max());
    }
}

// The lowest unipolar point goes to 0 and the highest to 32512, so 150 lands on 50 * 32512 / 100 =
// 16256. A signed table is stretched about its centre instead.
TEST(CurveNormalize, StretchesToTheFullRange)
{
    CurveTable unipolar = tableOf(0, 1);
    unipolar.values.fill(150);
    unipolar.values[3] = 100;
    unipolar.values[40] = 200;
    unipolar.normalize();
    expectPoints(unipolar, {{3, 0}, {40, 32512}, {0, 16256}, {63, 16256}});

    CurveTable even = tableOf(1, 0);
    even.values[0] = -1000;
    even.values[1] = 1000;
    even.normalize();
    expectPoints(even, {{0, -32512}, {1, 32512}, {2, 0}});

    // An odd difference halves one half too small: the top overshoots.
    CurveTable odd = tableOf(1, 0);
    // The difference 2001 halves to 1000 and the centre is -1000 + 1000 = 0, so the top becomes
    // 1001 * 32512 / 1000 = 32544.
    odd.values[0] = -1000;
    odd.values[1] = 1001;
    odd.normalize();
    expectPoints(odd, {{0, -32512}, {1, 32544}});
}

TEST(CurveNormalize, FlatOrNearlyFlatCurvesStay)
{
    CurveTable flat = tableOf(0, 1);
    flat.values.fill(1234);
    const CurveTable before = flat;
    flat.normalize();
    EXPECT_EQ(flat, before);

    // A signed difference of 1 halves to 0: nothing to stretch by.
    CurveTable signedStep = tableOf(1, 0);
    signedStep.values[5] = 1;
    const CurveTable stepBefore = signedStep;
    signedStep.normalize();
    EXPECT_EQ(signedStep, stepBefore);
}

// The range is 2^32 - 1, and multiplied by 32512 it takes 47 bits. Point 2 holds 0, half way up,
// hence 16256.
TEST(CurveNormalize, FullInt32RangeDoesNotOverflow)
{
    CurveTable t = tableOf(0, 1);
    t.values[0] = std::numeric_limits<int32_t>::min();
    t.values[1] = std::numeric_limits<int32_t>::max();
    t.normalize();
    expectPoints(t, {{0, 0}, {1, 32512}, {2, 16256}});
}

TEST(CurvePresets, SineAnchors)
{
    CurveTable plain = tableOf(1, 0);
    plain.makeSine(SineShape::Plain, 1);
    expectPoints(plain, {{0, 0}, {1, 3186}, {16, 32511}, {32, 0}, {48, -32511}, {63, -3186}});

    // Sixteen cycles leave four points to a cycle: zero, peak, zero, trough. A tiny error in the
    // angle grows with the cycles, so point 62 is -7 and not 0.
    CurveTable fast = tableOf(1, 0);
    fast.makeSine(SineShape::Plain, 16);
    expectPoints(
        fast, {{0, 0}, {1, 32511}, {2, 0}, {3, -32511}, {4, 0}, {5, 32511}, {6, 0}, {7, -32511}, {62, -7}});

    CurveTable unipolar = tableOf(0, 1);
    unipolar.makeSine(SineShape::Plain, 1);
    expectPoints(unipolar, {{0, 16256}, {1, 17849}, {2, 19427}});

    // The sine at point 32 is a hair below 0, about -0.0000073. Plain truncates that to 0, but its
    // root times 32512 is 88.
    CurveTable root = tableOf(1, 0);
    root.makeSine(SineShape::Root, 1);
    expectPoints(root, {{16, 32511}, {32, -88}});

    // Squared keeps the sign: sin^2 of point 1 (0.098017) is 0.0096074, times 32512.
    CurveTable squared = tableOf(1, 0);
    squared.makeSine(SineShape::Squared, 1);
    expectPoints(squared, {{0, 0}, {1, 312}, {16, 32511}, {63, -312}});
}

// The slopes are 32512 / 16 = 2032 for the triangle, 32512 / 32 = 1016 for the sawtooth and 516
// for the ramps. One table takes the shapes in turn, so leftovers of the previous shape would
// show.
TEST(CurvePresets, FixedShapes)
{
    CurveTable t = tableOf(1, 0);
    t.makeTriangle();
    expectPoints(t, {{0, 0}, {15, 30480}, {16, 32512}, {47, -30480}, {48, -32512}, {63, -2032}});
    t.makeSawtooth();
    expectPoints(t, {{0, 0}, {31, 31496}, {32, -32512}, {63, -1016}});
    t.makeSquare();
    expectPoints(t, {{0, -32512}, {31, -32512}, {32, 32512}, {63, 32512}});
    t.makeConstant();
    expectPoints(t, {{0, 16384}, {63, 16384}});
    t.makeRamp(true);
    expectPoints(t, {{0, 0}, {1, 516}, {63, 32508}});
    t.makeRamp(false);
    expectPoints(t, {{0, 32508}, {62, 516}, {63, 0}});
    EXPECT_EQ(t.periodic, 1);
    EXPECT_EQ(t.unipolar, 0);
}

TEST(CurvePresets, BurstIsSmoothedEightTimes)
{
    CurveTable t = tableOf(0, 1);
    t.makeBurst();
    expectPoints(t, {{0, 745}, {1, 809}, {20, 32484}, {63, 745}});
    EXPECT_EQ(*std::max_element(t.values.begin(), t.values.end()), 32484);
}

TEST(CurvePresets, RandomDrawsFromTheSharedSequence)
{
    // The generator state is global; it is put back at the end so that this test does not shift
    // the numbers other tests draw.
    const uint32_t savedState = randomState;

    // A unipolar table draws 64 numbers, a signed one 128.
    randomState = RandomStartState;
    CurveTable unipolar = tableOf(0, 1);
    unipolar.makeRandom();
    const uint32_t afterUnipolar = randomState;
    randomState = RandomStartState;
    for (int i = 0; i < 64; ++i)
        nextRandom();
    EXPECT_EQ(afterUnipolar, randomState);
    for (int32_t v : unipolar.values) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 32512);
        EXPECT_EQ(v % 256, 0);
    }

    randomState = RandomStartState;
    CurveTable signedTable = tableOf(1, 0);
    signedTable.makeRandom();
    const uint32_t afterSigned = randomState;
    randomState = RandomStartState;
    for (int i = 0; i < 128; ++i)
        nextRandom();
    EXPECT_EQ(afterSigned, randomState);
    // Without this check a signed table whose points all came out positive would pass.
    bool anyNegative = false;
    for (int32_t v : signedTable.values) {
        EXPECT_LE(std::abs(v), 32512);
        EXPECT_EQ(v % 256, 0);
        anyNegative = anyNegative || v < 0;
    }
    EXPECT_TRUE(anyNegative);

    randomState = savedState;
}

} // namespace
} // namespace kalvitone
