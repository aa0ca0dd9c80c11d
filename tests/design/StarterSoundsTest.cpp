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

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace kalvitone::design {
namespace {

const std::filesystem::path sourceDir = KALVITONE_SOURCE_DIR;
const std::filesystem::path libraryDir = sourceDir / "starter";

TEST(Library, EverySoundLoadsAndIsWhatItsCategorySays)
{
    const std::vector<StarterEntry> sounds = starterSounds(libraryDir);
    ASSERT_FALSE(sounds.empty());
    std::set<std::string> categoriesSeen;
    for (const StarterEntry& sound : sounds) {
        SCOPED_TRACE(sound.name);
        const FileReadResult file = readFileStart(sound.path.string(), DocumentSize + 1);
        ASSERT_TRUE(file.ok) << file.problem;
        EXPECT_EQ(file.bytes.size(), DocumentSize);
        SoundParameters p = controlDefaults();
        ASSERT_TRUE(readDocument(file.bytes, p).ok);
        EXPECT_TRUE(holdsControlValues(p));
        EXPECT_EQ(writeDocument(p), file.bytes);

        ASSERT_NE(findCategory(sound.kind), nullptr) << "category '" << sound.kind << "'";
        EXPECT_FALSE(sound.description.empty());
        categoriesSeen.insert(sound.kind);
        const SoundMeasures m = measureSound(p);
        EXPECT_TRUE(m.audible);
        EXPECT_FALSE(p.boostOn);
        EXPECT_TRUE(traitOf(sound.kind)->holds(p, m)) << traitOf(sound.kind)->trait;
    }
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
        CurveTable* table = nullptr;
        if (curve.kind == "wave") {
            table = &p.waveTable;
        } else if (curve.kind == "envelope") {
            table = &p.envelopeTable;
            p.envelopeOn = 1;
        } else if (curve.kind == "fm") {
            table = &p.fmTable;
            p.fmOn = 1;
            p.fmLogOn = 0;
        }
        ASSERT_NE(table, nullptr) << "table '" << curve.kind << "'";
        // Stored in its own table's kind, so loading converts nothing.
        ByteReader reader {file.bytes};
        const CurveTable before = *table;
        ASSERT_TRUE(table->readStream(reader));
        EXPECT_EQ(file.bytes[4], table->unipolar) << "unipolar flag";
        EXPECT_NE(*table, before);
        EXPECT_TRUE(holdsControlValues(p));
        EXPECT_TRUE(measureSound(p).audible);
    }
}

TEST(Library, TheDocsPictureListsEverySound)
{
    std::ifstream in(sourceDir / "docs" / "sounds.md");
    std::stringstream text;
    text << in.rdbuf();
    for (const StarterEntry& sound : starterSounds(libraryDir)) {
        EXPECT_NE(text.str().find("| " + sound.name + " | " + sound.kind + " |"), std::string::npos)
            << sound.name << ": run scripts/make-sound-docs";
        EXPECT_TRUE(std::filesystem::exists(sourceDir / "docs" / "sounds" / (sound.name + ".png")))
            << sound.name;
    }
}

TEST(Library, DataFolderIsFoundBesideTheProgramOrWhereItWasInstalled)
{
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "kalvitone-library-test";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "bin");
    EXPECT_EQ(findDataDirectory(root / "bin" / "tool", "/configured"), "/configured");
    std::filesystem::create_directories(root / "share" / "kalvitone" / "sounds");
    EXPECT_EQ(findDataDirectory(root / "bin" / "tool", "/configured"), root / "share" / "kalvitone");
    std::filesystem::remove_all(root);
}

TEST(Library, SoundsAreFoundByNameOnly)
{
    ASSERT_FALSE(starterSounds(libraryDir).empty());
    const StarterEntry first = starterSounds(libraryDir).front();
    const std::optional<StarterEntry> found = findStarterSound(libraryDir, first.name);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->path, first.path);
    EXPECT_FALSE(findStarterSound(libraryDir, first.name + ".kvt"));
    EXPECT_FALSE(findStarterSound(libraryDir, "no-such-sound"));
    EXPECT_TRUE(starterSounds(libraryDir / "missing").empty());
}

} // namespace
} // namespace kalvitone::design
