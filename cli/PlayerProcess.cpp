/*
 * Finds the player, copies the wave image into a memory file and starts the player with that file
 * as its standard input. The tool then waits, while a signal handler passes interruptions to the
 * player through the file-wide playerId. Signals are blocked around the start, so that the handler
 * cannot run between the player's start and the storing of its id. The player's exit status
 * becomes the outcome.
 */
#include "cli/PlayerProcess.h"

#include "platform/RenderPlay.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

extern char** environ;

namespace kalvitone::cli {

namespace {

// Shared with the signal handler, hence volatile sig_atomic_t; 0 means there is no player to
// signal.
volatile std::sig_atomic_t playerId = 0;

// Both SIGINT and SIGTERM reach the player as SIGTERM. The handler only calls kill, which is
// allowed inside a signal handler.
extern "C" void handOnInterruption(int)
{
    if (playerId > 0)
        kill(playerId, SIGTERM);
}

// Hands SIGINT and SIGTERM on to the player while it runs; the previous handlers come back
// afterwards.
class InterruptionGuard {
public:
    InterruptionGuard()
    {
        struct sigaction action {};
        action.sa_handler = handOnInterruption;
        sigemptyset(&action.sa_mask);
        // No SA_RESTART is set, so a signal makes a waiting waitpid return with EINTR.
        sigaction(SIGINT, &action, &previousInt_);
        sigaction(SIGTERM, &action, &previousTerm_);
    }
    ~InterruptionGuard()
    {
        sigaction(SIGINT, &previousInt_, nullptr);
        sigaction(SIGTERM, &previousTerm_, nullptr);
        playerId = 0;
    }
    InterruptionGuard(const InterruptionGuard&) = delete;
    InterruptionGuard& operator=(const InterruptionGuard&) = delete;

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};

std::string errorText(int error) { return std::strerror(error); }

// The player's path, or empty with the folders looked in.
std::string findPlayer(std::string& looked)
{
    std::error_code error;
    const std::filesystem::path tool = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        looked = "no folder: the program's own path is unknown";
        return {};
    }
    const std::filesystem::path folder = tool.parent_path();
    // lexically_normal folds ".." in the text alone, as /a/bin/../lib becomes /a/lib, which keeps
    // the path readable in the message.
    for (const std::filesystem::path& candidate : {folder, (folder / KALVITONE_PLAYER_DIR_FROM_BIN).lexically_normal()}) {
        const std::filesystem::path player = candidate / platform::RenderPlayProgram;
        if (access(player.c_str(), X_OK) == 0)
            return player.string();
        looked += (looked.empty() ? "" : ", ") + candidate.string();
    }
    return {};
}

// A file in memory holding `image`, positioned at its start, or -1 with errno set.
int imageFile(const std::vector<uint8_t>& image)
{
    // Close-on-exec keeps this descriptor out of the player, which gets only the duplicate made on
    // its standard input.
    const int file = memfd_create("kalvitone-sound", MFD_CLOEXEC);
    if (file < 0)
        return -1;
    // A write may take fewer bytes than asked: if 60 of 100 are taken, the next starts at offset
    // 60 with 40 left. An empty image writes nothing.
    for (size_t done = 0; done < image.size();) {
        const ssize_t wrote = write(file, image.data() + done, image.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            // A write that returns 0 sets no errno, so ENOSPC is reported. The value is saved
            // first because close may change errno.
            const int error = wrote < 0 ? errno : ENOSPC;
            close(file);
            errno = error;
            return -1;
        }
        done += size_t(wrote);
    }
    // The duplicated descriptor shares this file position; without the rewind the player would
    // start reading at the end.
    if (lseek(file, 0, SEEK_SET) != 0) {
        const int error = errno;
        close(file);
        errno = error;
        return -1;
    }
    return file;
}

} // namespace

PlayOutcome playThroughPlayer(const std::vector<uint8_t>& image, bool loop)
{
    PlayOutcome outcome;
    std::string looked;
    const std::string player = findPlayer(looked);
    if (player.empty()) {
        outcome.problem = std::string(platform::RenderPlayProgram) + " is not installed (looked in " + looked + ")";
        return outcome;
    }
    const int input = imageFile(image);
    if (input < 0) {
        outcome.problem = "cannot hand the sound to " + player + ": " + errorText(errno);
        return outcome;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    std::string loopOption = platform::RenderPlayLoopOption;
    // Without loop the second entry is already the null that ends the list.
    char* argv[] = {const_cast<char*>(player.c_str()), loop ? loopOption.data() : nullptr, nullptr};

    // SIGINT and SIGTERM wait until the player's id is known, so that none is lost; the player
    // starts with none blocked.
    sigset_t interruptions;
    sigemptyset(&interruptions);
    sigaddset(&interruptions, SIGINT);
    sigaddset(&interruptions, SIGTERM);
    sigset_t previousMask;
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

    InterruptionGuard guard;
    sigprocmask(SIG_BLOCK, &interruptions, &previousMask);
    pid_t child = 0;
    const int error = posix_spawn(&child, player.c_str(), &actions, &attributes, argv, environ);
    if (error == 0)
        playerId = child;
    // A signal that arrived while blocked is delivered here, when playerId is already set if the
    // start succeeded.
    sigprocmask(SIG_SETMASK, &previousMask, nullptr);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(input);
    if (error != 0) {
        outcome.problem = "cannot start " + player + ": " + errorText(error);
        return outcome;
    }

    int status = 0;
    // An interruption is passed on by the handler and the wait resumes, so the tool still outlasts
    // the player and collects its status.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Another exit status leaves the problem empty; death by signal 9 gives "ended by signal 9".
    outcome.played = WIFEXITED(status) && WEXITSTATUS(status) == platform::RenderPlayExit::Played;
    if (!outcome.played && !WIFEXITED(status))
        outcome.problem = player + " ended by signal " + std::to_string(WTERMSIG(status));
    return outcome;
}

} // namespace kalvitone::cli
