#include "cli/HelperProgram.h"

#include "cli/ProgramPath.h"
#include "files/FileIo.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <pthread.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kalvitone::cli {

namespace {

volatile std::sig_atomic_t helperId = 0;
volatile std::sig_atomic_t interruptedBy = 0;

extern "C" void handOnInterruption(int signal)
{
    interruptedBy = signal;
    if (helperId > 0)
        kill(helperId, SIGTERM);
}

// Hands SIGINT and SIGTERM on to the helper while it runs; the previous handlers come back
// afterwards.
class InterruptionGuard {
public:
    InterruptionGuard()
    {
        interruptedBy = 0;
        struct sigaction action {};
        action.sa_handler = handOnInterruption;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &previousInt_);
        sigaction(SIGTERM, &action, &previousTerm_);
    }
    ~InterruptionGuard()
    {
        sigaction(SIGINT, &previousInt_, nullptr);
        sigaction(SIGTERM, &previousTerm_, nullptr);
        helperId = 0;
    }
    // The SIGINT or SIGTERM that came while the guard was in place, or 0.
    int interruption() const { return interruptedBy; }
    InterruptionGuard(const InterruptionGuard&) = delete;
    InterruptionGuard& operator=(const InterruptionGuard&) = delete;

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};

// A descriptor closed when the holder goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// The helper's path, or empty with the folders looked in.
std::string findHelper(const char* program, std::string& looked)
{
    std::vector<std::filesystem::path> folders;
    if (const char* chosen = std::getenv("KALVITONE_HELPER_DIR"); chosen && *chosen) {
        folders.emplace_back(chosen);
    } else {
        const std::filesystem::path tool = programPath();
        if (tool.empty()) {
            looked = "no folder: the program's own path is unknown";
            return {};
        }
        folders = {tool.parent_path(),
                   (tool.parent_path() / KALVITONE_HELPER_DIR_FROM_BIN).lexically_normal()};
    }
    for (const std::filesystem::path& folder : folders) {
        const std::filesystem::path helper = folder / program;
        if (access(helper.c_str(), X_OK) == 0)
            return helper.string();
        looked += (looked.empty() ? "" : ", ") + folder.string();
    }
    return {};
}

// A file in memory, for a helper's input or output; -1 with errno set when none can be made.
int memoryFile(const char* name) { return memfd_create(name, MFD_CLOEXEC); }

// Fills a helper's input file with `bytes` and puts its position back at the start, where the
// helper reads; 0 or the errno of the failure.
int fillInput(int fd, const std::vector<uint8_t>& bytes)
{
    if (const int error = writeAll(fd, bytes))
        return error;
    return lseek(fd, 0, SEEK_SET) == 0 ? 0 : errno;
}

// What a helper wrote into one of its output files, which leaves the position at the end;
// empty when it cannot be read.
std::vector<uint8_t> readOutput(int fd)
{
    if (lseek(fd, 0, SEEK_SET) != 0)
        return {};
    return readAll(fd, SIZE_MAX).bytes;
}

std::string errorText(int error) { return std::strerror(error); }

} // namespace

HelperRun runHelper(const HelperRequest& request)
{
    HelperRun run;
    std::string looked;
    const std::string helper = findHelper(request.program, looked);
    if (helper.empty()) {
        run.problem = std::string(request.program) + " is not installed (looked in " + looked + ")";
        return run;
    }

    const Descriptor input(memoryFile("kalvitone-sound"));
    const Descriptor output(request.collect ? memoryFile("kalvitone-output") : -1);
    const Descriptor errors(request.collect ? memoryFile("kalvitone-errors") : -1);
    const bool opened = input.get() >= 0 && (!request.collect || (output.get() >= 0 && errors.get() >= 0));
    const int handOver =
        opened ? fillInput(input.get(), request.input ? *request.input : std::vector<uint8_t>()) : errno;
    if (handOver != 0) {
        run.problem = "cannot hand the sound to " + helper + ": " + errorText(handOver);
        return run;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.get(), STDIN_FILENO);
    if (request.collect) {
        posix_spawn_file_actions_adddup2(&actions, output.get(), STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, errors.get(), STDERR_FILENO);
    }
    std::vector<std::string> words {helper};
    words.insert(words.end(), request.arguments.begin(), request.arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // SIGINT and SIGTERM wait until the helper's id is known, so that none is lost; the helper
    // starts with none blocked.
    sigset_t interruptions;
    sigemptyset(&interruptions);
    sigaddset(&interruptions, SIGINT);
    sigaddset(&interruptions, SIGTERM);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

    std::optional<InterruptionGuard> guard;
    if (request.handOnInterruptions)
        guard.emplace();
    sigset_t previousMask;
    pthread_sigmask(SIG_BLOCK, &interruptions, &previousMask);
    pid_t child = 0;
    const int error = posix_spawn(&child, helper.c_str(), &actions, &attributes, argv.data(), environ);
    if (error == 0 && request.handOnInterruptions)
        helperId = child;
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        run.problem = "cannot start " + helper + ": " + errorText(error);
        return run;
    }

    // A wait that fails leaves no status to read: with SIGCHLD ignored the system reaps the
    // helper itself and the wait fails with ECHILD, whatever the helper did.
    int status = 0;
    pid_t waited = 0;
    while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    if (guard)
        run.interruption = guard->interruption();
    if (waited < 0) {
        const int waitError = errno;
        run.problem = "cannot learn how " + helper + " ended: " + errorText(waitError);
        return run;
    }
    if (!WIFEXITED(status)) {
        run.problem = helper + " was ended by signal " + std::to_string(WTERMSIG(status));
        return run;
    }
    run.ended = true;
    run.exitStatus = WEXITSTATUS(status);
    if (request.collect) {
        run.output = readOutput(output.get());
        const std::vector<uint8_t> text = readOutput(errors.get());
        run.errors.assign(text.begin(), text.end());
        while (!run.errors.empty() && run.errors.back() == '\n')
            run.errors.pop_back();
    }
    return run;
}

} // namespace kalvitone::cli
