// The C interface's sound texts and JSON documents: the starter sounds and random documents
// come back byte for byte and render alike, strings are the caller's to free with kvt_free, and
// a bad text or document fails with its sentence and leaves the sound as it was.

#include "kalvitone/kalvitone.h"
#include "tests/capi/SoundHandles.h"

#include "tests/exchange/Sounds.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace kalvitone::testing {
namespace {

// What `give` (kvt_sound_to_text or kvt_sound_to_json) gives out, freed again.
std::string given(int (*give)(const kvt_sound*, char**), const kvt_sound* sound)
{
    // Starts as null so that a call that fails without writing can be told from one that gave a
    // string.
    char* text = nullptr;
    EXPECT_EQ(give(sound, &text), 0) << kvt_last_error();
    // The copy must be made before the string is freed. Null becomes an empty string, because
    // constructing std::string from a null pointer is undefined.
    const std::string copy = text ? text : "";
    kvt_free(text);
    return copy;
}

// Loads `document`, then carries it through its text and its JSON into new sounds: each must
// save as the loaded sound does. Gives the sound loaded from the text.
Sound carry(const std::vector<uint8_t>& document)
{
    const Sound loaded(kvt_sound_new());
    EXPECT_EQ(kvt_sound_load(loaded.get(), document.data(), document.size()), 0) << kvt_last_error();
    Sound fromText(kvt_sound_new());
    // The temporary string from given() lives until the end of this full expression, so its
    // c_str() stays valid throughout the call.
    EXPECT_EQ(kvt_sound_from_text(fromText.get(), given(kvt_sound_to_text, loaded.get()).c_str()), 0)
        << kvt_last_error();
    const Sound fromJson(kvt_sound_new());
    EXPECT_EQ(kvt_sound_from_json(fromJson.get(), given(kvt_sound_to_json, loaded.get()).c_str()), 0)
        << kvt_last_error();
    // Comparing saved documents covers whatever the format stores, so a setting lost on the way
    // shows up without a check of its own.
    EXPECT_EQ(documentOf(fromText.get()), documentOf(loaded.get()));
    EXPECT_EQ(documentOf(fromJson.get()), documentOf(loaded.get()));
    // fromText is not const, unlike the other two handles, so it can be moved out to the caller.
    return fromText;
}

TEST(LibraryExchange, StarterSoundsComeBackAndRenderAlike)
{
    for (const NamedDocument& starter : starterDocuments()) {
        SCOPED_TRACE(starter.name);
        const Sound fromText = carry(starter.bytes);
        // A second load is needed because carry() keeps its own loaded sound to itself.
        const Sound loaded(kvt_sound_new());
        ASSERT_EQ(kvt_sound_load(loaded.get(), starter.bytes.data(), starter.bytes.size()), 0);
        EXPECT_EQ(renderOf(fromText.get()), renderOf(loaded.get()));
    }
}

TEST(LibraryExchange, RandomDocumentsComeBack)
{
    // The fixed seed gives the same documents on each run. Rounds share one generator, so a
    // failing round can be repeated only by drawing the ones before it too.
    std::mt19937 random(1222);
    // The checks in carry() do not stop the test, so the loop condition ends it after the first
    // bad round instead of reporting up to 2000.
    for (int round = 0; round < 2000 && !::testing::Test::HasFailure(); ++round) {
        SCOPED_TRACE(::testing::Message() << "random document " << round);
        carry(randomDocument(random));
    }
}

TEST(LibraryExchange, BadTextsAndDocumentsFailWithTheirSentence)
{
    const Sound sound(kvt_sound_new());
    ASSERT_EQ(kvt_sound_set(sound.get(), "durationMs", 1234), 0);
    const std::vector<uint8_t> before = documentOf(sound.get());
    const std::string text = given(kvt_sound_to_text, sound.get());
    std::string json = given(kvt_sound_to_json, sound.get());
    std::string missing = json;
    // Removes the key's whole line; the + 1 takes the newline as well. What remains is still valid
    // JSON, so the error is about the key and not the syntax.
    missing.erase(missing.find("\"volume\""),
                  missing.find('\n', missing.find("\"volume\"")) - missing.find("\"volume\"") + 1);
    std::string wide = json;
    // 14 is the length of the quoted key with its colon and space: 12 + 1 + 1. The value runs from
    // there to the next comma, so 1234 gives way to 2147483648, one more than a signed 32-bit
    // integer holds.
    const size_t value = wide.find("\"durationMs\": ") + 14;
    wide.replace(value, wide.find(',', value) - value, "2147483648");
    kvt_sound* s = sound.get();
    char* out = nullptr;
    struct Case {
        const char* what;
        // The lambdas capture by reference and run in the loop below, while the strings they use
        // are still alive. The damaged text swaps character 30 for A or B, whichever differs from
        // what is there.
        std::function<int()> call;
        const char* error;
        kvt_error code;
    };
    // clang-format off
    const Case cases[] = {
        {"a cut text",          [&] { return kvt_sound_from_text(s, text.substr(0, 100).c_str()); }, "this text is cut short", KVT_ERROR_NOT_A_DOCUMENT},
        {"another prefix",      [&] { return kvt_sound_from_text(s, ("kvt9" + text.substr(4)).c_str()); }, "this is not a Kalvitone sound text", KVT_ERROR_NOT_A_DOCUMENT},
        {"a damaged text",      [&] { return kvt_sound_from_text(s, (text.substr(0, 30) + (text[30] == 'A' ? "B" : "A") + text.substr(31)).c_str()); }, "this text is damaged", KVT_ERROR_NOT_A_DOCUMENT},
        {"no text",             [&] { return kvt_sound_from_text(s, nullptr); },                   "text is NULL", KVT_ERROR_NULL_ARGUMENT},
        {"a missing key",       [&] { return kvt_sound_from_json(s, missing.c_str()); },           "the key \"volume\" is missing", KVT_ERROR_NOT_A_DOCUMENT},
        {"beyond 32 bits",      [&] { return kvt_sound_from_json(s, wide.c_str()); },              "\"durationMs\" is out of range", KVT_ERROR_NOT_A_DOCUMENT},
        {"a text as JSON",      [&] { return kvt_sound_from_json(s, text.c_str()); },              "this is not valid JSON (at byte 1)", KVT_ERROR_NOT_A_DOCUMENT},
        {"no JSON",             [&] { return kvt_sound_from_json(s, nullptr); },                   "json is NULL", KVT_ERROR_NULL_ARGUMENT},
        {"text of no sound",    [&] { return kvt_sound_to_text(nullptr, &out); },                  "sound is NULL", KVT_ERROR_NULL_ARGUMENT},
        {"text to no place",    [&] { return kvt_sound_to_text(s, nullptr); },                     "text is NULL", KVT_ERROR_NULL_ARGUMENT},
        {"JSON to no place",    [&] { return kvt_sound_to_json(s, nullptr); },                     "json is NULL", KVT_ERROR_NULL_ARGUMENT},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call(), -1);
        // Looks for the sentence anywhere in the message, so text around it is allowed.
        EXPECT_NE(std::string(kvt_last_error()).find(c.error), std::string::npos) << kvt_last_error();
        EXPECT_EQ(kvt_last_error_code(), c.code);
        // Checked after each row because all rows share one sound: a failed call that changed it
        // is caught at its own row.
        EXPECT_EQ(documentOf(s), before);
    }
    // The call without a sound must not have written to out, so there is nothing to free.
    EXPECT_EQ(out, nullptr);
}

} // namespace
} // namespace kalvitone::testing
