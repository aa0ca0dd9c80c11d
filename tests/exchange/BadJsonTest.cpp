// JSON documents that must be refused, each with a sentence naming its key and with the set
// left as it was: every key missing, of the wrong type, out of range, unknown or given twice,
// and texts that are not JSON. The shipped JSON Schema is held to the same keys.

#include "Sounds.h"

#include "exchange/SoundJson.h"
#include "model/ParameterFields.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>

namespace kalvitone::testing {
namespace {

using Json = nlohmann::json;

SoundParameters defaults()
{
    SoundParameters sound;
    sound.resetToDefaults();
    return sound;
}

const Json& goodDocument()
{
    // Parsed once from the writer's own output and then shared. Tests must change a copy, or one
    // test's damage would reach the next.
    static const Json document = Json::parse(soundToJson(defaults()));
    return document;
}

// An empty result means the text was accepted.
std::string problemOf(const std::string& text) { return problemOfReading(readSoundJson, text); }

std::string problemOf(const std::function<void(Json&)>& change)
{
    // The change is made on a parsed document and written out again, so this overload cannot
    // produce a repeated key or broken syntax. Such cases have to be given as text.
    Json document = goodDocument();
    change(document);
    return problemOf(document.dump());
}

// Every key of the document, a table's keys as "waveTable.values".
std::vector<std::string> allKeys()
{
    // Only one level of nesting is followed, which is all that the dotted names can express.
    std::vector<std::string> keys;
    for (const auto& [key, value] : goodDocument().items()) {
        keys.push_back(key);
        if (value.is_object())
            for (const auto& [inner, unused] : value.items())
                keys.push_back(key + "." + inner);
    }
    return keys;
}

Json& at(Json& document, const std::string& key)
{
    // "fmTable.values" splits at position 7 into document["fmTable"]["values"]. On a document that
    // can be changed, the brackets add a missing key as null instead of failing, so pass a
    // document that still has the key.
    const size_t dot = key.find('.');
    return dot == std::string::npos ? document[key] : document[key.substr(0, dot)][key.substr(dot + 1)];
}

TEST(BadSoundJson, TheDocumentAsWrittenReadsBack)
{
    EXPECT_EQ(problemOf(goodDocument().dump()), "");
    // The count is format and version, three tables with four names each (the table itself,
    // periodic, unipolar and values), and 33 other keys: 47. It keeps the loops over allKeys from
    // passing on a shortened list, and must change when a key is added.
    EXPECT_EQ(allKeys().size(), 2u + 3u * 4u + 33u);
}

TEST(BadSoundJson, EachKeyMissingMistypedOrOutOfRangeIsNamed)
{
    for (const std::string& key : allKeys()) {
        SCOPED_TRACE(key);
        // contains is asked first because reading an absent key from a const document is not
        // allowed. A dotted name is not a top-level key, so it counts as no table.
        const bool table = goodDocument().contains(key) && goodDocument()[key].is_object();
        const size_t dot = key.find('.');
        Json document = goodDocument();
        if (dot == std::string::npos)
            document.erase(key);
        else
            document[key.substr(0, dot)].erase(key.substr(dot + 1));
        EXPECT_EQ(problemOf(document.dump()), "the key \"" + key + "\" is missing");

        // A string where a number or an object belongs, and a number where a string does.
        const Json wrong = key == "format" ? Json(1) : Json("1");
        // The string "1" looks like a number on purpose: the reader must refuse it rather than
        // convert it.
        const std::string mistyped = problemOf([&](Json& d) { at(d, key) = wrong; });
        // Tables are sorted out first, since their sentence lists the keys they need. The array
        // branch below assigns the good document again before looking at the key, because that key
        // was erased from `document` above.
        if (table)
            EXPECT_EQ(mistyped,
                      "\"" + key + "\" must be an object with the keys periodic, unipolar and values");
        else if (key == "format")
            EXPECT_EQ(mistyped, "\"format\" must be a string");
        else if (at(document = goodDocument(), key).is_array())
            EXPECT_TRUE(mistyped.starts_with("\"" + key + "\" must be an array of ")) << mistyped;
        else
            EXPECT_EQ(mistyped, "\"" + key + "\" must be an integer");
    }
}

TEST(BadSoundJson, EachWrongValueHasItsSentence)
{
    // An empty problem marks a change that must be accepted: values outside the controls' ranges
    // still read as long as they fit int32. 100.0 is refused because it is written out with its
    // fraction. 18446744073709551615 would turn into -1, which is in range, if it were taken as a
    // signed 64-bit number. The unknown key "durationMS" is added beside the real one, so no
    // missing key can hide it.
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        const char* problem;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"a fraction",            [](Json& d) { d["durationMs"] = 100.5; },             "\"durationMs\" must be an integer"},
        {"a whole fraction",      [](Json& d) { d["durationMs"] = 100.0; },             "\"durationMs\" must be an integer"},
        {"true for 1",            [](Json& d) { d["echoOn"] = true; },                  "\"echoOn\" must be an integer"},
        {"null",                  [](Json& d) { d["volume"] = nullptr; },               "\"volume\" must be an integer"},
        {"above int32",           [](Json& d) { d["volume"] = 2147483648LL; },          "\"volume\" is out of range: 2147483648 is not from -2147483648 to 2147483647"},
        {"below int32",           [](Json& d) { d["volume"] = -2147483649LL; },         "\"volume\" is out of range: -2147483649 is not from -2147483648 to 2147483647"},
        {"above uint64's half",   [](Json& d) { d["volume"] = 18446744073709551615ULL; }, "\"volume\" is out of range: 18446744073709551615 is not from -2147483648 to 2147483647"},
        {"int32 limits are kept", [](Json& d) { d["volume"] = 2147483647; d["reserved"] = -2147483648LL; }, ""},
        {"outside the controls",  [](Json& d) { d["durationMs"] = 5; d["stereoDirection"] = 1000; }, ""},
        {"seven harmonics",       [](Json& d) { d["harmonicOn"].erase(7); },            "\"harmonicOn\" must be an array of 8 integers, not of 7"},
        {"a harmonic mistyped",   [](Json& d) { d["harmonicVolume"][3] = "x"; },        "\"harmonicVolume[3]\" must be an integer"},
        {"a harmonic too large",  [](Json& d) { d["harmonicVolume"][7] = 1LL << 40; },  "\"harmonicVolume[7]\" is out of range: 1099511627776 is not from -2147483648 to 2147483647"},
        {"65 points",             [](Json& d) { d["fmTable"]["values"].push_back(0); }, "\"fmTable.values\" must be an array of 64 integers, not of 65"},
        {"a point mistyped",      [](Json& d) { d["waveTable"]["values"][63] = {1}; },  "\"waveTable.values[63]\" must be an integer"},
        {"an open wave",          [](Json& d) { d["waveTable"]["periodic"] = 0; },      "\"waveTable.periodic\" must be 1"},
        {"a signed envelope",     [](Json& d) { d["envelopeTable"]["unipolar"] = 0; },  "\"envelopeTable.unipolar\" must be 1"},
        {"another format",        [](Json& d) { d["format"] = "kalvitone-table"; },     "\"format\" must be \"kalvitone-sound\""},
        {"a later version",       [](Json& d) { d["version"] = 2; },                    "\"version\" 2 is not one this program reads (it reads version 1)"},
        {"an unknown key",        [](Json& d) { d["durationMS"] = 100; },               "there is no key \"durationMS\" in a sound document"},
        {"an unknown table key",  [](Json& d) { d["fmTable"]["name"] = "x"; },          "there is no key \"fmTable.name\" in a sound document"},
        {"an array at the top",   [](Json& d) { d = Json::array({d}); },                "this JSON is not a sound document: it is not an object"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(problemOf(c.change), c.problem);
    }
}

TEST(BadSoundJson, TextsThatAreNotOneJsonDocument)
{
    const std::string good = soundToJson(defaults());
    std::string twice = good;
    // The search includes both quotes, so it finds the whole key and not the end of a longer name.
    // A repeated key must be made in the text, as a Json object holds each key once.
    twice.insert(twice.find("\"volume\""), "\"volume\": 1,\n  ");
    // clang-format off
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"",                          "this JSON document is cut short"},
        {"{\"format\": ",             "this JSON document is cut short"},
        {"{\"format\" 1}",            "this is not valid JSON (at byte 11)"},
        {good + "{}",                 "this is not valid JSON (at byte " + std::to_string(good.size() + 1) + ")"},
        {"{\"a\": " + std::string(100000, '['), "this JSON is nested deeper than a sound document"},
        {"// a comment\n" + good,     "this is not valid JSON (at byte 1)"},
        {twice,                       "the key \"volume\" appears twice"},
    };
    // clang-format on
    for (const auto& [text, problem] : cases) {
        // Cut to 40 characters to keep the trace readable, since one text holds 100000 brackets.
        // That text also ends unclosed, yet the nesting must be what is reported. Byte positions
        // count from 1: in {"format" 1} the stray 1 is byte 11.
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_EQ(problemOf(text), problem);
    }
    // Every shorter text must give some sentence; its wording is not compared. Adding 2 to the
    // length, rather than taking 2 from the size, keeps the unsigned comparison from wrapping.
    for (size_t length = 0; length + 2 < good.size(); ++length) { // the last two: "}\n"
        SCOPED_TRACE(::testing::Message() << "cut to " << length);
        EXPECT_FALSE(problemOf(good.substr(0, length)).empty());
    }
}

// The shipped schema has every key the writer writes, no other, all of them required.
TEST(BadSoundJson, TheSchemaNamesTheDocumentsKeys)
{
    std::ifstream in(std::string(KALVITONE_SOURCE_DIR) + "/docs/kalvitone-sound.schema.json");
    // If the schema cannot be opened, parsing the empty stream throws and the test fails, so a
    // missing file does not pass unnoticed.
    const Json schema = Json::parse(in);
    std::vector<std::string> described, required;
    // Nested properties are flattened into the same dotted names that allKeys makes, so the two
    // lists can be compared directly.
    for (const auto& [key, property] : schema["properties"].items()) {
        described.push_back(key);
        if (property.contains("properties"))
            for (const auto& [inner, unused] : property["properties"].items())
                described.push_back(key + "." + inner);
    }
    for (const Json& key : schema["required"])
        required.push_back(key.get<std::string>());
    std::vector<std::string> keys = allKeys(), topKeys;
    for (const auto& [key, unused] : goodDocument().items())
        topKeys.push_back(key);
    // The schema lists its required keys in an order of its own, so they are sorted. topKeys needs
    // no sort, because a Json object is walked in key order.
    std::sort(described.begin(), described.end());
    std::sort(keys.begin(), keys.end());
    std::sort(required.begin(), required.end());
    EXPECT_EQ(described, keys);
    EXPECT_EQ(required, topKeys);
    EXPECT_EQ(schema["additionalProperties"], false);
    EXPECT_EQ(schema["properties"]["waveTable"]["properties"]["periodic"]["const"], 1);
    EXPECT_EQ(schema["properties"]["fmTable"]["properties"]["unipolar"]["const"], 1);
}

} // namespace
} // namespace kalvitone::testing
