// A document or table file cut short at every length: a document is refused, with the set
// unchanged, until its three curve streams are complete (792 bytes); from there on it loads,
// taking each integer the file holds in full and keeping the old value of every other one.
// A table file is refused, with the table unchanged, until its stream is complete.

#include "model/ByteOrder.h"
#include "model/ControlTable.h"
#include "model/SoundDocument.h"

#include <gtest/gtest.h>

namespace kalvitone::fault {
namespace {

// The document's integers from byte 792 on, in file order: the layout the file format fixes.
std::vector<int32_t*> storedIntegersInFileOrder(SoundParameters& p)
{
    std::vector<int32_t*> fields = {&p.sampleFormat,  &p.sampleRateIndex, &p.mono,         &p.frequencyScale,
                                    &p.baseFrequency, &p.stereoDirection, &p.durationMs,   &p.volume,
                                    &p.distortionOn,  &p.envelopeOn,      &p.noiseFilter,  &p.noiseOn,
                                    &p.reserved,      &p.noiseRate,       &p.fmMinPercent, &p.fmMaxPercent,
                                    &p.fmOn};
    for (int32_t& on : p.harmonicOn)
        fields.push_back(&on);
    for (int copy = 0; copy < 2; ++copy) {
        for (int32_t& multiplier : p.harmonicMultiplier)
            fields.push_back(&multiplier);
        for (int32_t& volume : p.harmonicVolume)
            fields.push_back(&volume);
        for (int32_t* f : {&p.echoCount, &p.echoOn, &p.echoMix, &p.echoDelayMs, &p.noiseMix,
                           &p.outputFilterOn, &p.outputFilter})
            fields.push_back(f);
    }
    for (int32_t* f : {&p.fmLogOn, &p.loopOn, &p.fmAutoOn, &p.fmAutoRate, &p.fmAutoRange, &p.boostOn})
        fields.push_back(f);
    return fields;
}

SoundParameters defaultSet()
{
    SoundParameters p;
    p.resetToDefaults();
    writeBackScrollBarFields(p);
    return p;
}

TEST(TruncatedDocument, EveryLengthFrom0To1100LoadsOrIsRefusedAsTheFormatSays)
{
    const SoundParameters held = defaultSet();
    // A document in which every integer and every curve differs from the held set.
    SoundParameters other = held;
    other.waveTable.makeSquare();
    other.envelopeTable.makeTriangle();
    other.fmTable.makeSawtooth();
    {
        int32_t value = 100000;
        for (int32_t* field : storedIntegersInFileOrder(other))
            *field = value++;
    }
    const std::vector<uint8_t> full = writeDocument(other);
    ASSERT_EQ(full.size(), DocumentSize);
    ASSERT_EQ(storedIntegersInFileOrder(other).size(), (DocumentSize - DocumentSettingsOffset) / 4);

    for (size_t length = 0; length <= DocumentSize; ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        SoundParameters loaded = held;
        const DocumentReadResult result = readDocument(std::span<const uint8_t>(full.data(), length), loaded);

        if (length < DocumentSettingsOffset) {
            EXPECT_FALSE(result.ok);
            EXPECT_FALSE(result.problem.empty());
            EXPECT_TRUE(loaded == held) << "a refused document changes nothing";
            continue;
        }
        ASSERT_TRUE(result.ok) << result.problem;
        SoundParameters expected = held;
        expected.waveTable = other.waveTable;
        expected.envelopeTable = other.envelopeTable;
        expected.fmTable = other.fmTable;
        const std::vector<int32_t*> fields = storedIntegersInFileOrder(expected);
        for (size_t i = 0; i < fields.size(); ++i) {
            const size_t end = DocumentSettingsOffset + 4 * (i + 1);
            if (end <= length)
                *fields[i] = getLe32Signed(full.data() + end - 4);
        }
        EXPECT_TRUE(loaded == expected);
    }
}

TEST(TruncatedTableFile, EveryShortLengthIsRefusedAndLeavesTheTableAsItWas)
{
    SoundParameters set = defaultSet();
    CurveTable square = set.envelopeTable;
    square.makeSquare();
    std::vector<uint8_t> stream;
    square.writeStream(stream);

    for (CurveTable* table : {&set.waveTable, &set.envelopeTable, &set.fmTable}) {
        for (size_t length = 0; length <= CurveStreamSize; ++length) {
            SCOPED_TRACE("length " + std::to_string(length));
            CurveTable loaded = *table;
            ByteReader reader {std::span<const uint8_t>(stream.data(), length)};
            const bool accepted = loaded.readStream(reader);
            EXPECT_EQ(accepted, length == CurveStreamSize);
            if (!accepted)
                EXPECT_TRUE(loaded == *table);
            else
                EXPECT_EQ(reader.position, CurveStreamSize);
        }
    }
}

} // namespace
} // namespace kalvitone::fault
