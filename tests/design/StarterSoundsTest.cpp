// The starter library: every sound loads, holds values the controls produce, renders and is
// what its category says; every curve loads as the table it is drawn for and renders there;
// every category has sounds; the picture of the library in the docs lists every sound.

#include "design/StarterSounds.h"
#include "CategoryTraits.h"
#include "design/Categories.h"
#include "design/ControlValues.h"
#include "design/SoundMeasures.h"
#include "files/FileIo.h"
#include "model/SoundDocument.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace kalvitone::design {
namespace {

// Both paths are built during static initialization, in the order they are written here.
// libraryDir is made from sourceDir, so it has to stay below it.
const std::filesystem::path sourceDir = KALVITONE_SOURCE_DIR;
const std::filesystem::path libraryDir = sourceDir / "starter";

// Each entry goes from file bytes to parameters to measures, and its kind is noted on the way. A
// failed ASSERT ends the whole test at that sound, while a failed EXPECT lets the remaining checks
// and sounds run.
TEST(Library, EverySoundLoadsAndIsWhatItsCategorySays)
{
    const std::vector<StarterEntry> sounds = starterSounds(libraryDir);
    ASSERT_FALSE(sounds.empty());
    std::set<std::string> categoriesSeen;
    for (const StarterEntry& sound : sounds) {
        SCOPED_TRACE(sound.name);
        // The limit is one byte above the document size so that an overlong file shows up in the
        // size check below. A limit of exactly DocumentSize would make it look right.
        const FileReadResult file = readFileStart(sound.path.string(), DocumentSize + 1);
        ASSERT_TRUE(file.ok) << file.problem;
        EXPECT_EQ(file.bytes.size(), DocumentSize);
        SoundParameters p = controlDefaults();
        ASSERT_TRUE(readDocument(file.bytes, p).ok);
        EXPECT_TRUE(holdsControlValues(p));
        // Writing the parameters back must give the same bytes, so a file whose content the reader
        // alters or drops fails here even though it loads.
        EXPECT_EQ(writeDocument(p), file.bytes);

        // An unknown kind has to stop the test here, because the trait looked up for it is
        // dereferenced at the end of the loop.
        ASSERT_NE(findCategory(sound.kind), nullptr) << "category '" << sound.kind << "'";
        EXPECT_FALSE(sound.description.empty());
        categoriesSeen.insert(sound.kind);
        const SoundMeasures m = measureSound(p);
        EXPECT_TRUE(m.audible);
        EXPECT_FALSE(p.boostOn);
        EXPECT_TRUE(traitOf(sound.kind)->holds(p, m)) << traitOf(sound.kind)->trait;
    }
    // The loop above proves that each sound has a known category; this one proves the reverse,
    // that no category is left without a sound.
    for (const Category& category : categories())
        EXPECT_TRUE(categoriesSeen.count(std::string(category.name))) << category.name << " has no sound";
}

TEST(Library, EveryCurveLoadsIntoItsTableAndRendersThere)
{
    const std::vector<StarterEntry> curves = starterCurves(libraryDir);
    ASSERT_FALSE(curves.empty());
    for (const StarterEntry& curve : curves) {
        SCOPED_TRACE(curve.name);
        const FileReadResult file = readFileStart(curve.path.string(), CurveStreamSize + 1);
        ASSERT_TRUE(file.ok) << file.problem;
        EXPECT_EQ(file.bytes.size(), CurveStreamSize);
        EXPECT_EQ(curveStreamProblem(file.bytes, 0), std::nullopt);
        EXPECT_FALSE(curve.description.empty());

        SoundParameters p = controlDefaults();
        // Points into p, so reading the stream through it changes the very parameters that are
        // checked and measured afterwards. It stays null for a kind none of the branches knows,
        // which the assertion after them catches.
        CurveTable* table = nullptr;
        if (curve.kind == "wave") {
            table = &p.waveTable;
        } else if (curve.kind == "envelope") {
            table = &p.envelopeTable;
            // Switched on together with its table, so that the sound measured below is one with
            // the envelope in use.
            p.envelopeOn = 1;
        } else if (curve.kind == "fm") {
            table = &p.fmTable;
            p.fmOn = 1;
            p.fmLogOn = 0;
        }
        ASSERT_NE(table, nullptr) << "table '" << curve.kind << "'";
        // Stored in its own table's kind, so loading converts nothing.
        ByteReader reader {file.bytes};
        // A copy of the default table. Comparing with it shows that the stream really replaced the
        // values, and it also means that a library curve equal to the default fails.
        const CurveTable before = *table;
        ASSERT_TRUE(table->readStream(reader));
        EXPECT_EQ(file.bytes[4], table->unipolar) << "unipolar flag";
        EXPECT_NE(*table, before);
        EXPECT_TRUE(holdsControlValues(p));
        EXPECT_TRUE(measureSound(p).audible);
    }
}

// The check runs one way only: a row or picture left over from a removed sound goes unnoticed. If
// sounds.md cannot be opened the text stays empty, and the row check fails for each sound.
TEST(Library, TheDocsPictureListsEverySound)
{
    std::ifstream in(sourceDir / "docs" / "sounds.md");
    std::stringstream text;
    text << in.rdbuf();
    for (const StarterEntry& sound : starterSounds(libraryDir)) {
        // Name and kind must stand in neighbouring cells with single spaces, so moving a sound to
        // another category also makes its row out of date.
        EXPECT_NE(text.str().find("| " + sound.name + " | " + sound.kind + " |"), std::string::npos)
            << sound.name << ": run scripts/make-sound-docs";
        EXPECT_TRUE(std::filesystem::exists(sourceDir / "docs" / "sounds" / (sound.name + ".png")))
            << sound.name;
    }
}

TEST(Library, DataFolderIsFoundBesideTheProgramOrWhereItWasInstalled)
{
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "kalvitone-library-test";
    // Clears what an interrupted run may have left. A leftover share folder would make the first
    // lookup below find it instead of the configured path.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "bin");
    // With only bin present the configured path is returned. Once share/kalvitone/sounds exists
    // next to bin, that share/kalvitone folder wins. The program file itself is never created, so
    // only its path matters.
    EXPECT_EQ(findDataDirectory(root / "bin" / "tool", "/configured"), "/configured");
    std::filesystem::create_directories(root / "share" / "kalvitone" / "sounds");
    EXPECT_EQ(findDataDirectory(root / "bin" / "tool", "/configured"), root / "share" / "kalvitone");
    std::filesystem::remove_all(root);
}

TEST(Library, SoundsAreFoundByNameOnly)
{
    ASSERT_FALSE(starterSounds(libraryDir).empty());
    // Taken as a copy because the list is a temporary that is gone after this statement. The
    // assertion above keeps front() from being called on an empty list.
    const StarterEntry first = starterSounds(libraryDir).front();
    const std::optional<StarterEntry> found = findStarterSound(libraryDir, first.name);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->path, first.path);
    EXPECT_FALSE(findStarterSound(libraryDir, first.name + ".kvt"));
    EXPECT_FALSE(findStarterSound(libraryDir, "no-such-sound"));
    EXPECT_TRUE(starterSounds(libraryDir / "missing").empty());
}

// Sets an environment variable (unsets it for nullptr) for the holder's lifetime.
class ScopedVariable {
public:
    // The old value is copied into a string before the variable is changed, since the pointer from
    // getenv may not survive setenv. The name is kept only as a pointer and must outlive the
    // holder, as a literal does.
    ScopedVariable(const char* name, const char* value) : name_(name)
    {
        if (const char* before = std::getenv(name))
            before_ = before;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty optional means the variable did not exist, so it is removed again; one that was set
    // to an empty string gets that empty string back.
    ~ScopedVariable() { before_ ? setenv(name_, before_->c_str(), 1) : unsetenv(name_); }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> before_;
};

TEST(Library, TheUsersSoundsComeFirstThenTheSharedFoldersThenTheStarterLibrary)
{
    namespace fs = std::filesystem;
    const testing::TempFolder root("user-sounds");
    const fs::path home = root.path() / "home", shared = root.path() / "shared";
    struct Case {
        const char* name;
        std::string dataHome; // empty: unset
        std::string dataDirs; // empty: unset
        std::vector<fs::path> expected;
    };
    // The expected folder is made absolute and freed of dot segments, because the lists are
    // compared path by path and another spelling of the same folder would not match.
    const fs::path starter = (fs::absolute(libraryDir) / "sounds").lexically_normal();
    // In the first case the shared folders are listed as shared, relative, shared: the relative
    // entry is dropped and the repeat counts once. In the last case a relative data home adds no
    // folder at all, not even the default one under HOME.
    const Case cases[] = {
        {"both set",
         (root.path() / "data").string(),
         shared.string() + ":relative:" + shared.string(),
         {root.path() / "data/kalvitone/sounds", shared / "kalvitone/sounds", starter}},
        {"the defaults",
         "",
         "",
         {home / ".local/share/kalvitone/sounds", "/usr/local/share/kalvitone/sounds",
          "/usr/share/kalvitone/sounds", starter}},
        {"a relative home is ignored", "relative", shared.string(), {shared / "kalvitone/sounds", starter}},
    };
    // Lives to the end of the test, so the user's folder in the second half also lies under the
    // temporary home.
    const ScopedVariable user("HOME", home.c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These two are restored at the end of each pass, so no case sees the variables of the one
        // before.
        const ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome.empty() ? nullptr : c.dataHome.c_str());
        const ScopedVariable dataDirs("XDG_DATA_DIRS", c.dataDirs.empty() ? nullptr : c.dataDirs.c_str());
        EXPECT_EQ(soundFolders(libraryDir), c.expected);
    }

    // A user's sound of a starter sound's name takes its place; the others join the starter ones.
    const std::string clash = starterSounds(libraryDir).front().name;
    const fs::path mine = home / ".local/share/kalvitone/sounds";
    fs::create_directories(mine);
    // The content is no valid sound document, yet both files are expected in the list: listing
    // goes by the file, not by whether it would load.
    for (const std::string& name : {clash, std::string("my-own")})
        std::ofstream(mine / (name + ".kvt")) << "document";
    std::ofstream(mine / "notes.txt") << "not a sound";
    const ScopedVariable dataHome("XDG_DATA_HOME", nullptr);
    const ScopedVariable dataDirs("XDG_DATA_DIRS", shared.c_str());
    const std::vector<StarterEntry> sounds = librarySounds(libraryDir);
    // Two user sounds are added and one of them replaces a starter sound, so the total grows by
    // one. notes.txt does not count.
    EXPECT_EQ(sounds.size(), starterSounds(libraryDir).size() + 1);
    // The order is by name across the merged list, not folder by folder.
    EXPECT_TRUE(std::is_sorted(sounds.begin(), sounds.end(),
                               [](const StarterEntry& a, const StarterEntry& b) { return a.name < b.name; }));
    EXPECT_EQ(findLibrarySound(libraryDir, clash)->path, mine / (clash + ".kvt"));
    EXPECT_EQ(findLibrarySound(libraryDir, "my-own")->path, mine / "my-own.kvt");
    EXPECT_FALSE(findLibrarySound(libraryDir, "notes"));
}

} // namespace
} // namespace kalvitone::design
