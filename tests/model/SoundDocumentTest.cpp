// The sound document: its byte layout, and the loader against edited copies of a valid file.

#include "model/SoundDocument.h"

#include <gtest/gtest.h>

namespace kalvitone {
namespace {

SoundParameters defaults()
{
    // Starts from resetToDefaults rather than a bare object, so whole-set comparisons never depend
    // on what a newly constructed SoundParameters holds.
    SoundParameters p;
    p.resetToDefaults();
    return p;
}

// A set that differs from the defaults everywhere, so a field that was not loaded shows.
SoundParameters altered()
{
    SoundParameters p = defaults();
    p.waveTable.makeSquare();
    p.envelopeTable.makeRamp(false);
    p.fmTable.makeConstant();
    p.sampleFormat = 1;
    p.baseFrequency = 1234;
    p.durationMs = 2500;
    p.reserved = 77;
    // Index 7 is the last of the eight elements, so a loader that stops an array early is caught;
    // the default there is 5.
    p.harmonicMultiplier[7] = 19;
    p.echoCount = 9;
    p.outputFilter = 33;
    p.boostOn = 1;
    return p;
}

int32_t int32At(const std::vector<uint8_t>& bytes, size_t offset)
{
    // The offset counts bytes and is not checked: four bytes must remain from it, so 1096 is the
    // last one usable in an 1100-byte document.
    return getLe32Signed(bytes.data() + offset);
}

TEST(SoundDocumentLayout, DefaultDocumentBytes)
{
    const std::vector<uint8_t> bytes = writeDocument(defaults());
    // Three curve streams of 264 bytes make 792, and 77 integers of four bytes follow: 792 + 308 =
    // 1100.
    ASSERT_EQ(bytes.size(), 1100u);
    // Each stream is a 4-byte magic, a 4-byte flag and 64 values of four bytes, 264 in all, hence
    // starts at 0, 264 and 528.
    for (size_t stream : {0u, 264u, 528u}) {
        SCOPED_TRACE(stream);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + stream, bytes.begin() + stream + 4),
                  (std::vector<uint8_t> {0x03, 0x0F, 0x9A, 0x62}));
    }
    EXPECT_EQ(int32At(bytes, 4), 0);   // waveTable is signed
    EXPECT_EQ(int32At(bytes, 268), 1); // envelopeTable is unipolar
    // Entry 16 of 64 is a quarter period, the crest of the default wave; its values begin after
    // the 8 bytes of magic and flag.
    EXPECT_EQ(int32At(bytes, 8 + 4 * 16), 32511);
    // The 92 bytes from harmonicMultiplier to outputFilter are stored twice, the second time
    // directly after the first. Any field in the block therefore appears again 92 bytes later, as
    // echoCount does at 956 and 1048.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 984, bytes.begin() + 1076),
              std::vector<uint8_t>(bytes.begin() + 892, bytes.begin() + 984));
}

TEST(SoundDocumentLayout, EveryKindOfFieldAtItsOffset)
{
    SoundParameters p = defaults();
    // These three switches default to 0. Turning them on gives their offsets a value that
    // neighbouring zeros could not match by chance.
    p.harmonicOn[7] = 1;
    p.loopOn = 1;
    p.fmAutoOn = 1;
    const std::vector<uint8_t> bytes = writeDocument(p);
    struct Case {
        const char* name;
        size_t offset;
        int32_t expected;
    };
    // clang-format off
    const Case cases[] = {
        {"sampleFormat", 792, 0},           {"sampleRateIndex", 796, 1},
        {"mono", 800, 1},                   {"frequencyScale", 804, 1},
        {"baseFrequency", 808, 480},        {"durationMs", 816, 750},
        {"volume", 820, 20224},             {"noiseRate", 844, 1},
        {"fmMinPercent", 848, 60},          {"fmMaxPercent", 852, 120},
        {"harmonicOn[7]", 888, 1},          {"harmonicMultiplier[0]", 892, -5},
        {"harmonicVolume[0]", 924, 2048},   {"echoCount", 956, 3},
        {"echoDelayMs", 968, 140},          {"outputFilter", 980, 4},
        {"second harmonicMultiplier[7]", 1012, 5}, {"second echoCount", 1048, 3},
        {"second outputFilter", 1072, 4},   {"fmLogOn", 1076, 1},
        {"loopOn", 1080, 1},                {"fmAutoOn", 1084, 1},
        {"fmAutoRate", 1088, 10},           {"fmAutoRange", 1092, 8192},
        {"boostOn", 1096, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(int32At(bytes, c.offset), c.expected);
    }
    // Hand-checked byte order: 480 = 0x01E0.
    EXPECT_EQ(bytes[808], 0xE0);
    EXPECT_EQ(bytes[809], 0x01);
}

TEST(SoundDocumentRead, RoundTripAndTheSecondCopyCounts)
{
    const SoundParameters original = altered();
    std::vector<uint8_t> bytes = writeDocument(original);
    SoundParameters loaded = defaults();
    DocumentReadResult result = readDocument(bytes, loaded);
    ASSERT_TRUE(result.ok) << result.problem;
    EXPECT_EQ(loaded, original);

    // The two copies now disagree, 7 in the first and 4 in the second. The target still holds 9
    // from the read above, so a result of 4 can come only from the second copy.
    storeLe32(bytes.data() + 956, 7);
    storeLe32(bytes.data() + 1048, 4);
    result = readDocument(bytes, loaded);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(loaded.echoCount, 4);
}

TEST(SoundDocumentRead, OutOfRangeValuesAreTakenAsTheyStand)
{
    SoundParameters odd = altered();
    odd.sampleFormat = 9;
    odd.frequencyScale = -3;
    odd.durationMs = 50;
    // The lowest 32-bit value sets just the sign bit, which shows that table entries travel
    // through the bytes without clamping or loss of sign.
    odd.waveTable.values[0] = std::numeric_limits<int32_t>::min();
    SoundParameters loaded = defaults();
    // Loading succeeds for values outside the usual ranges, so ok speaks for the layout alone and
    // code that needs a range has to enforce it after loading.
    ASSERT_TRUE(readDocument(writeDocument(odd), loaded).ok);
    EXPECT_EQ(loaded, odd);
}

TEST(SoundDocumentRead, BadStreamsChangeNothing)
{
    const std::vector<uint8_t> good = writeDocument(altered());
    struct Case {
        const char* name;
        // The flips hit the first, second and last byte of a magic (0, 264 + 1, 528 + 3), so a
        // check of fewer than four bytes would miss one.
        size_t flippedByte; // SIZE_MAX: none
        size_t length;
        const char* problem;
    };
    // clang-format off
    const Case cases[] = {
        {"first magic", 0, 1100, "the curve stream at byte 0 lacks its magic"},
        {"second magic", 265, 1100, "the curve stream at byte 264 lacks its magic"},
        {"third magic", 531, 1100, "the curve stream at byte 528 lacks its magic"},
        {"empty file", SIZE_MAX, 0, "the curve stream at byte 0 is cut short"},
        {"inside the first magic", SIZE_MAX, 3, "the curve stream at byte 0 is cut short"},
        {"inside the first stream", SIZE_MAX, 200, "the curve stream at byte 0 is cut short"},
        {"after the first stream", SIZE_MAX, 264, "the curve stream at byte 264 is cut short"},
        {"one byte before the settings", SIZE_MAX, 791, "the curve stream at byte 528 is cut short"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A length of 3 ends inside the magic yet must be reported as cut short, so the size of a
        // stream is judged before its contents. A length of 791 leaves the third stream, 528 to
        // 791, one byte short.
        std::vector<uint8_t> bytes(good.begin(), good.begin() + static_cast<ptrdiff_t>(c.length));
        // XOR with 0x40 inverts one bit, so the byte is certain to differ from the good one
        // whatever its value was.
        if (c.flippedByte != SIZE_MAX)
            bytes[c.flippedByte] ^= 0x40;
        SoundParameters loaded = defaults();
        const DocumentReadResult result = readDocument(bytes, loaded);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.problem, c.problem);
        // Even when only the third stream is bad, the two tables before it must not reach the
        // target; the reader may store nothing until all three streams have passed.
        EXPECT_EQ(loaded, defaults());
    }
}

TEST(SoundDocumentRead, ShortDocumentTakesTheIntegersItHolds)
{
    const SoundParameters source = altered();
    const std::vector<uint8_t> good = writeDocument(source);

    // At 792 only the tables arrive.
    SoundParameters loaded = defaults();
    // Missing integers are no error, unlike missing table bytes: with all three streams present
    // the read succeeds and every setting keeps the value the target had.
    ASSERT_TRUE(readDocument(std::span(good).first(792), loaded).ok);
    SoundParameters expected = defaults();
    expected.waveTable = source.waveTable;
    expected.envelopeTable = source.envelopeTable;
    expected.fmTable = source.fmTable;
    EXPECT_EQ(loaded, expected);

    // 810 bytes cut baseFrequency (808..811) in the middle: it keeps its old value, while
    // sampleFormat before it is taken.
    loaded = defaults();
    ASSERT_TRUE(readDocument(std::span(good).first(810), loaded).ok);
    // Bytes 792 to 807 hold four whole integers, but altered() changes only sampleFormat among
    // them, so it is the one difference added to the tables expected above.
    expected.sampleFormat = source.sampleFormat;
    EXPECT_EQ(loaded, expected);

    // One byte short of the end: everything but boostOn.
    loaded = defaults();
    ASSERT_TRUE(readDocument(std::span(good).first(1099), loaded).ok);
    expected = source;
    // With 1099 bytes the integer at 1096 has three of its four bytes, and a partial integer is
    // not taken.
    expected.boostOn = defaults().boostOn;
    EXPECT_EQ(loaded, expected);

    // Bytes after 1100 are ignored.
    std::vector<uint8_t> longer = good;
    longer.insert(longer.end(), {1, 2, 3, 4, 5, 6, 7, 8});
    loaded = defaults();
    ASSERT_TRUE(readDocument(longer, loaded).ok);
    EXPECT_EQ(loaded, source);
}

} // namespace
} // namespace kalvitone
