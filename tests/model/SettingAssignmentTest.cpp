// --set NAME=VALUE: the name table must reach the right field, and every malformed assignment
// must be refused with a message that names what is wrong.

#include "model/SettingAssignment.h"
#include "model/ByteOrder.h"
#include "model/SoundDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace kalvitone {
namespace {

// Every name, with the document offset of the field it must reach (element 0 of an array):
// an independent record of which name is which field.
struct NamedOffset {
    const char* name;
    size_t offset;
};
// clang-format off
constexpr NamedOffset documentOffsets[] = {
    {"sampleFormat", 792},   {"sampleRateIndex", 796}, {"mono", 800},           {"frequencyScale", 804},
    {"baseFrequency", 808},  {"stereoDirection", 812}, {"durationMs", 816},     {"volume", 820},
    {"distortionOn", 824},   {"envelopeOn", 828},      {"noiseFilter", 832},    {"noiseOn", 836},
    {"reserved", 840},       {"noiseRate", 844},       {"fmMinPercent", 848},   {"fmMaxPercent", 852},
    {"fmOn", 856},           {"harmonicOn", 860},      {"harmonicMultiplier", 984},
    {"harmonicVolume", 1016}, {"echoCount", 1048},     {"echoOn", 1052},        {"echoMix", 1056},
    {"echoDelayMs", 1060},   {"noiseMix", 1064},       {"outputFilterOn", 1068}, {"outputFilter", 1072},
    {"fmLogOn", 1076},       {"loopOn", 1080},         {"fmAutoOn", 1084},      {"fmAutoRate", 1088},
    {"fmAutoRange", 1092},   {"boostOn", 1096},
};
// clang-format on

TEST(SettingAssignment, EveryNameReachesItsOwnField)
{
    // A name added to the parameter table but not recorded here fails at this line; the loop below
    // would never look at it.
    ASSERT_EQ(parameterFields().size(), std::size(documentOffsets));
    for (const NamedOffset& c : documentOffsets) {
        SCOPED_TRACE(c.name);
        const ParameterField* field = findParameterField(c.name);
        ASSERT_NE(field, nullptr);
        // The last element of an array, so that a wrong index arithmetic shows as well.
        const bool perHarmonic = field->perHarmonic != nullptr;
        // The number's four bytes are all different (0x075BCD15), so a wrong byte order or a
        // shifted offset shows. It is accepted for every setting, since parsing checks that a
        // value fits 32 bits and not whether it suits the field.
        const std::string text = std::string(c.name) + (perHarmonic ? "[7]" : "") + "=123456789";
        SettingAssignmentParse parsed = parseSettingAssignment(text);
        ASSERT_TRUE(parsed.assignment) << parsed.problem;

        SoundParameters params;
        parsed.assignment->applyTo(params);
        const std::vector<uint8_t> bytes = writeDocument(params);
        // Elements are four bytes each, so harmonicVolume[7] is expected at 1016 + 28 = 1044.
        const size_t at = c.offset + (perHarmonic ? 7 * 4 : 0);
        EXPECT_EQ(getLe32Signed(bytes.data() + at), 123456789);
        // Reading the written document back must give the same parameters, so the value has to
        // survive the full path from text through field and bytes to field again.
        SoundParameters onlyThat;
        EXPECT_TRUE(readDocument(bytes, onlyThat).ok);
        EXPECT_EQ(onlyThat, params); // and nothing else was written
    }
}

// A setting that is not an array reports index 0. A leading plus is allowed in a value, and both
// ends of the int32 range must pass.
TEST(SettingAssignment, ParsesGoodAssignments)
{
    struct Case {
        const char* text;
        const char* name;
        int32_t index;
        int32_t value;
    };
    // clang-format off
    const Case cases[] = {
        {"durationMs=2000", "durationMs", 0, 2000},
        {"harmonicVolume[3]=16384", "harmonicVolume", 3, 16384},
        {"harmonicOn[0]=1", "harmonicOn", 0, 1},
        {"stereoDirection=-45", "stereoDirection", 0, -45},
        {"volume=+5", "volume", 0, 5},
        {"baseFrequency=2147483647", "baseFrequency", 0, 2147483647},
        {"baseFrequency=-2147483648", "baseFrequency", 0, INT32_MIN},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SettingAssignmentParse parsed = parseSettingAssignment(c.text);
        ASSERT_TRUE(parsed.assignment) << parsed.problem;
        EXPECT_EQ(parsed.assignment->field->name, c.name);
        EXPECT_EQ(parsed.assignment->index, c.index);
        EXPECT_EQ(parsed.assignment->value, c.value);
    }
}

// An index has one accepted spelling, plain digits without sign, space or leading zero, and an
// empty pair of brackets does not mean 0. Names are matched with their case. The whole value must
// be used up: a parser that stopped at the first odd character would take 2.5 as 2 and 0x10 as 0.
// Dropping a plus and parsing the rest would turn +-5 into -5, so that pair is refused as well.
// 2147483648 is one past the largest int32.
TEST(SettingAssignment, RefusesBadAssignmentsNamingTheProblem)
{
    struct Case {
        const char* text;
        const char* problem; // a part of the message
    };
    // clang-format off
    const Case cases[] = {
        {"durationMs", "expected NAME=VALUE"},
        {"durationms=5", "unknown setting 'durationms'"},
        {"=5", "unknown setting ''"},
        {"harmonicVolume=1", "needs an index 0..7"},
        {"harmonicVolume[8]=1", "index out of range 0..7"},
        {"harmonicVolume[-1]=1", "index out of range 0..7"},
        {"harmonicVolume[x]=1", "index out of range 0..7"},
        {"harmonicVolume[]=1", "index out of range 0..7"},
        {"harmonicVolume[+3]=1", "index out of range 0..7"},
        {"harmonicVolume[03]=1", "index out of range 0..7"},
        {"harmonicVolume[ 3]=1", "index out of range 0..7"},
        {"harmonicVolume[3=1", "expected NAME[INDEX]"},
        {"durationMs[0]=1", "durationMs takes no index"},
        {"durationMs=2.5", "not a 32-bit integer"},
        {"durationMs=", "not a 32-bit integer"},
        {"durationMs= 5", "not a 32-bit integer"},
        {"durationMs=0x10", "not a 32-bit integer"},
        {"durationMs=+-5", "not a 32-bit integer"},
        {"durationMs=2147483648", "not a 32-bit integer"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SettingAssignmentParse parsed = parseSettingAssignment(c.text);
        EXPECT_FALSE(parsed.assignment);
        // A part of the message is compared, so the wording around it may change, but the wrong
        // name or the allowed range has to stay in it. On a miss the full message is printed.
        EXPECT_NE(parsed.problem.find(c.problem), std::string::npos) << parsed.problem;
    }
}

} // namespace
} // namespace kalvitone
