// Whole-file reading and the atomic write, on real files in a fresh temporary folder.

#include "model/FileIo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/resource.h>

namespace kalvitone {
namespace {

namespace fs = std::filesystem;

// Gives each test its own empty folder and removes it afterwards. TearDown also runs when an
// ASSERT ends a test early, so failed tests do not leave files behind.
class FileIoTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::random_device random;
        // The random suffix keeps test processes running at the same time out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("kalvitone-fileio-" + std::to_string(random()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string pathOf(const std::string& name) const { return (folder / name).string(); }

    void put(const std::string& name, const std::string& content) const
    {
        // The stream is a temporary, so the file is flushed and closed when this statement ends
        // and the code under test sees the full content.
        std::ofstream(folder / name, std::ios::binary) << content;
    }

    std::string contentOf(const std::string& name) const
    {
        // A file that cannot be opened reads as an empty string here, so a missing file has to be
        // noticed through names() or another check.
        std::ifstream in(folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Every name in the folder, so a temporary file left behind shows.
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            result.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order; sorting lets tests compare against a plain list.
        std::sort(result.begin(), result.end());
        return result;
    }

    fs::path folder;
};

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

TEST_F(FileIoTest, WritesNewAndReplacesLongerFiles)
{
    FileWriteResult result = writeFileAtomically(pathOf("boom.kvt"), bytesOf("new"));
    ASSERT_TRUE(result.ok) << result.problem;
    EXPECT_EQ(contentOf("boom.kvt"), "new");

    // The old file is far longer than the new content, so writing over it without cutting it off
    // would leave a tail of x.
    put("long.kvt", std::string(5000, 'x'));
    result = writeFileAtomically(pathOf("long.kvt"), bytesOf("short"));
    ASSERT_TRUE(result.ok) << result.problem;
    EXPECT_EQ(contentOf("long.kvt"), "short");

    result = writeFileAtomically(pathOf("empty.kvt"), {});
    ASSERT_TRUE(result.ok) << result.problem;
    EXPECT_EQ(fs::file_size(folder / "empty.kvt"), 0u);

    EXPECT_EQ(names(), (std::vector<std::string> {"boom.kvt", "empty.kvt", "long.kvt"}));
}

// A file that is replaced by a newly made one would take on the new one's mode, so the old bits
// must be carried over. 0640 is used because it differs from the 0644 a new file gets under the
// common umask 022.
TEST_F(FileIoTest, ReplacedFileKeepsItsPermissionBits)
{
    put("kept.kvt", "old");
    const fs::perms bits = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(folder / "kept.kvt", bits);
    ASSERT_TRUE(writeFileAtomically(pathOf("kept.kvt"), bytesOf("new")).ok);
    EXPECT_EQ(fs::status(folder / "kept.kvt").permissions() & fs::perms::mask, bits);
}

TEST_F(FileIoTest, LinkIsFollowedAndStays)
{
    put("real.kvt", "old");
    // The link's target is relative and resolves against the folder the link is in. Renaming a new
    // file onto the link's own path would replace the link and leave real.kvt old.
    fs::create_symlink("real.kvt", folder / "link.kvt");
    ASSERT_TRUE(writeFileAtomically(pathOf("link.kvt"), bytesOf("new")).ok);
    EXPECT_TRUE(fs::is_symlink(folder / "link.kvt"));
    EXPECT_EQ(contentOf("real.kvt"), "new");
    EXPECT_EQ(names(), (std::vector<std::string> {"link.kvt", "real.kvt"}));
}

TEST_F(FileIoTest, FailuresSayWhyAndLeaveNothingBehind)
{
    fs::create_directory(folder / "sub.kvt");
    // A file inside the folder lets the end of the test show that the refused write did not empty
    // or replace it.
    put("sub.kvt/inside", "keep");
    struct Case {
        const char* name;
        std::string path;
        const char* problem;
    };
    const Case cases[] = {
        {"missing folder", pathOf("nowhere/boom.kvt"), "No such file or directory"},
        {"target is a folder", pathOf("sub.kvt"), "Is a directory"},
        {"folder is a file", pathOf("plain/boom.kvt"), "Not a directory"},
    };
    put("plain", "file");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileWriteResult result = writeFileAtomically(c.path, bytesOf("data"));
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.problem, c.problem);
    }
    EXPECT_EQ(names(), (std::vector<std::string> {"plain", "sub.kvt"}));
    EXPECT_EQ(contentOf("sub.kvt/inside"), "keep");
}

// A file size limit makes the write itself fail part way, as a full disk would.
TEST_F(FileIoTest, FailedWriteLeavesTheOldFileIntact)
{
    put("old.kvt", "old contents");
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    // Lowering just the soft limit lets the process raise it again without privileges. The write
    // of 100000 bytes then crosses 1000.
    limited.rlim_cur = 1000;
    // Crossing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error instead, so this must come before the limit is set.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const FileWriteResult result = writeFileAtomically(pathOf("old.kvt"), std::vector<uint8_t>(100000, 7));
    // The limit holds for the whole process, so it is lifted before any check can write output,
    // and before the signal gets its old handler back.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.problem, "File too large");
    EXPECT_EQ(contentOf("old.kvt"), "old contents");
    EXPECT_EQ(names(), (std::vector<std::string> {"old.kvt"}));
}

TEST_F(FileIoTest, ReadsTheStartOfAFile)
{
    put("doc.kvt", std::string(2000, 'a'));
    FileReadResult read = readFileStart(pathOf("doc.kvt"), 1100);
    ASSERT_TRUE(read.ok) << read.problem;
    EXPECT_EQ(read.bytes.size(), 1100u);

    read = readFileStart(pathOf("doc.kvt"), SIZE_MAX); // a generous limit allocates only what is there
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.bytes.size(), 2000u);

    // An empty file is a success with no bytes, which callers can tell from a missing file by ok.
    put("empty", "");
    read = readFileStart(pathOf("empty"), 1100);
    ASSERT_TRUE(read.ok);
    EXPECT_TRUE(read.bytes.empty());

    read = readFileStart(pathOf("missing"), 1100);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.problem, "No such file or directory");

    // Linux lets a folder be opened for reading and fails at the read itself, so a successful open
    // is not enough to report success.
    read = readFileStart(folder.string(), 1100);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.problem, "Is a directory");
}

TEST_F(FileIoTest, ExistenceAndWritability)
{
    put("there.kvt", "x");
    fs::create_directory(folder / "dir");
    EXPECT_TRUE(existingFileIsWritable(pathOf("there.kvt")));
    EXPECT_EQ(contentOf("there.kvt"), "x"); // the test opened it without truncating
    EXPECT_FALSE(existingFileIsWritable(pathOf("missing.kvt")));
    EXPECT_FALSE(existingFileIsWritable(pathOf("dir")));
    // Asked after the writability test on the same name, this also shows that the probe did not
    // create the file.
    EXPECT_FALSE(pathExists(pathOf("missing.kvt")));
    EXPECT_TRUE(pathExists(pathOf("there.kvt")));
    EXPECT_TRUE(pathExists(pathOf("dir")));
    EXPECT_EQ(names(), (std::vector<std::string> {"dir", "there.kvt"}));
}

} // namespace
} // namespace kalvitone
