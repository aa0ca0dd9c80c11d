// The list of sounds made in the window: newest first, what is kept (the newest entries and
// every starred one), the kept file read back after a restart, and a damaged file set aside.

#include "ui/SoundList.h"

#include "files/FileIo.h"
#include "model/SoundDocument.h"
#include "tests/support/TestWaves.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalvitone;

namespace {

// The default sound at another volume, as its document holds it (what the list keeps).
SoundParameters setWithVolume(int32_t volume)
{
    // The set makes a round trip through its document, so a comparison with an entry of the list
    // is between two sets that both went through the same form. The reader starts from defaults,
    // which gives every field a definite value before the document is read into it.
    SoundParameters set;
    set.resetToDefaults();
    set.volume = volume;
    SoundParameters kept;
    kept.resetToDefaults();
    readDocument(writeDocument(set), kept);
    return kept;
}

// Each test gets its own temporary folder, so no kept file passes from one test to the next. The
// path from file() lies two folders down, and nothing in the fixture creates them: a test that
// only adds sounds relies on the list to make them.
class SoundListTest : public ::testing::Test {
protected:
    QString file() const { return folder.filePath(QStringLiteral("data/kalvitone/sounds.json")); }
    QTemporaryDir folder;
};

TEST_F(SoundListTest, EntriesAreKeptAcrossARestart)
{
    {
        SoundList list(file());
        EXPECT_TRUE(list.load().isEmpty()); // no file yet
        list.add(setWithVolume(1), QStringLiteral("laser-1"));
        // The id is kept because positions shift: this entry is first now and second once "boom"
        // is added in front of it.
        const uint64_t second = list.add(setWithVolume(2), QStringLiteral("coin-2"));
        list.add(setWithVolume(3), QStringLiteral("boom"));
        // Four 8-bit mono samples: the midpoint 128, the top 255, the bottom 0 and the midpoint
        // again.
        const auto image =
            kalvitone::testing::waveImage(kalvitone::testing::WaveFormat {11025, 1, 8}, {128, 255, 0, 128});
        // The render finds its entry by the set, not by position: volume 2 is "coin-2", so that
        // entry gets an outline and "laser-1" stays without one.
        list.noteRender(setWithVolume(2), image);
        EXPECT_TRUE(list.setStarred(second, true));
        EXPECT_TRUE(list.rename(second, QStringLiteral("  coin, kept ")));
        EXPECT_FALSE(list.rename(second, QStringLiteral("   "))); // no empty names
        // The front entry is "boom", added last. Its removal leaves the coin at index 0 and the
        // laser at index 1, the order checked after the restart.
        EXPECT_TRUE(list.remove(list.entries().front().id));
        EXPECT_FALSE(list.remove(9999));
        EXPECT_TRUE(list.writeProblem().isEmpty());
    }
    // The first list is gone by now, so whatever this one holds came from the file.
    SoundList again(file());
    EXPECT_TRUE(again.load().isEmpty());
    ASSERT_EQ(again.entries().size(), 2u);
    const SoundListEntry& coin = again.entries()[0];
    EXPECT_EQ(coin.name, QStringLiteral("coin, kept"));
    EXPECT_TRUE(coin.starred);
    EXPECT_TRUE(coin.set == setWithVolume(2));
    // The outline has its fixed number of columns although the wave had only four samples. The
    // first sample, 128, is silence, so the first column's low is near 0.
    ASSERT_EQ(coin.outline.size(), size_t(SoundList::OutlineColumns));
    EXPECT_NEAR(coin.outline.front().low, 0.0f, 0.01f);
    EXPECT_EQ(again.entries()[1].name, QStringLiteral("laser-1"));
    EXPECT_TRUE(again.entries()[1].outline.empty());
}

TEST_F(SoundListTest, TheNewestAndEveryStarredEntryAreKept)
{
    SoundList list(file());
    // In all KeptEntries + 2 sounds are added. One is starred, which leaves KeptEntries + 1
    // unstarred ones, a single entry over the limit.
    const uint64_t first = list.add(setWithVolume(0), QStringLiteral("starred"));
    list.setStarred(first, true);
    list.add(setWithVolume(1), QStringLiteral("oldest unstarred"));
    for (size_t i = 0; i < SoundList::KeptEntries; ++i)
        list.add(setWithVolume(int32_t(i + 2)), QStringLiteral("s%1").arg(i));
    // The starred one stays beyond the limit; the oldest unstarred one went.
    ASSERT_EQ(list.entries().size(), SoundList::KeptEntries + 1);
    // Newest first puts the last "s" entry at index 0 and "s0" at KeptEntries - 1. The starred
    // sound was added before all of them and so comes last, at index KeptEntries.
    EXPECT_EQ(list.entries().back().name, QStringLiteral("starred"));
    EXPECT_EQ(list.entries()[SoundList::KeptEntries - 1].name, QStringLiteral("s0"));
    SoundList again(file());
    again.load();
    EXPECT_EQ(again.entries().size(), SoundList::KeptEntries + 1);
}

TEST_F(SoundListTest, ADamagedFileIsSetAsideAndReported)
{
    // Three depths of damage: text that ends inside an array, sound JSON with a version other than
    // 1, and a readable list whose one document is not a sound.
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"not JSON", "{\"kalvitone-sounds\": 1, \"sounds\": ["},
        {"another version", "{\"kalvitone-sounds\": 7, \"sounds\": []}"},
        {"a damaged document",
         "{\"kalvitone-sounds\": 1, \"sounds\": [{\"name\": \"x\", \"document\": \"AAAA\"}]}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir().mkpath(QFileInfo(file()).absolutePath());
        ASSERT_TRUE(writeFileAtomically(file().toStdString(),
                                        std::vector<uint8_t>(c.content.begin(), c.content.end()))
                        .ok);
        SoundList list(file());
        const QString problem = list.load();
        EXPECT_TRUE(problem.contains(QStringLiteral("could not be read"))) << problem.toStdString();
        EXPECT_TRUE(problem.contains(QStringLiteral("set aside as"))) << problem.toStdString();
        EXPECT_TRUE(list.entries().empty());
        // From the second case on, a ".damaged" file is already there from the case before.
        // Comparing its content with this case's text shows that the newer damaged file took its
        // place.
        const FileReadResult aside =
            readFileStart((file() + QStringLiteral(".damaged")).toStdString(), 1 << 20);
        ASSERT_TRUE(aside.ok);
        EXPECT_EQ(std::string(aside.bytes.begin(), aside.bytes.end()), c.content);
    }
}

TEST_F(SoundListTest, AFileThatCannotBeWrittenIsReportedOnce)
{
    // The folder of the kept file is a file: every write fails, and the first failure is told.
    ASSERT_TRUE(writeFileAtomically(folder.filePath(QStringLiteral("blocked")).toStdString(), {1}).ok);
    SoundList list(folder.filePath(QStringLiteral("blocked/sounds.json")));
    int reports = 0;
    QObject::connect(&list, &SoundList::writeFailed, [&reports](const QString&) { ++reports; });
    list.add(setWithVolume(1), QStringLiteral("a"));
    list.add(setWithVolume(2), QStringLiteral("b"));
    // The second add fails to write as well but sends no second signal, while writeProblem() goes
    // on telling of the trouble.
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(list.writeProblem().isEmpty());
    EXPECT_EQ(list.entries().size(), 2u); // still held
}

} // namespace
