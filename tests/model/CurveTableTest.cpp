// CurveTable: handle placement, valueAt, plotY and the 264-byte stream.

#include "model/CurveTable.h"
#include "model/SoundParameters.h"

#include <gtest/gtest.h>

#include <limits>

namespace kalvitone {
namespace {

CurveTable tableOf(int32_t periodic, int32_t unipolar)
{
    CurveTable t;
    t.init(periodic, unipolar);
    return t;
}

// Point i holds 1000 * i, so the point a reading landed on can be read off its value.
CurveTable indexedTable(int32_t periodic, int32_t unipolar)
{
    CurveTable t = tableOf(periodic, unipolar);
    for (int32_t i = 0; i < CurvePointCount; ++i)
        t.values[static_cast<size_t>(i)] = 1000 * i;
    return t;
}

// Open handles are 63 / 7 = 9 points apart, so the outer two stand on the ends of the curve.
// Periodic ones are 64 / 8 = 8 apart and the last stands on 56, because the point after 63 is
// point 0 again.
TEST(CurveTableHandles, EightHandlesStandOnTheirPoints)
{
    const CurveTable open = tableOf(0, 1);
    const CurveTable periodic = tableOf(1, 0);
    const int32_t openPoints[] = {0, 9, 18, 27, 36, 45, 54, 63};
    for (int32_t h = 0; h < 8; ++h) {
        SCOPED_TRACE(h);
        EXPECT_EQ(open.handlePoint(h, 8), openPoints[h]);
        EXPECT_EQ(periodic.handlePoint(h, 8), 8 * h);
    }
    // Handle n wraps back to handle 0; the last of 64 open handles is point 63, not 64.
    EXPECT_EQ(periodic.handlePoint(8, 8), 0);
    EXPECT_EQ(open.handlePoint(63, 64), 63);
    EXPECT_EQ(open.handlePoint(15, 16), 63);
}

// From 64 positions up, the step is length / 64 and p = position * 64 / step; p / 64 picks the
// point and the remainder f blends toward the next one. Position 550 of 6400 gives p = 352, so
// point 5 with f = 32, and -1 * 32 >> 6 floors to -1. With length 16537 the step is 258, and the
// last position would reach point 64, so the reading has to be held at 63.
TEST(CurveTableValueAt, InterpolatesAndFloors)
{
    CurveTable t = indexedTable(0, 1);
    t.values[5] = 0;
    t.values[6] = -1;
    struct Case {
        const char* name;
        int32_t position;
        int32_t length;
        int32_t expected;
    };
    // clang-format off
    const Case cases[] = {
        {"step 100, p 96: point 1 plus half the rise", 150, 6400, 1500},
        {"first position", 0, 6400, 0},
        {"falling by one at f 32 floors to -1", 550, 6400, -1},
        {"short sound reads points directly", 10, 50, 10000},
        {"short sound holds point 63 past it", 70, 127, 63000},
        {"step 258: position 16254 is already point 63", 16254, 16537, 63000},
        {"last position of 16537", 16536, 16537, 63000},
        {"just before point 63", 16253, 16537, 62000 + (1000 * 63 >> 6)},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(t.valueAt(c.position, c.length), c.expected);
    }
}

// Position 50 gives f = 32, so half of 2^32 - 1, floored to 2^31 - 1, is added to -2^31, which
// makes -1.
TEST(CurveTableValueAt, ExtremePointsDoNotOverflow)
{
    CurveTable t = tableOf(0, 0);
    t.values[0] = std::numeric_limits<int32_t>::min();
    t.values[1] = std::numeric_limits<int32_t>::max();
    // Half way from -2^31 to 2^31 - 1: the difference needs 33 bits.
    EXPECT_EQ(t.valueAt(50, 6400), -1);
    EXPECT_EQ(t.valueAt(0, 6400), std::numeric_limits<int32_t>::min());
}

// Rows count downward from the top, so a larger value gives a smaller row. For 32508 the height
// above the bottom is 32508 * 100 / 32768 = 99.2, cut to 99, hence row 1. Signed extremes must lie
// equally far from the middle row 50, at 2 and 98.
TEST(CurveTablePlotY, RowsOfBothKinds)
{
    struct Case {
        const char* name;
        int32_t unipolar;
        int32_t value;
        int32_t expectedRow;
    };
    // clang-format off
    const Case cases[] = {
        {"unipolar 0 on the bottom row", 1, 0, 100},
        {"unipolar 32508", 1, 32508, 1},
        {"unipolar full scale", 1, 32768, 0},
        {"signed 0 in the middle", 0, 0, 50},
        {"signed top", 0, 32512, 2},
        {"signed bottom", 0, -32512, 98},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurveTable t = tableOf(0, c.unipolar);
        t.values[9] = c.value;
        EXPECT_EQ(t.plotY(1, 8, 100), c.expectedRow); // handle 1 of 8 on an open table: point 9
    }
}

// Both tables are unipolar so that they share one scale; what differs between the two expectations
// is where the handles stand.
TEST(CurveTablePlotY, HandlesReadTheirPoints)
{
    const CurveTable open = indexedTable(0, 1);
    const CurveTable periodic = indexedTable(1, 1);
    const int32_t openPoints[] = {0, 9, 18, 27, 36, 45, 54, 63};
    for (int32_t h = 0; h < 8; ++h) {
        SCOPED_TRACE(h);
        // height 32768: the row is 32768 minus the value read.
        EXPECT_EQ(open.plotY(h, 8, 32768), 32768 - 1000 * openPoints[h]);
        EXPECT_EQ(periodic.plotY(h, 8, 32768), 32768 - 1000 * 8 * h);
    }
}

// The row is not limited to the plot: a huge point gives a row far above or below it. The positive
// product divided by 32768 is 65535999.97 and truncates, while the negative one divides exactly to
// -65536000.
TEST(CurveTablePlotY, ExtremeValuesDoNotOverflow)
{
    CurveTable t = tableOf(0, 1);
    t.values[0] = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(t.plotY(0, 64, 1000), 1000 - 65535999); // (2^31 - 1) * 1000 needs 41 bits
    t.values[0] = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(t.plotY(0, 64, 1000), 1000 + 65536000);
}

std::vector<uint8_t> streamOf(const CurveTable& t)
{
    std::vector<uint8_t> out;
    t.writeStream(out);
    return out;
}

// Four magic bytes, a four-byte unipolar flag and 64 points of four bytes make 264, with the low
// byte of each number first. That leaves no room for the periodic flag, so a reading table keeps
// its own.
TEST(CurveTableStream, WrittenBytesAreMagicFlagPoints)
{
    CurveTable t = tableOf(1, 1);
    t.values[0] = 0x01020304;
    t.values[63] = -2;
    const std::vector<uint8_t> bytes = streamOf(t);
    ASSERT_EQ(bytes.size(), 264u);
    const std::vector<uint8_t> head(bytes.begin(), bytes.begin() + 12);
    EXPECT_EQ(head, (std::vector<uint8_t> {0x03, 0x0F, 0x9A, 0x62, 1, 0, 0, 0, 4, 3, 2, 1}));
    const std::vector<uint8_t> tail(bytes.end() - 4, bytes.end());
    EXPECT_EQ(tail, (std::vector<uint8_t> {0xFE, 0xFF, 0xFF, 0xFF}));
}

// The table being read into keeps its kind and the points are converted to it. Signed to unipolar
// is (v + 32768) / 2, so -32511 gives 257 / 2 = 128; unipolar to signed is 2 * v - 32768, so 32508
// gives 32248.
TEST(CurveTableStream, ReadingConvertsBetweenKinds)
{
    SoundParameters defaults;
    defaults.resetToDefaults();

    // The default sine into a unipolar table.
    std::vector<uint8_t> bytes = streamOf(defaults.waveTable);
    CurveTable unipolar = tableOf(0, 1);
    ByteReader reader {bytes};
    ASSERT_TRUE(unipolar.readStream(reader));
    EXPECT_EQ(reader.position, 264u);
    EXPECT_EQ(unipolar.values[48], 128);   // -32511
    EXPECT_EQ(unipolar.values[16], 32639); // 32511
    EXPECT_EQ(unipolar.periodic, 0);
    EXPECT_EQ(unipolar.unipolar, 1);

    // The default ramp into a signed table.
    bytes = streamOf(defaults.envelopeTable);
    CurveTable signedTable = tableOf(1, 0);
    // A new reader is needed because the previous one was left at the end of its stream, at 264.
    reader = ByteReader {bytes};
    ASSERT_TRUE(signedTable.readStream(reader));
    EXPECT_EQ(signedTable.values[0], -32768);
    EXPECT_EQ(signedTable.values[63], 32248);

    // The same kind reads the points unchanged; a stored flag of 7 counts as "not unipolar".
    CurveTable same = tableOf(0, 1);
    reader = ByteReader {bytes};
    ASSERT_TRUE(same.readStream(reader));
    EXPECT_EQ(same.values, defaults.envelopeTable.values);
    // Byte 4 is the low byte of the stored flag. With 7 there the points count as signed and are
    // converted, so the ramp's first 0 becomes (0 + 32768) / 2 = 16384.
    bytes[4] = 7;
    reader = ByteReader {bytes};
    ASSERT_TRUE(same.readStream(reader));
    EXPECT_EQ(same.values[0], 16384);
}

// Doubling 2^31 - 1 and taking off 32768 gives 4294934526, past the int32 range, so the result
// must stop at the limit and not wrap to the other sign.
TEST(CurveTableStream, ConversionOfHugePointsSaturates)
{
    CurveTable source = tableOf(0, 1);
    source.values[0] = std::numeric_limits<int32_t>::max();
    source.values[1] = std::numeric_limits<int32_t>::min();
    const std::vector<uint8_t> bytes = streamOf(source);
    CurveTable target = tableOf(1, 0);
    ByteReader reader {bytes};
    ASSERT_TRUE(target.readStream(reader));
    EXPECT_EQ(target.values[0], std::numeric_limits<int32_t>::max());
    EXPECT_EQ(target.values[1], std::numeric_limits<int32_t>::min());
}

// Reading is all or nothing: a refused stream changes neither the table nor the reader's position.
// The stream one byte short matters most here, since its magic is good and a reader that filled
// points as it went would already have changed the table.
TEST(CurveTableStream, RejectedStreamsLeaveTheTableAlone)
{
    SoundParameters defaults;
    defaults.resetToDefaults();
    const std::vector<uint8_t> good = streamOf(defaults.envelopeTable);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> badMagic = good;
    badMagic[3] = 0x63;
    std::vector<uint8_t> bigEndianMagic = good;
    std::swap(bigEndianMagic[0], bigEndianMagic[3]);
    std::swap(bigEndianMagic[1], bigEndianMagic[2]);
    // clang-format off
    const Case cases[] = {
        {"last magic byte changed", badMagic},
        {"magic in the wrong byte order", bigEndianMagic},
        {"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"magic only", std::vector<uint8_t>(good.begin(), good.begin() + 4)},
        {"empty", {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The starting table differs from the envelope ramp in the streams, so a partial read
        // would show in the comparison.
        CurveTable t = defaults.waveTable;
        ByteReader reader {c.bytes};
        EXPECT_FALSE(t.readStream(reader));
        EXPECT_EQ(t, defaults.waveTable);
        EXPECT_EQ(reader.position, 0u);
    }
}

TEST(CurveTableStream, ProblemNamesTheByteAndTheFault)
{
    SoundParameters defaults;
    defaults.resetToDefaults();
    std::vector<uint8_t> bytes = streamOf(defaults.waveTable);
    // Ten zero bytes in front put the stream at byte 10 and its end at 274. Offset 0 then has
    // enough bytes but no magic, the first 200 bytes leave just 190 from offset 10, and offset 274
    // leaves none, which must be reported and not read. The message names the offset where the
    // stream starts.
    bytes.insert(bytes.begin(), 10, 0);
    EXPECT_FALSE(curveStreamProblem(bytes, 10).has_value());
    EXPECT_EQ(curveStreamProblem(bytes, 0), "the curve stream at byte 0 lacks its magic");
    EXPECT_EQ(curveStreamProblem(std::span(bytes).first(200), 10),
              "the curve stream at byte 10 is cut short");
    EXPECT_EQ(curveStreamProblem(bytes, 274), "the curve stream at byte 274 is cut short");
}

} // namespace
} // namespace kalvitone
