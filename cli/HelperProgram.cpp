#include "cli/HelperProgram.h"

#include "cli/ProgramPath.h"
#include "files/EndingSignals.h"
#include "files/ErrorText.h"
#include "files/FileIo.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <pthread.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace kalvitone::cli {

namespace {

// The running helpers' process ids, 0 for a free slot, for stopRunningHelpers in a signal
// handler. A helper is entered before the ending signals are let through after its start, and
// taken out once it has ended but before it is reaped, so that its id is never one the system
// has given to another process. A helper started while every slot is taken runs unlisted.
constexpr int HelperSlots = 256;
std::atomic<pid_t> runningHelpers[HelperSlots];
static_assert(std::atomic<pid_t>::is_always_lock_free, "the signal handler reads the table");

// The slot `child` was entered in, or -1.
int enterHelper(pid_t child)
{
    for (int i = 0; i < HelperSlots; ++i) {
        pid_t free = 0;
        if (runningHelpers[i].compare_exchange_strong(free, child))
            return i;
    }
    return -1;
}

// The ending signals held back in this thread for the holder's lifetime.
class EndingSignalsHeld {
public:
    EndingSignalsHeld()
    {
        const sigset_t held = endingSignals();
        pthread_sigmask(SIG_BLOCK, &held, &previous_);
    }
    ~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t previous_;
};

// posix_spawn's file actions, destroyed with the holder.
class SpawnFileActions {
public:
    SpawnFileActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnFileActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnFileActions(const SpawnFileActions&) = delete;
    SpawnFileActions& operator=(const SpawnFileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

// posix_spawn's attributes, destroyed with the holder.
class SpawnAttributes {
public:
    SpawnAttributes() { posix_spawnattr_init(&attributes_); }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    posix_spawnattr_t* get() { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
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

// The helper's path, or empty with why none was found: the folders looked in, or a helper
// that is there but may not be run.
std::string findHelper(const char* program, std::string& looked, std::string& unusable)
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
        const int refused = errno;
        if (unusable.empty() && access(helper.c_str(), F_OK) == 0)
            unusable = helper.string() + " is not executable (" + errorText(refused) + ")";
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

} // namespace

HelperRun runHelper(const HelperRequest& request)
{
    HelperRun run;
    std::string looked;
    std::string unusable;
    const std::string helper = findHelper(request.program, looked, unusable);
    if (helper.empty()) {
        run.problem = !unusable.empty()
                          ? unusable
                          : std::string(request.program) + " is not installed (looked in " + looked + ")";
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

    SpawnFileActions actions;
    posix_spawn_file_actions_adddup2(actions.get(), input.get(), STDIN_FILENO);
    if (request.collect) {
        posix_spawn_file_actions_adddup2(actions.get(), output.get(), STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(actions.get(), errors.get(), STDERR_FILENO);
    }
    std::vector<std::string> words {helper};
    words.insert(words.end(), request.arguments.begin(), request.arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // The helper starts with no signal blocked, and with the two the tool ignores at their
    // defaults.
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    SpawnAttributes attributes;
    posix_spawnattr_setsigmask(attributes.get(), &none);
    posix_spawnattr_setsigdefault(attributes.get(), &defaults);
    posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // The ending signals wait until the helper is in the table, so that none leaves it running.
    pid_t child = 0;
    int slot = -1;
    int error = 0;
    {
        const EndingSignalsHeld held;
        error = posix_spawn(&child, helper.c_str(), actions.get(), attributes.get(), argv.data(), environ);
        if (error == 0)
            slot = enterHelper(child);
    }
    if (error != 0) {
        run.problem = "cannot start " + helper + ": " + errorText(error);
        return run;
    }

    // Waits for the end without reaping, takes the helper out of the table, then reaps it. A
    // wait that fails leaves no status to read: with SIGCHLD ignored the system reaps the helper
    // itself and the wait fails with ECHILD, whatever the helper did.
    siginfo_t ended {};
    int waited = 0;
    while ((waited = waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT)) < 0 &&
           errno == EINTR) {
    }
    const int waitError = errno;
    if (slot >= 0)
        runningHelpers[slot].store(0);
    int status = 0;
    if (waited == 0)
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    if (waited < 0) {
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

void stopRunningHelpers()
{
    pid_t stopping[HelperSlots];
    int count = 0;
    for (std::atomic<pid_t>& entry : runningHelpers)
        if (const pid_t helper = entry.load(); helper > 0) {
            kill(helper, SIGTERM);
            stopping[count++] = helper;
        }
    // Each is reaped here, or by the thread that waits for it (then this wait fails).
    constexpr int TickMs = 10;
    for (int waited = 0; count > 0 && waited < HelperGraceMs; waited += TickMs) {
        int left = 0;
        for (int i = 0; i < count; ++i)
            if (waitpid(stopping[i], nullptr, WNOHANG) == 0)
                stopping[left++] = stopping[i];
        count = left;
        const timespec tick {0, TickMs * 1000000L};
        if (count > 0)
            nanosleep(&tick, nullptr);
    }
    for (int i = 0; i < count; ++i) {
        kill(stopping[i], SIGKILL);
        while (waitpid(stopping[i], nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

} // namespace kalvitone::cli
