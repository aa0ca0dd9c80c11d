// The C interface through the shared library: the fields by name as --set takes them, documents
// in and out, renders equal to the tool's, errors that leave everything as it was, and the
// per-thread error text.

#include "kalvitone/kalvitone.h"
#include "tests/capi/SoundHandles.h"

#include "cli/RenderJob.h"
#include "model/SettingAssignment.h"
#include "model/SoundDocument.h"
#include "tests/support/Sanitizers.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace kalvitone::testing {
namespace {

namespace fs = std::filesystem;

// Sounds are driven through the C functions and checked against expected values, against their own
// saved documents, and against files made by the command-line code linked into the same program.
// Most tests set fields by name on a fresh handle, then compare the document or the rendered
// bytes, so one changed byte fails them. Handles own their sounds and are not shared between
// tests. The render thread count and the error text live outside the handles, so the tests on
// threads and errors set or read them in a fixed order. The last test renders in child processes,
// because its memory limit must not reach the test program.
Sound newSound()
{
    Sound sound(kvt_sound_new());
    EXPECT_TRUE(sound);
    return sound;
}

// The starting value lies outside the 32-bit range that fields accept, so a get that fails cannot
// pass for an expected value.
int64_t fieldOf(const kvt_sound* sound, const char* name)
{
    int64_t value = INT64_MIN;
    EXPECT_EQ(kvt_sound_get(sound, name, &value), 0) << kvt_last_error();
    return value;
}

TEST(Library, NewSoundIsTheDefaultSetAsTheFirstRenderSeesIt)
{
    const Sound sound = newSound();
    EXPECT_EQ(fieldOf(sound.get(), "volume"), 20157); // 20224 written back through its bar
    EXPECT_EQ(fieldOf(sound.get(), "durationMs"), 750);
    EXPECT_EQ(fieldOf(sound.get(), "harmonicMultiplier[0]"), -5);
    // The macro comes from the header and the function from the library, so this fails when the
    // two are of different versions.
    EXPECT_STREQ(kvt_version(), KVT_VERSION);
}

TEST(Library, FieldNamesAreEveryScalarAndEveryHarmonicElement)
{
    // 30 scalars and three harmonic arrays of 8 elements make 54 names.
    ASSERT_EQ(kvt_field_count(), 30u + 3u * 8u);
    EXPECT_STREQ(kvt_field_name(0), "sampleFormat");
    EXPECT_STREQ(kvt_field_name(17), "harmonicOn[0]");
    // The 24 harmonic names sit together at 17 to 40, array after array, with 17 scalars before
    // them and 13 after. The last name is therefore at index 53.
    EXPECT_STREQ(kvt_field_name(17 + 23), "harmonicVolume[7]");
    EXPECT_STREQ(kvt_field_name(kvt_field_count() - 1), "loopOn");
    // The index one past the end gives null and sets the error text, so a caller can tell the end
    // from a name.
    EXPECT_EQ(kvt_field_name(kvt_field_count()), nullptr);
    EXPECT_NE(std::string(kvt_last_error()).find("no field 54"), std::string::npos);

    const Sound sound = newSound();
    for (size_t i = 0; i < kvt_field_count(); ++i) {
        int64_t value = 0;
        EXPECT_EQ(kvt_sound_get(sound.get(), kvt_field_name(i), &value), 0) << kvt_field_name(i);
    }
}

TEST(Library, FieldInfoDescribesEachFieldAsTheWindowsControls)
{
    // A controlKind of -1 stands for a field that no control shows; the checks below then expect
    // its control index to be -1 as well.
    struct Case {
        const char* name;
        const char* label;
        const char* unit;
        int32_t controlKind;
        int32_t minimum, maximum, defaultValue;
    };
    constexpr int32_t Bar = KVT_CONTROL_SCROLL_BAR, Box = KVT_CONTROL_CHECK_BOX, Choice = KVT_CONTROL_CHOICE;
    // clang-format off
    const Case cases[] = {
        {"durationMs", "Duration", "ms", Bar, 100, 10000, 750},
        {"volume", "Volume", "level", Bar, 0, 32512, 20157},
        {"baseFrequency", "Base frequency", "Hz", Bar, 0, 20000, 480}, // over all three scales
        {"stereoDirection", "Stereo direction", "degrees", Bar, -90, 90, 0},
        {"fmMaxPercent", "FM maximum", "%", Bar, 100, 1000, 120},
        {"harmonicMultiplier[0]", "Harmonic 1 multiple", "", Bar, -19, 19, -5},
        {"harmonicVolume[7]", "Harmonic 8 level", "level", Bar, 0, 32512, 1950}, // 2048 at 6%
        {"harmonicOn[2]", "Harmonic 3 on", "", Box, 0, 1, 0},
        {"mono", "Stereo", "", Box, 0, 1, 1},
        {"sampleRateIndex", "Sample rate", "", Choice, 0, 2, 1},
        {"sampleFormat", "Sample format", "", Choice, 0, 1, 0},
        {"reserved", "Reserved", "", -1, 0, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const kvt_field* info = nullptr;
        // There is no lookup by name here, so the index is found through the name list. The loop
        // ends at the first match, and info stays null for a name that is not listed.
        for (size_t i = 0; i < kvt_field_count() && !info; ++i) {
            if (std::string(kvt_field_name(i)) == c.name)
                info = kvt_field_info(i);
        }
        ASSERT_TRUE(info);
        EXPECT_STREQ(info->name, c.name);
        EXPECT_STREQ(info->label, c.label);
        EXPECT_STREQ(info->unit, c.unit);
        EXPECT_EQ(info->control_kind, c.controlKind);
        EXPECT_EQ(info->minimum, c.minimum);
        EXPECT_EQ(info->maximum, c.maximum);
        EXPECT_EQ(info->default_value, c.defaultValue);
        // The link is checked in both directions: the field gives the index of its control, and
        // that control gives back the name of the field.
        if (c.controlKind >= 0) {
            ASSERT_GE(info->control, 0);
            EXPECT_STREQ(kvt_control_field(static_cast<size_t>(info->control)), c.name);
        } else {
            EXPECT_EQ(info->control, -1);
        }
    }
    EXPECT_EQ(kvt_field_info(kvt_field_count()), nullptr);
    EXPECT_EQ(kvt_last_error_code(), KVT_ERROR_OUT_OF_RANGE);
}

// The range of each field is what the sound keeps: both ends stay as they are set (under the
// frequency scale that reaches them), a value beyond an end comes back at that end, and the
// default is the new sound's.
TEST(Library, EveryFieldKeepsItsRangeAndStartsAtItsDefault)
{
    // Used for the defaults alone and never set, so each field is compared with an untouched
    // sound.
    const Sound fresh = newSound();
    for (size_t i = 0; i < kvt_field_count(); ++i) {
        const kvt_field* info = kvt_field_info(i);
        SCOPED_TRACE(info->name);
        EXPECT_EQ(fieldOf(fresh.get(), info->name), info->default_value);
        // Only scroll bars hold a value within their ends. A switch keeps any number it is given,
        // such as echoOn at 7 in the next test.
        if (info->control_kind != KVT_CONTROL_SCROLL_BAR)
            continue;
        const bool frequency = std::string(info->name) == "baseFrequency";
        // Each tuple is scale, value to set, value kept. For volume, 0 and 32512 stay, 32513 comes
        // back as 32512 and -1 as 0.
        for (const auto& [scale, value, kept] :
             {std::tuple {0, info->minimum, info->minimum}, std::tuple {2, info->maximum, info->maximum},
              std::tuple {2, info->maximum + 1, info->maximum},
              std::tuple {0, info->minimum - 1, info->minimum}}) {
            // A new sound for each value keeps the previous scale and value from influencing the
            // next one.
            const Sound sound = newSound();
            // The scale has to be set before the frequency, because it decides which frequencies
            // can be reached. Scale 0 is used at the low end and scale 2 at the high end.
            if (frequency) {
                ASSERT_EQ(kvt_sound_set(sound.get(), "frequencyScale", scale), 0);
            }
            ASSERT_EQ(kvt_sound_set(sound.get(), info->name, value), 0) << kvt_last_error();
            EXPECT_EQ(fieldOf(sound.get(), info->name), kept) << "set to " << value;
        }
    }
}

TEST(Library, SetGoesThroughTheControlsAsTheToolsSet)
{
    // The value read back may differ from the value set: durationMs 50 is below its bar and
    // becomes 100, while 2000 is a position of the bar and stays.
    struct Case {
        const char* name;
        int64_t value;
        int64_t expected;
    };
    // clang-format off
    const Case cases[] = {
        {"durationMs", 2000, 2000},
        {"volume", 20224, 20157},      // between two bar positions: the nearer one
        {"durationMs", 50, 100},       // beyond the bar: its end
        {"harmonicMultiplier[0]", 40, 19},
        {"harmonicVolume[7]", 32512, 32512},
        {"echoOn", 7, 7},              // a switch keeps what it is given
        {"reserved", -3, -3},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Sound sound = newSound();
        ASSERT_EQ(kvt_sound_set(sound.get(), c.name, c.value), 0) << kvt_last_error();
        EXPECT_EQ(fieldOf(sound.get(), c.name), c.expected);
    }
}

TEST(Library, RefusedCallsNameTheProblemAndChangeNothing)
{
    const Sound sound = newSound();
    // A value other than the default 750, so a refused call that reset the sound would change the
    // document too.
    ASSERT_EQ(kvt_sound_set(sound.get(), "durationMs", 1234), 0);
    const std::vector<uint8_t> before = documentOf(sound.get());
    kvt_sound* s = sound.get();
    // A marker for the refused gets; it is checked after the loop and must still be 99.
    int64_t value = 99;
    // The length is that of a real document, so the refusal has to come from the content and not
    // from the size.
    const uint8_t garbage[KVT_DOCUMENT_SIZE] = {1, 2, 3};
    // Shorter than the 1100 bytes a document needs, so saving has to be refused before anything is
    // written past the end.
    uint8_t small[100];
    struct Case {
        const char* what;
        // The calls capture s, value and the buffers by reference and run later in the loop, so
        // those locals must outlive the table.
        std::function<int()> call;
        int code;          // kvt_last_error_code()
        const char* error; // a part of kvt_last_error()
    };
    // clang-format off
    const Case cases[] = {
        {"unknown name", [&] { return kvt_sound_set(s, "loudness", 1); }, KVT_ERROR_UNKNOWN_NAME, "unknown setting 'loudness'"},
        {"index out of range", [&] { return kvt_sound_set(s, "harmonicVolume[8]", 1); }, KVT_ERROR_UNKNOWN_NAME, "index out of range 0..7"},
        {"index on a scalar", [&] { return kvt_sound_set(s, "volume[0]", 1); }, KVT_ERROR_UNKNOWN_NAME, "takes no index"},
        {"no index", [&] { return kvt_sound_set(s, "harmonicOn", 1); }, KVT_ERROR_UNKNOWN_NAME, "needs an index"},
        {"an assignment as a name", [&] { return kvt_sound_set(s, "volume=3", 1); }, KVT_ERROR_UNKNOWN_NAME, "unknown setting"},
        {"beyond 32 bits", [&] { return kvt_sound_set(s, "volume", INT64_C(1) << 31); }, KVT_ERROR_OUT_OF_RANGE, "not a 32-bit integer"},
        {"no name", [&] { return kvt_sound_set(s, nullptr, 1); }, KVT_ERROR_NULL_ARGUMENT, "name is NULL"},
        {"no sound", [&] { return kvt_sound_set(nullptr, "volume", 1); }, KVT_ERROR_NULL_ARGUMENT, "sound is NULL"},
        {"get of an unknown name", [&] { return kvt_sound_get(s, "loudness", &value); }, KVT_ERROR_UNKNOWN_NAME, "unknown setting"},
        {"get without a place", [&] { return kvt_sound_get(s, "volume", nullptr); }, KVT_ERROR_NULL_ARGUMENT, "value is NULL"},
        {"not a document", [&] { return kvt_sound_load(s, garbage, sizeof garbage); }, KVT_ERROR_NOT_A_DOCUMENT, "not a sound document: "},
        {"no bytes", [&] { return kvt_sound_load(s, nullptr, 0); }, KVT_ERROR_NOT_A_DOCUMENT, "not a sound document"},
        {"bytes without data", [&] { return kvt_sound_load(s, nullptr, 5); }, KVT_ERROR_NULL_ARGUMENT, "data is NULL"},
        {"too small to save", [&] { return kvt_sound_save(s, small, sizeof small); }, KVT_ERROR_BUFFER_TOO_SMALL, "needs 1100"},
        {"render without a place", [&] { return kvt_render(s, nullptr, nullptr); }, KVT_ERROR_NULL_ARGUMENT, "wave is NULL"},
        {"unknown category", [&] { return kvt_sound_generate(s, "no such thing", 1); }, KVT_ERROR_UNKNOWN_NAME, "unknown category 'no such thing'; the categories are pickup, "},
        {"no category", [&] { return kvt_sound_generate(s, nullptr, 1); }, KVT_ERROR_NULL_ARGUMENT, "category is NULL"},
        {"spread above 100", [&] { return kvt_sound_mutate(s, 101, 1); }, KVT_ERROR_OUT_OF_RANGE, "a variation of 101% is beyond 100%"},
        {"unknown lock", [&] { return kvt_sound_lock(s, "pitch", 1); }, KVT_ERROR_UNKNOWN_NAME, "nothing to lock is called 'pitch'; the names are sampleFormat, "},
        {"no lock name", [&] { return kvt_sound_lock(s, nullptr, 1); }, KVT_ERROR_NULL_ARGUMENT, "name is NULL"},
        {"unknown lock asked", [&] { return kvt_sound_is_locked(s, "harmonicVolume[1]"); }, KVT_ERROR_UNKNOWN_NAME, "nothing to lock is called 'harmonicVolume[1]'"},
        {"threads below 0", [] { return kvt_set_render_threads(-1); }, KVT_ERROR_OUT_OF_RANGE, "cannot render on -1 threads"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call(), -1);
        // Code and text are read before documentOf makes further library calls, so they belong to
        // the call under test.
        EXPECT_EQ(kvt_last_error_code(), c.code) << kvt_error_text(kvt_last_error_code());
        EXPECT_NE(std::string(kvt_last_error()).find(c.error), std::string::npos) << kvt_last_error();
        EXPECT_EQ(documentOf(s), before);
    }
    EXPECT_EQ(value, 99);
    // Copying null gives null, and both free functions accept null and do nothing, so callers need
    // no check before releasing.
    EXPECT_EQ(kvt_sound_copy(nullptr), nullptr);
    kvt_sound_free(nullptr);
    kvt_free(nullptr);
}

TEST(Library, DocumentsRoundTripAndShortOnesKeepTheDefaults)
{
    const Sound sound = newSound();
    ASSERT_EQ(kvt_sound_set(sound.get(), "baseFrequency", 700), 0);
    ASSERT_EQ(kvt_sound_set(sound.get(), "echoOn", 1), 0);
    const std::vector<uint8_t> document = documentOf(sound.get());

    const Sound loaded = newSound();
    ASSERT_EQ(kvt_sound_load(loaded.get(), document.data(), document.size()), 0) << kvt_last_error();
    // Equal bytes after load and save show that no setting is lost or rounded again on the way.
    EXPECT_EQ(documentOf(loaded.get()), document);
    EXPECT_EQ(renderOf(loaded.get()), renderOf(sound.get()));

    // The three curve streams alone: every setting is the default, written back.
    const Sound curvesOnly = newSound();
    // Volume is moved off its default first. Otherwise reading 20157 afterwards could not tell a
    // load that restores defaults from one that leaves the settings alone.
    ASSERT_EQ(kvt_sound_set(curvesOnly.get(), "volume", 100), 0);
    // The length stops where the settings begin, so the changed baseFrequency of 700 is not part
    // of what is loaded and 480 is expected.
    ASSERT_EQ(kvt_sound_load(curvesOnly.get(), document.data(), DocumentSettingsOffset), 0);
    EXPECT_EQ(fieldOf(curvesOnly.get(), "volume"), 20157);
    EXPECT_EQ(fieldOf(curvesOnly.get(), "baseFrequency"), 480);
}

// The tool's render of a document with --set values, through its own job code.
std::vector<uint8_t> toolRender(const fs::path& folder, const std::vector<uint8_t>& document,
                                const std::vector<std::string>& settings)
{
    const fs::path documentPath = folder / "sound.kvt", wavePath = folder / "sound.wav";
    // The stream is a temporary, so it is closed at the end of this statement and the file is
    // complete before the tool opens it.
    std::ofstream(documentPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(document.data()), static_cast<std::streamsize>(document.size()));
    std::vector<SettingAssignment> assignments;
    for (const std::string& text : settings)
        assignments.push_back(*parseSettingAssignment(text).assignment);
    // The order matters: renderToAudioFile takes only an output path and works on the sound that
    // prepareSound has set up. Both return an empty result on success.
    EXPECT_FALSE(cli::prepareSound(documentPath.string(), {}, assignments));
    EXPECT_FALSE(cli::renderToAudioFile(wavePath.string()));
    std::ifstream in(wavePath, std::ios::binary);
    // The empty braces are the end-of-stream iterator, so the whole file is read.
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Library, RenderEqualsTheToolsFile)
{
    // mkdtemp replaces the six X in place, so it needs a writable string, and the folder name may
    // be taken from it only after the call.
    std::string pattern = (fs::temp_directory_path() / "kalvitone-library-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;

    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int64_t>> settings;
    };
    // clang-format off
    const Case cases[] = {
        {"the default sound", {}},
        {"noise, which draws from the generator", {{"noiseOn", 1}, {"noiseRate", 3}, {"noiseFilter", 7}}},
        {"stereo, 16-bit, echo and FM",
         {{"mono", 0}, {"sampleFormat", 1}, {"stereoDirection", -40}, {"echoOn", 1}, {"fmOn", 1}, {"fmAutoOn", 1}}},
        {"a value between bar positions", {{"volume", 20224}, {"durationMs", 333}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Sound sound = newSound();
        // The same settings are collected as text, such as "volume=20224", for the tool, so both
        // sides get identical input by their own routes.
        std::vector<std::string> texts;
        for (const auto& [name, value] : c.settings) {
            ASSERT_EQ(kvt_sound_set(sound.get(), name, value), 0) << kvt_last_error();
            texts.push_back(std::string(name) + "=" + std::to_string(value));
        }
        const std::vector<uint8_t> image = renderOf(sound.get());
        // The tool starts from the document of a new sound and not of the changed one. Its result
        // can match only if it applies the settings itself.
        EXPECT_EQ(image, toolRender(folder, documentOf(newSound().get()), texts));
        // A render that left state behind in the sound, such as an advanced noise generator, would
        // show up here.
        EXPECT_EQ(renderOf(sound.get()), image) << "a second render differs";
    }
    fs::remove_all(folder);
}

// A render long enough to be cut into ranges gives the same bytes on one thread as on many.
TEST(Library, RendersOnAnyNumberOfThreadsAreTheSame)
{
    // These settings give a long and heavy render: 10 seconds at sampleRateIndex 2 are 441000
    // stereo frames, with noise, echo and FM all on.
    const Sound sound = newSound();
    for (const auto& [name, value] : std::vector<std::pair<const char*, int64_t>> {{"durationMs", 10000},
                                                                                   {"sampleRateIndex", 2},
                                                                                   {"mono", 0},
                                                                                   {"sampleFormat", 1},
                                                                                   {"noiseOn", 1},
                                                                                   {"noiseRate", 3},
                                                                                   {"echoOn", 1},
                                                                                   {"fmOn", 1}})
        ASSERT_EQ(kvt_sound_set(sound.get(), name, value), 0) << name << ": " << kvt_last_error();
    // The thread count is set by a call that takes no sound. The single-thread image is made first
    // and serves as the reference for the others.
    ASSERT_EQ(kvt_set_render_threads(1), 0);
    const std::vector<uint8_t> alone = renderOf(sound.get());
    // 0 is a valid count too, and as the last value it is the one left set when the test ends.
    for (int threads : {2, 8, 0}) {
        SCOPED_TRACE(threads);
        ASSERT_EQ(kvt_set_render_threads(threads), 0);
        EXPECT_EQ(renderOf(sound.get()), alone);
    }
}

// The tool's render of a run with these options (the audio file at -o), through its own job code.
std::vector<uint8_t> toolRun(const fs::path& folder, cli::RenderOptions options)
{
    const fs::path wavePath = folder / "run.wav";
    // The options are passed by value, so the path set here does not reach the caller's copy.
    options.outputPath = wavePath.string();
    std::ostringstream out, err;
    EXPECT_EQ(cli::runRenderJob(options, out, err), 0) << err.str();
    std::ifstream in(wavePath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Library, GenerateAndMutateAreTheToolsGenerateAndMutate)
{
    std::string pattern = (fs::temp_directory_path() / "kalvitone-library-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;

    // With 15 categories the last index is 14, and asking for 15 gives null.
    ASSERT_EQ(kvt_category_count(), 15u);
    EXPECT_STREQ(kvt_category_name(0), "pickup");
    EXPECT_STREQ(kvt_category_name(14), "random");
    EXPECT_NE(std::string(kvt_category_description(0)).size(), 0u);
    EXPECT_EQ(kvt_category_name(15), nullptr);

    struct Case {
        const char* category;
        uint64_t seed;
        // 0 is a valid percentage, so it cannot mean none. The "zap" case runs the mutate step at
        // 0% on both sides.
        int mutate; // percent, or -1 for none
    };
    const Case cases[] = {
        {"pickup", 42, -1}, {"explosion", 7, -1}, {"random", 3, -1}, {"laser", 9, 25}, {"zap", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + std::to_string(c.seed));
        const Sound sound = newSound();
        ASSERT_EQ(kvt_sound_generate(sound.get(), c.category, c.seed), 0) << kvt_last_error();
        cli::RenderOptions options;
        options.generate = c.category;
        options.seed = c.seed;
        if (c.mutate >= 0) {
            // The tool has a single seed option for both steps, so the library calls must generate
            // and mutate with the same seed to match it.
            ASSERT_EQ(kvt_sound_mutate(sound.get(), static_cast<unsigned>(c.mutate), c.seed), 0)
                << kvt_last_error();
            options.mutate = c.mutate;
        }
        EXPECT_EQ(renderOf(sound.get()), toolRun(folder, options));
    }

    // A seed gives the same sound again; another seed another sound.
    const Sound a = newSound(), b = newSound(), c = newSound();
    ASSERT_EQ(kvt_sound_generate(a.get(), "laser", 5), 0);
    ASSERT_EQ(kvt_sound_generate(b.get(), "laser", 5), 0);
    ASSERT_EQ(kvt_sound_generate(c.get(), "laser", 6), 0);
    EXPECT_EQ(documentOf(a.get()), documentOf(b.get()));
    // The documents are compared and not the renders, so a difference in any saved setting counts.
    EXPECT_NE(documentOf(a.get()), documentOf(c.get()));
    fs::remove_all(folder);
}

// Locks are the handle's: generate and mutate keep the locked parts, a copy has the same locks,
// loading a document leaves them, and an unlocked part varies again.
TEST(Library, LockedPartsStayThroughGenerateAndMutate)
{
    const Sound sound = newSound();
    // The locked duration is not the default 750, so a sound reset to defaults would fail as well.
    ASSERT_EQ(kvt_sound_set(sound.get(), "durationMs", 3000), 0);
    ASSERT_EQ(kvt_sound_lock(sound.get(), "durationMs", 1), 0);
    // "fm" is no field name but names a group, whose curve is checked in the document bytes below.
    ASSERT_EQ(kvt_sound_lock(sound.get(), "fm", 1), 0);
    EXPECT_EQ(kvt_sound_is_locked(sound.get(), "durationMs"), 1);
    EXPECT_EQ(kvt_sound_is_locked(sound.get(), "volume"), 0);
    const std::vector<uint8_t> before = documentOf(sound.get());
    ASSERT_EQ(kvt_sound_load(sound.get(), before.data(), before.size()), 0);
    EXPECT_EQ(kvt_sound_is_locked(sound.get(), "durationMs"), 1);
    const Sound copy(kvt_sound_copy(sound.get()));
    EXPECT_EQ(kvt_sound_is_locked(copy.get(), "fm"), 1);
    int64_t duration = 0;
    // Odd seeds generate "random" and even ones "laser", each followed by the widest mutation
    // allowed, so the locks have to hold through 40 changes.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        ASSERT_EQ(kvt_sound_generate(sound.get(), seed % 2 ? "random" : "laser", seed), 0);
        ASSERT_EQ(kvt_sound_mutate(sound.get(), 100, seed), 0);
        ASSERT_EQ(kvt_sound_get(sound.get(), "durationMs", &duration), 0);
        EXPECT_EQ(duration, 3000) << "seed " << seed;
        // The FM curve: the 264 bytes of its stream in the document, as they were.
        const std::vector<uint8_t> now = documentOf(sound.get());
        // 528 is 2 x 264 and 792 is 3 x 264, so this compares the third block of 264 bytes with
        // the one saved before the loop.
        EXPECT_TRUE(std::equal(now.begin() + 528, now.begin() + 792, before.begin() + 528))
            << "seed " << seed;
    }
    ASSERT_EQ(kvt_sound_lock(sound.get(), "durationMs", 0), 0);
    // The seed is fixed, so whether the unlocked duration moves away from 3000 does not change
    // from run to run.
    ASSERT_EQ(kvt_sound_mutate(sound.get(), 100, 99), 0);
    ASSERT_EQ(kvt_sound_get(sound.get(), "durationMs", &duration), 0);
    EXPECT_NE(duration, 3000);
}

TEST(Library, EachThreadHasItsOwnLastError)
{
    const Sound sound = newSound();
    // This failure comes before the thread starts, so its text would be seen there, or overwritten
    // from there, if threads shared one error.
    EXPECT_EQ(kvt_sound_set(sound.get(), "first", 1), -1);
    std::string other;
    std::thread([&] {
        EXPECT_STREQ(kvt_last_error(), ""); // nothing failed in this thread yet
        EXPECT_EQ(kvt_last_error_code(), KVT_OK);
        // Two different failures follow each other in this thread; the text saved below must be
        // that of the later one.
        EXPECT_EQ(kvt_sound_get(sound.get(), "volume", nullptr), -1);
        EXPECT_EQ(kvt_last_error_code(), KVT_ERROR_NULL_ARGUMENT);
        EXPECT_EQ(kvt_sound_set(sound.get(), "second", 1), -1);
        other = kvt_last_error();
    }).join();
    // The thread is joined, so its two failures are over, and this thread must still have its own
    // earlier error.
    EXPECT_NE(std::string(kvt_last_error()).find("'first'"), std::string::npos);
    EXPECT_EQ(kvt_last_error_code(), KVT_ERROR_UNKNOWN_NAME);
    EXPECT_NE(other.find("'second'"), std::string::npos);
}

TEST(Library, OutOfMemoryIsAnErrorAndNoCrash)
{
#if defined(KALVITONE_ADDRESS_SANITIZER)
    // The skip also keeps the checks at the end from failing, since they need some runs to render
    // and some to run short.
    GTEST_SKIP() << "AddressSanitizer reserves its shadow memory up front; an address-space limit "
                    "cannot model running out of memory there";
#endif
    // The longest, heaviest sound under shrinking address-space limits, each in a child process:
    // every run either renders the whole image or fails with "out of memory".
    enum Outcome { Rendered = 10, OutOfMemory = 11, OtherError = 12, WrongImage = 13 };
    int outOfMemory = 0, rendered = 0;
    // The room grows from 256 KiB in steps of 512 KiB, which makes 32 runs, the last with 16128
    // KiB. The image alone takes 1764044 bytes, so the first rooms are smaller than the result.
    for (size_t room = 256 * 1024; room <= 16 * 1024 * 1024; room += 512 * 1024) {
        SCOPED_TRACE("room " + std::to_string(room));
        // Buffered output is written before the fork, so the child holds no copy of it that could
        // appear twice.
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The sound is made and set up before the limit applies, so it is the render that runs
            // short. The results of the calls go unchecked here; a missing setting that alters the
            // length shows as WrongImage.
            kvt_sound* sound = kvt_sound_new();
            for (const char* name : {"noiseOn", "echoOn", "outputFilterOn", "sampleFormat"})
                kvt_sound_set(sound, name, 1);
            kvt_sound_set(sound, "mono", 0);
            kvt_sound_set(sound, "sampleRateIndex", 2);
            kvt_sound_set(sound, "durationMs", 10000);
            // The first number in statm is the size of the process's address space in pages.
            std::ifstream statm("/proc/self/statm");
            size_t pages = 0;
            statm >> pages;
            // The limit counts the whole address space, so the room is added to what is already in
            // use: 10000 pages of 4096 bytes and 262144 bytes of room give 41222144.
            const rlimit limit {pages * static_cast<size_t>(sysconf(_SC_PAGESIZE)) + room, RLIM_INFINITY};
            if (setrlimit(RLIMIT_AS, &limit) != 0)
                std::_Exit(1);
            void* wave = nullptr;
            size_t size = 0;
            // The child leaves through _Exit, so it runs no destructors or exit handlers of the
            // test program, and the exit status is all the parent learns. A full image is 44
            // header bytes and 441000 frames of 4 bytes.
            if (kvt_render(sound, &wave, &size) == 0)
                std::_Exit(size == 44 + 441000 * 4 ? Rendered : WrongImage);
            // The whole text has to match; a failure with other words counts as OtherError and
            // fails the test in the parent.
            std::_Exit(std::string(kvt_last_error()) == "out of memory" ? OutOfMemory : OtherError);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The exit status has a meaning only when the child ended by itself, so a death by signal
        // is ruled out before it is read.
        ASSERT_TRUE(WIFEXITED(status)) << "the render crashed (signal " << WTERMSIG(status) << ")";
        const int outcome = WEXITSTATUS(status);
        ASSERT_TRUE(outcome == Rendered || outcome == OutOfMemory) << "outcome " << outcome;
        (outcome == Rendered ? rendered : outOfMemory)++;
    }
    // Both outcomes must occur. Limits that were all too wide or all too tight would pass the loop
    // without testing the change from failing to rendering.
    EXPECT_GT(outOfMemory, 0) << "no run was short of memory: the test proves nothing";
    EXPECT_GT(rendered, 0) << "no run had room enough to render";
}

} // namespace
} // namespace kalvitone::testing
