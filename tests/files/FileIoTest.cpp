// Whole-file reading and the atomic write, on real files in a fresh temporary folder.

#include "files/FileIo.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace kalvitone {
namespace {

namespace fs = std::filesystem;

// Each test gets a fixture with its own folder, seeds it through plain streams or file system
// calls, runs the read, write or inspect functions on real paths, and checks the outcome by
// reading the folder back independently of them. Failures are compared as the system's message
// text, not just as a false flag. Comparing the complete list of names exposes leftover temporary
// files as well as files that should not have been created.
class FileIoTest : public ::testing::Test {
protected:
    std::string pathOf(const std::string& name) const { return (folder / name).string(); }

    void put(const std::string& name, const std::string& content) const
    {
        // The temporary stream is closed at the end of this statement, so the content is in the
        // file before the next step of a test looks at it.
        std::ofstream(folder / name, std::ios::binary) << content;
    }

    std::string contentOf(const std::string& name) const
    {
        std::ifstream in(folder / name, std::ios::binary);
        // A missing file also reads as an empty string here, so comparing with empty content does
        // not prove that the file exists.
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Every name in the folder, so a temporary file left behind shows.
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            result.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order; sorting lets tests compare with a literal list,
        // which must itself be written in sorted order.
        std::sort(result.begin(), result.end());
        return result;
    }

    // Must stay declared before `folder`, whose initializer calls temp.path(); members are
    // initialized in declaration order.
    testing::TempFolder temp {"fileio"};
    const fs::path folder = temp.path();
};

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

TEST_F(FileIoTest, WritesNewAndReplacesLongerFiles)
{
    FileWriteResult result = writeFileAtomically(pathOf("boom.kvt"), bytesOf("new"));
    ASSERT_TRUE(result.ok) << result.problem;
    EXPECT_EQ(contentOf("boom.kvt"), "new");

    // The old file is longer on purpose: overwriting in place without truncating would leave 4995
    // of the old characters behind "short".
    put("long.kvt", std::string(5000, 'x'));
    result = writeFileAtomically(pathOf("long.kvt"), bytesOf("short"));
    ASSERT_TRUE(result.ok) << result.problem;
    EXPECT_EQ(contentOf("long.kvt"), "short");

    result = writeFileAtomically(pathOf("empty.kvt"), {});
    ASSERT_TRUE(result.ok) << result.problem;
    // file_size throws for a missing file, so this also proves that writing no bytes still creates
    // the file.
    EXPECT_EQ(fs::file_size(folder / "empty.kvt"), 0u);

    EXPECT_EQ(names(), (std::vector<std::string> {"boom.kvt", "empty.kvt", "long.kvt"}));
}

// A batch writes from several threads at once: every file gets its own bytes and no
// temporary file is left.
TEST_F(FileIoTest, ThreadsWriteAtTheSameTime)
{
    constexpr int Threads = 8;
    constexpr int FilesEach = 40;
    std::vector<std::thread> writers;
    // One slot per thread, so the writers need no lock; the main thread checks them after the
    // joins.
    std::vector<std::string> failures(Threads);
    for (int t = 0; t < Threads; ++t)
        writers.emplace_back([&, t] {
            // The first round creates the files, the second replaces them with the same bytes, so
            // both paths run under contention.
            for (int round = 0; round < 2; ++round)
                for (int f = 0; f < FilesEach; ++f) {
                    const std::string name = std::to_string(t) + "-" + std::to_string(f);
                    // The content starts with the file's own name, so bytes that ended up in
                    // another thread's file would show. Lengths vary with f: "3-7" has 7 % 3 = 1
                    // and gets 3 + 1000 = 1003 bytes.
                    const FileWriteResult result =
                        writeFileAtomically(pathOf(name), bytesOf(name + std::string(1000 * (f % 3), 'x')));
                    if (!result.ok)
                        failures[t] = name + ": " + result.problem;
                }
        });
    for (std::thread& writer : writers)
        writer.join();
    for (int t = 0; t < Threads; ++t) {
        EXPECT_EQ(failures[t], "");
        for (int f = 0; f < FilesEach; ++f) {
            const std::string name = std::to_string(t) + "-" + std::to_string(f);
            EXPECT_EQ(contentOf(name), name + std::string(1000 * (f % 3), 'x'));
        }
    }
    // 8 threads with 40 names each make 320 files; a higher count means that temporary files were
    // left.
    EXPECT_EQ(names().size(), size_t(Threads * FilesEach));
}

TEST_F(FileIoTest, ReplacedFileKeepsItsPermissionBits)
{
    put("kept.kvt", "old");
    // This is mode 0640, which differs from the 0644 a new file gets under the common umask 022
    // and from the 0600 of mkstemp, so a match points to the old file's bits being carried over.
    const fs::perms bits = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(folder / "kept.kvt", bits);
    ASSERT_TRUE(writeFileAtomically(pathOf("kept.kvt"), bytesOf("new")).ok);
    EXPECT_EQ(fs::status(folder / "kept.kvt").permissions() & fs::perms::mask, bits);
}

// A link stays a link: its target gets the bytes, created when missing (as cp does); a loop is
// refused with its reason.
TEST_F(FileIoTest, LinksAreWrittenThrough)
{
    put("real.kvt", "old");
    // Relative link targets are resolved from the folder that holds the link, not from the working
    // directory. The last link names itself and so can never be resolved.
    fs::create_symlink("real.kvt", folder / "link.kvt");
    fs::create_symlink("missing.kvt", folder / "dangling.kvt");
    fs::create_symlink("dangling.kvt", folder / "chain.kvt");
    fs::create_symlink("loop.kvt", folder / "loop.kvt");
    struct Case {
        const char* link;
        const char* target; // the file that gets the bytes; nullptr: none does
        const char* problem;
    };
    // clang-format off
    const Case cases[] = {
        {"link.kvt", "real.kvt", ""},
        {"dangling.kvt", "missing.kvt", ""},
        {"chain.kvt", "missing.kvt", ""},
        {"loop.kvt", nullptr, "Too many levels of symbolic links"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // The bytes are the link's own name. The dangling.kvt case creates missing.kvt, and the
        // chain.kvt case then has to replace that content through two links.
        const FileWriteResult result = writeFileAtomically(pathOf(c.link), bytesOf(c.link));
        EXPECT_EQ(result.problem, c.problem);
        EXPECT_EQ(result.ok, c.target != nullptr);
        // is_symlink looks at the link itself without following it; renaming a new file over the
        // link would turn it into a regular file and fail here.
        EXPECT_TRUE(fs::is_symlink(folder / c.link));
        if (c.target) {
            EXPECT_EQ(contentOf(c.target), c.link);
        }
    }
    EXPECT_EQ(names(), (std::vector<std::string> {"chain.kvt", "dangling.kvt", "link.kvt", "loop.kvt",
                                                  "missing.kvt", "real.kvt"}));
    EXPECT_EQ(inspectWriteTarget(pathOf("loop.kvt")).problem, "Too many levels of symbolic links");
}

// A descriptor name and a device are written through, never renamed over: the file behind
// /proc/self/fd/N keeps its inode and what it held.
TEST_F(FileIoTest, DescriptorsAndDevicesAreWrittenThrough)
{
    put("log", "log\n");
    const int appended = ::open(pathOf("log").c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(appended, 0);
    // Taken before the write, because the inode is what tells writing through from replacing: a
    // rename would put another inode under the same name.
    struct stat before {};
    ASSERT_EQ(::stat(pathOf("log").c_str(), &before), 0);
    const std::string name = "/proc/self/fd/" + std::to_string(appended);
    EXPECT_EQ(inspectWriteTarget(name).kind, WriteTargetKind::Stream);
    const FileWriteResult result = writeFileAtomically(name, bytesOf("more"));
    ::close(appended);
    ASSERT_TRUE(result.ok) << result.problem;
    struct stat after {};
    ASSERT_EQ(::stat(pathOf("log").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    // Truncating the file first would leave only "more".
    EXPECT_EQ(contentOf("log"), "log\nmore");

    // The device /dev/null accepts everything, while /dev/full fails every write with ENOSPC, so
    // the error has to come back from the write and not from the open. Descriptor 987 is expected
    // not to be open in the test process.
    EXPECT_TRUE(writeFileAtomically("/dev/null", bytesOf("gone")).ok);
    EXPECT_EQ(writeFileAtomically("/dev/full", bytesOf("full")).problem, "No space left on device");
    EXPECT_EQ(writeFileAtomically("/proc/self/fd/987", bytesOf("x")).problem, "Bad file descriptor");
    EXPECT_EQ(names(), (std::vector<std::string> {"log"}));
}

TEST_F(FileIoTest, FailuresSayWhyAndLeaveNothingBehind)
{
    fs::create_directory(folder / "sub.kvt");
    put("sub.kvt/inside", "keep");
    struct Case {
        const char* name;
        std::string path;
        const char* problem;
    };
    // clang-format off
    const Case cases[] = {
        {"missing folder", pathOf("nowhere/boom.kvt"), "No such file or directory"},
        {"target is a folder", pathOf("sub.kvt"), "Is a directory"},
        {"folder is a file", pathOf("plain/boom.kvt"), "Not a directory"},
    };
    // clang-format on
    put("plain", "file");
    // The file "plain" has to exist by now: without it the last case would report a missing folder
    // instead of "Not a directory".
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
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without privileges.
    limited.rlim_cur = 1000;
    // By default SIGXFSZ ends the process. It has to be ignored before the limit drops, so that
    // the oversized write returns EFBIG instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const FileWriteResult result = writeFileAtomically(pathOf("old.kvt"), std::vector<uint8_t>(100000, 7));
    // The limit applies to the whole process, so it is restored before any expectation can write
    // output, and before the signal's old handling returns.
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
    // The limit cuts the result without making it an error: 1100 of the 2000 bytes come back.
    FileReadResult read = readFileStart(pathOf("doc.kvt"), 1100);
    ASSERT_TRUE(read.ok) << read.problem;
    EXPECT_EQ(read.bytes.size(), 1100u);

    read = readFileStart(pathOf("doc.kvt"), SIZE_MAX); // a generous limit allocates only what is there
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.bytes.size(), 2000u);

    put("empty", "");
    // An empty file is a successful read of no bytes, distinct from the missing file below.
    read = readFileStart(pathOf("empty"), 1100);
    ASSERT_TRUE(read.ok);
    EXPECT_TRUE(read.bytes.empty());

    read = readFileStart(pathOf("missing"), 1100);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.problem, "No such file or directory");

    read = readFileStart(folder.string(), 1100);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.problem, "Is a directory");

    // A named pipe without a writer would block an open for reading: refused at once.
    ASSERT_EQ(::mkfifo(pathOf("pipe").c_str(), 0600), 0);
    read = readFileStart(pathOf("pipe"), 1100);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.problem, "Not a regular file (a named pipe)");
    // Reading this device would succeed and never reach an end, so the refusal has to rest on the
    // file type, not on a failed read.
    read = readFileStart("/dev/zero", 1100);
    EXPECT_EQ(read.problem, "Not a regular file (a character device)");
}

TEST_F(FileIoTest, ExistenceAndWritability)
{
    put("there.kvt", "x");
    fs::create_directory(folder / "dir");
    EXPECT_EQ(inspectWriteTarget(pathOf("there.kvt")).kind, WriteTargetKind::File);
    EXPECT_EQ(contentOf("there.kvt"), "x"); // the test opened it without truncating
    EXPECT_EQ(inspectWriteTarget(pathOf("missing.kvt")).kind, WriteTargetKind::New);
    EXPECT_EQ(inspectWriteTarget(pathOf("dir")).problem, "Is a directory");
    EXPECT_EQ(inspectWriteTarget("/dev/null").kind, WriteTargetKind::Stream);
    EXPECT_FALSE(pathExists(pathOf("missing.kvt")));
    EXPECT_TRUE(pathExists(pathOf("there.kvt")));
    EXPECT_TRUE(pathExists(pathOf("dir")));
    // Inspecting missing.kvt must not leave it created; the list would show it.
    EXPECT_EQ(names(), (std::vector<std::string> {"dir", "there.kvt"}));

    // One file under two names (a hard link, a link), or two names of one file to be created.
    fs::create_hard_link(folder / "there.kvt", folder / "hard.kvt");
    fs::create_symlink("there.kvt", folder / "soft.kvt");
    EXPECT_TRUE(sameFile(identifyFile(pathOf("there.kvt")), identifyFile(pathOf("hard.kvt"))));
    // The path goes through `dir`, which must exist for the system to resolve the ".." after it.
    // Both sides lead to there.kvt, one by a link and one by a detour.
    EXPECT_TRUE(sameFile(identifyFile(pathOf("soft.kvt")), identifyFile(pathOf("dir/../there.kvt"))));
    // Neither name exists yet, so there is no inode to compare; the match has to come from where
    // the file would be created.
    EXPECT_TRUE(sameFile(identifyFile(pathOf("new.wav")), identifyFile(pathOf("dir/../new.wav"))));
    EXPECT_FALSE(sameFile(identifyFile(pathOf("new.wav")), identifyFile(pathOf("there.kvt"))));
    EXPECT_FALSE(sameFile(identifyFile("/dev/null"), identifyFile("/dev/null"))); // a stream
}

} // namespace
} // namespace kalvitone
