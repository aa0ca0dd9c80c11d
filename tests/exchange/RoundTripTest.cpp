// Documents carried through a text and through JSON come back byte for byte, and what loads
// from the text or the JSON renders exactly what loads from the document: the starter sounds
// and random documents. The readers of each form are told apart by their first bytes alone.

#include "Sounds.h"

#include "engine/RenderContext.h"
#include "engine/RenderPipeline.h"
#include "exchange/SoundData.h"
#include "exchange/SoundJson.h"
#include "exchange/SoundText.h"

#include <gtest/gtest.h>

namespace kalvitone::testing {
namespace {

std::span<const uint8_t> bytesOf(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The set a document loads into, from the defaults as the tool reads it.
SoundParameters loaded(std::span<const uint8_t> document)
{
    SoundParameters set;
    set.resetToDefaults();
    EXPECT_TRUE(readDocument(document, set).ok);
    return set;
}

struct RoundTrip {
    std::string text;
    std::string json;
    SoundParameters fromText;
    SoundParameters fromJson;
};

// Carries `document` through both forms, checking each step on the way.
RoundTrip carry(const std::vector<uint8_t>& document)
{
    RoundTrip trip;
    trip.text = documentToText(document);
    const SoundTextDecode decoded = decodeSoundText(trip.text);
    EXPECT_TRUE(decoded.ok) << decoded.problem;
    EXPECT_EQ(decoded.document, document);

    trip.fromText.resetToDefaults();
    const DocumentReadResult fromText = readSoundText(trip.text, trip.fromText);
    EXPECT_TRUE(fromText.ok) << fromText.problem;

    trip.json = soundToJson(loaded(document));
    trip.fromJson.resetToDefaults();
    const DocumentReadResult fromJson = readSoundJson(trip.json, trip.fromJson);
    EXPECT_TRUE(fromJson.ok) << fromJson.problem;
    EXPECT_EQ(writeDocument(trip.fromJson), document);
    return trip;
}

bool onlyTextCharacters(std::string_view body)
{
    return body.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_") ==
           std::string_view::npos;
}

TEST(SoundRoundTrip, StarterSoundsComeBackAndRenderAlikeInShortTexts)
{
    const std::vector<NamedDocument> starters = starterDocuments();
    ASSERT_EQ(starters.size(), 42u);
    RenderContext context;
    size_t shortest = SIZE_MAX, longest = 0;
    for (const NamedDocument& starter : starters) {
        SCOPED_TRACE(starter.name);
        ASSERT_EQ(starter.bytes.size(), DocumentSize);
        const RoundTrip trip = carry(starter.bytes);
        EXPECT_LE(trip.text.size(), 1024u);
        EXPECT_TRUE(trip.text.starts_with(SoundTextPrefix));
        EXPECT_TRUE(onlyTextCharacters(std::string_view(trip.text).substr(SoundTextPrefix.size())));
        shortest = std::min(shortest, trip.text.size());
        longest = std::max(longest, trip.text.size());

        const std::vector<uint8_t> image = renderFreshImage(loaded(starter.bytes), context).bytes;
        EXPECT_EQ(renderFreshImage(trip.fromText, context).bytes, image);
        EXPECT_EQ(renderFreshImage(trip.fromJson, context).bytes, image);
    }
    std::cout << "starter texts: " << shortest << " to " << longest << " characters\n";
}

TEST(SoundRoundTrip, RandomDocumentsComeBackAndRenderAlike)
{
    std::mt19937 random(2212);
    RenderContext context;
    for (int round = 0; round < 2000; ++round) {
        SCOPED_TRACE(::testing::Message() << "random document " << round);
        const std::vector<uint8_t> document = randomDocument(random);
        const RoundTrip trip = carry(document);
        // The two loads are one set, so one render each side shows a load that differs.
        const std::vector<uint8_t> image = renderFreshImage(loaded(document), context).bytes;
        EXPECT_EQ(renderFreshImage(trip.fromText, context).bytes, image);
        EXPECT_EQ(trip.fromJson, trip.fromText);
        if (::testing::Test::HasFailure())
            return; // one document's report is enough
    }
}

TEST(SoundRoundTrip, EachFormIsReadByItsOwnReader)
{
    SoundParameters sound;
    sound.resetToDefaults();
    sound.durationMs = 1234;
    std::vector<uint8_t> document = writeDocument(sound);
    // A document whose settings happen to hold a link's mark is still a document.
    const std::string_view mark = "#kvt1:";
    std::copy(mark.begin(), mark.end(), document.begin() + 900);
    const std::string text = documentToText(document);
    const std::string json = soundToJson(sound);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        SoundDataForm form;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"document",                document,                                              SoundDataForm::Document},
        {"text with a line end",    std::vector<uint8_t>(text.begin(), text.end()),        SoundDataForm::Text},
        {"link",                    [&] { const std::string link = "https://example.org/#" + text + "\n";
                                          return std::vector<uint8_t>(link.begin(), link.end()); }(),
                                                                                           SoundDataForm::Text},
        {"JSON after spaces",       [&] { const std::string spaced = "\n  " + json;
                                          return std::vector<uint8_t>(spaced.begin(), spaced.end()); }(),
                                                                                           SoundDataForm::Json},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(soundDataForm(c.bytes), c.form);
        SoundParameters into;
        into.resetToDefaults();
        const DocumentReadResult read = readSoundData(c.bytes, into);
        ASSERT_TRUE(read.ok) << read.problem;
        EXPECT_EQ(into.durationMs, 1234);
    }

    // Anything else is a document that lacks its magic, and changes nothing.
    SoundParameters into;
    into.resetToDefaults();
    const SoundParameters before = into;
    const DocumentReadResult read = readSoundData(bytesOf("hello"), into);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.problem, "not a sound document: the curve stream at byte 0 lacks its magic");
    EXPECT_EQ(into, before);
}

TEST(SoundRoundTrip, TooMuchTextIsRefusedWhole)
{
    std::string json = soundToJson(SoundParameters {});
    json.insert(1, MaxSoundDataSize, ' ');
    SoundParameters into;
    const DocumentReadResult read = readSoundData(bytesOf(json), into);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.problem, "this is longer than any sound text or JSON sound document (more than 1 MiB)");
}

} // namespace
} // namespace kalvitone::testing
