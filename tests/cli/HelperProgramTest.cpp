// Running a helper program: how it ended, what it wrote, and the ways starting or waiting for
// it can fail. The helpers are small shell scripts in a folder of the test's own, found
// through KALVITONE_HELPER_DIR.

#include "cli/HelperProgram.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace kalvitone::cli {
namespace {

namespace fs = std::filesystem;

class HelperProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* before = std::getenv("KALVITONE_HELPER_DIR"))
            previousDir_ = before;
        setenv("KALVITONE_HELPER_DIR", folder_.path().c_str(), 1);
    }
    void TearDown() override
    {
        if (previousDir_)
            setenv("KALVITONE_HELPER_DIR", previousDir_->c_str(), 1);
        else
            unsetenv("KALVITONE_HELPER_DIR");
    }

    // A helper called `name` that runs `script` under /bin/sh, with file mode `mode`.
    void writeHelper(const std::string& name, const std::string& script, fs::perms mode) const
    {
        const fs::path path = folder_.path() / name;
        std::ofstream(path) << "#!/bin/sh\n" << script << '\n';
        fs::permissions(path, mode);
    }

    HelperRun run(const std::string& name, const std::vector<uint8_t>& input = {}) const
    {
        HelperRequest request;
        request.program = name.c_str();
        request.input = &input;
        request.collect = true;
        return runHelper(request);
    }

    testing::TempFolder folder_ {"helper"};
    std::optional<std::string> previousDir_;
};

constexpr fs::perms Executable = fs::perms::owner_all;

TEST_F(HelperProgramTest, CollectsWhatTheHelperWroteAndHowItEnded)
{
    writeHelper("echoes", "cat; echo 'a reason' >&2; exit 3", Executable);
    const HelperRun ran = run("echoes", {'R', 'I', 'F', 'F'});
    ASSERT_TRUE(ran.ended) << ran.problem;
    EXPECT_EQ(ran.exitStatus, 3);
    EXPECT_EQ(ran.output, (std::vector<uint8_t> {'R', 'I', 'F', 'F'}));
    EXPECT_EQ(ran.errors, "a reason");

    writeHelper("killed", "kill -KILL $$", Executable);
    const HelperRun killed = run("killed");
    EXPECT_FALSE(killed.ended);
    EXPECT_NE(killed.problem.find("was ended by signal 9"), std::string::npos) << killed.problem;
}

// With SIGCHLD ignored the system reaps the helper and the wait fails: that must not read as
// a helper that ended well.
TEST_F(HelperProgramTest, AFailedWaitIsAFailure)
{
    writeHelper("fails", "exit 1", Executable);
    struct sigaction ignore {
    }, previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGCHLD, &ignore, &previous);
    const HelperRun ran = run("fails");
    sigaction(SIGCHLD, &previous, nullptr);
    EXPECT_FALSE(ran.ended);
    EXPECT_NE(ran.problem.find("cannot learn how " + (folder_.path() / "fails").string() +
                               " ended: No child processes"),
              std::string::npos)
        << ran.problem;
}

} // namespace
} // namespace kalvitone::cli
