// The starter sounds built into the library, which must be the starter folder's documents, and
// table files read into a curve as kalvitone-render's --wave, --envelope and --fm read them.

#include "kalvitone/kalvitone.h"
#include "tests/capi/SoundHandles.h"

#include "cli/RenderJob.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace kalvitone::testing {
namespace {

namespace fs = std::filesystem;

// Taken from the source tree named by the build, so the tests need that folder when they run.
const fs::path starterFolder = fs::path(KALVITONE_SOURCE_DIR) / "starter";

// A file that cannot be opened gives an empty vector and no failure of its own, so a missing file
// shows only in what the caller does with the bytes.
std::vector<uint8_t> bytesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(LibraryStarter, SoundsAreTheStarterFoldersDocumentsByName)
{
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(starterFolder / "sounds"))
        if (entry.path().extension() == ".kvt")
            files.push_back(entry.path().stem().string());
    // A directory is listed in no particular order. Sorting fixes the order the library's indexes
    // must follow: plain byte order of the names without extension.
    std::sort(files.begin(), files.end());
    // ASSERT, because the loop below uses one index for both lists.
    ASSERT_EQ(kvt_starter_sound_count(), files.size());

    for (size_t k = 0; k < files.size(); ++k) {
        SCOPED_TRACE(files[k]);
        ASSERT_STREQ(kvt_starter_sound_name(k), files[k].c_str());
        // Two separate sounds, one loaded by name and one from the file's bytes. Comparing what
        // both save puts them through the same load and save code, so the file itself need not
        // match a saved document byte for byte.
        kvt_sound* fromName = kvt_sound_new();
        kvt_sound* fromFile = kvt_sound_new();
        ASSERT_EQ(kvt_sound_load_starter(fromName, files[k].c_str()), 0) << kvt_last_error();
        const std::vector<uint8_t> file = bytesOf(starterFolder / "sounds" / (files[k] + ".kvt"));
        ASSERT_EQ(kvt_sound_load(fromFile, file.data(), file.size()), 0) << kvt_last_error();
        EXPECT_EQ(documentOf(fromName), documentOf(fromFile));
        kvt_sound_free(fromName);
        kvt_sound_free(fromFile);
    }

    // The manifest's category and description come along (its line for coin-bright).
    const auto coin = std::find(files.begin(), files.end(), "coin-bright");
    ASSERT_NE(coin, files.end());
    // The position in the sorted files is also the library's index, since the loop above has
    // asserted that the names agree at each index.
    const size_t index = size_t(coin - files.begin());
    EXPECT_STREQ(kvt_starter_sound_category(index), "pickup");
    EXPECT_STREQ(kvt_starter_sound_description(index),
                 "A bright coin: two quick notes a fourth apart, rising.");
}

TEST(LibraryStarter, UnknownNamesAndIndexesChangeNothing)
{
    kvt_sound* sound = kvt_sound_new();
    // A duration other than the default, so that a failed load which reset the sound would show in
    // the document.
    ASSERT_EQ(kvt_sound_set(sound, "durationMs", 1230), 0);
    const std::vector<uint8_t> before = documentOf(sound);
    // Near misses of a real name: its beginning, other capitals, the file name with its extension,
    // and nothing at all. Only the exact name may match, and the message must quote what was asked
    // for.
    for (const char* name : {"coin", "Coin-Bright", "coin-bright.kvt", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(kvt_sound_load_starter(sound, name), -1);
        EXPECT_EQ(kvt_last_error_code(), KVT_ERROR_UNKNOWN_NAME);
        EXPECT_NE(std::string(kvt_last_error()).find(std::string("'") + name + "'"), std::string::npos);
    }
    // Null is an error of its own kind, unlike the empty name above, which is merely unknown.
    EXPECT_EQ(kvt_sound_load_starter(sound, nullptr), -1);
    EXPECT_EQ(kvt_last_error_code(), KVT_ERROR_NULL_ARGUMENT);
    EXPECT_EQ(documentOf(sound), before);

    // One past the last valid index.
    const size_t count = kvt_starter_sound_count();
    EXPECT_EQ(kvt_starter_sound_name(count), nullptr);
    EXPECT_EQ(kvt_last_error_code(), KVT_ERROR_OUT_OF_RANGE);
    EXPECT_EQ(kvt_starter_sound_category(count), nullptr);
    EXPECT_EQ(kvt_starter_sound_description(count), nullptr);
    kvt_sound_free(sound);
}

// The tool's render of the default sound with one table option, through its own job code.
std::vector<uint8_t> toolRenderWithTable(const fs::path& folder, int curve, const fs::path& table)
{
    // The conditional below yields the member itself, not a copy, so the assignment sets just the
    // option that belongs to the curve; the other two keep their defaults.
    cli::RenderOptions options;
    (curve == KVT_CURVE_WAVE       ? options.waveTableFile
     : curve == KVT_CURVE_ENVELOPE ? options.envelopeTableFile
                                   : options.fmTableFile) = table.string();
    options.outputPath = (folder / "run.wav").string();
    std::ostringstream out, err;
    EXPECT_EQ(cli::runRenderJob(options, out, err), 0) << err.str();
    // Read back at once, as each call writes the same run.wav again.
    return bytesOf(folder / "run.wav");
}

TEST(LibraryStarter, TableFilesLoadAsTheToolLoadsThem)
{
    // mkdtemp writes the name it chose over the X's, so it needs a writable string, and folder can
    // be made from the pattern only afterwards.
    std::string pattern = (fs::temp_directory_path() / "kalvitone-library-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;

    // A signed and a unipolar table into each curve (points of the other kind are converted),
    // and a sound document, whose first curve stream the tool takes as the table.
    const fs::path tables[] = {starterFolder / "curves" / "organ.tbl",
                               starterFolder / "curves" / "decay-fast.tbl",
                               starterFolder / "sounds" / "coin-bright.kvt"};
    for (const fs::path& table : tables) {
        for (int curve : {KVT_CURVE_WAVE, KVT_CURVE_ENVELOPE, KVT_CURVE_FM}) {
            SCOPED_TRACE(table.filename().string() + " into curve " + std::to_string(curve));
            kvt_sound* sound = kvt_sound_new();
            const std::vector<uint8_t> bytes = bytesOf(table);
            ASSERT_EQ(kvt_sound_load_table(sound, curve, bytes.data(), bytes.size()), 0) << kvt_last_error();
            // Whole images are compared, so the library's table loading, including the conversion
            // between signed and unipolar points, must lead to the same sound as the tool's.
            EXPECT_EQ(renderOf(sound), toolRenderWithTable(folder, curve, table));
            kvt_sound_free(sound);
        }
    }
    fs::remove_all(folder);
}

TEST(LibraryStarter, WrongTableFilesAreRefusedAndChangeNothing)
{
    const std::vector<uint8_t> good = bytesOf(starterFolder / "curves" / "organ.tbl");
    // Guards the edits below: byte 1 and the first 263 bytes must exist. With 264 as the smallest
    // size of a table, the cut copy is short by a single byte.
    ASSERT_GE(good.size(), 264u);
    std::vector<uint8_t> wrongMagic = good;
    // Flipping all the bits changes the byte whatever its value is.
    wrongMagic[1] ^= 0xFF;
    const std::vector<uint8_t> cutShort(good.begin(), good.begin() + 263);

    // Each case has one thing wrong, either the bytes or the curve number, so the expected code
    // can come from one cause only.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int curve;
        int code;
    };
    const Case cases[] = {
        {"wrong magic", wrongMagic, KVT_CURVE_WAVE, KVT_ERROR_NOT_A_TABLE},
        {"cut short", cutShort, KVT_CURVE_ENVELOPE, KVT_ERROR_NOT_A_TABLE},
        {"empty", {}, KVT_CURVE_FM, KVT_ERROR_NOT_A_TABLE},
        {"no such curve", good, 3, KVT_ERROR_OUT_OF_RANGE},
        {"negative curve", good, -1, KVT_ERROR_OUT_OF_RANGE},
    };
    kvt_sound* sound = kvt_sound_new();
    const std::vector<uint8_t> before = documentOf(sound);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kvt_sound_load_table(sound, c.curve, c.bytes.data(), c.bytes.size()), -1);
        EXPECT_EQ(kvt_last_error_code(), c.code) << kvt_last_error();
        // Checked inside the loop, so the trace names the case that changed the sound.
        EXPECT_EQ(documentOf(sound), before);
    }
    // Null with a size of 264 is a null argument, whereas the empty case above, whose data() may
    // be null too but whose size is 0, must be reported as not a table.
    EXPECT_EQ(kvt_sound_load_table(sound, KVT_CURVE_WAVE, nullptr, 264), -1);
    EXPECT_EQ(kvt_last_error_code(), KVT_ERROR_NULL_ARGUMENT);
    kvt_sound_free(sound);
}

} // namespace
} // namespace kalvitone::testing
