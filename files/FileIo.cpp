// Whole-file reading and atomic replacement, on the system's file calls (POSIX): telling a
// pipe from a file without opening it in a blocking way, writing through a descriptor and
// removing a temporary file from a signal handler need them. Where a write goes is resolved
// first (FileTargets.h).
//
// A regular file is written to a temporary file in the target's folder (so the final rename
// stays within one file system), named ".kalvitone-<process id>-<16 random hex digits>.tmp"
// whatever the target is called (so a target whose name is near the length limit can still be
// written), and created exclusively so that it never meets another file. Every write and the
// close are checked; only then is the temporary file renamed over the target.
//
// A process killed outright (SIGKILL, a power cut) leaves its temporary file behind. The process
// id in the name tells a later run that its writer is gone: the first write of a run into a
// folder removes the files of that form whose process no longer exists. A process of another
// user still exists (kill says EPERM), so only the files of dead writers go; a folder shared
// with another machine or process namespace could show a live writer's file as dead, and that
// write would then fail and be reported.

#include "files/FileIo.h"

#include "files/EndingSignals.h"
#include "files/ErrorText.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <poll.h>
#include <random>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace kalvitone {

namespace {

// ---- Reading and writing descriptors ------------------------------------------------------

// Waits until `file` is ready for `events` (a descriptor someone made non-blocking).
void waitFor(int file, short events)
{
    pollfd ready {file, events, 0};
    while (poll(&ready, 1, -1) < 0 && errno == EINTR) {
    }
}

} // namespace

int writeAll(int file, const std::vector<uint8_t>& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = write(file, bytes.data() + done, bytes.size() - done);
        if (wrote > 0) {
            done += static_cast<size_t>(wrote);
        } else if (wrote < 0 && errno == EINTR) {
            continue;
        } else if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            waitFor(file, POLLOUT);
        } else {
            return wrote < 0 ? errno : EIO;
        }
    }
    return 0;
}

// In chunks, so that a generous limit does not allocate more than the file holds.
FileReadResult readAll(int file, size_t maxBytes)
{
    FileReadResult result;
    constexpr size_t chunk = 64 * 1024;
    while (result.bytes.size() < maxBytes) {
        const size_t had = result.bytes.size();
        const size_t wanted = std::min(chunk, maxBytes - had);
        result.bytes.resize(had + wanted);
        const ssize_t got = read(file, result.bytes.data() + had, wanted);
        result.bytes.resize(had + (got > 0 ? static_cast<size_t>(got) : 0));
        if (got > 0)
            continue;
        if (got == 0)
            break;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            waitFor(file, POLLIN);
            continue;
        }
        result.bytes.clear();
        result.problem = errorText(errno);
        return result;
    }
    result.ok = true;
    return result;
}

namespace {

// ---- The temporary file of the write in progress -------------------------------------------

// The temporary files of the writes in progress, one slot per write, for the signal handler,
// which may run on any thread while others write:
// - a writer claims a slot, writes the name there, and publishes it (Registered) once the file
//   exists; it creates no file once the handler has begun (`ending`).
// - the handler sets `ending`, waits for every slot that is Claimed (a creation under way,
//   which then either publishes its file or creates none), and removes every published file.
// The writer holds the ending signals back in its own thread while its slot is Claimed, so a
// handler never waits for the thread it runs on. All accesses are sequentially consistent: a
// writer that saw `ending` unset has claimed its slot before the handler looks at the slots.
enum SlotState : int { Free, Claimed, Registered };
std::atomic<int> ending {0};

// The states apart from the names, so that setting up the states at start-up touches one page,
// and a name's page only when a write uses its slot.
struct TemporarySlot {
    std::atomic<int>* state;
    char* name;
};
std::atomic<int> slotStates[MaxConcurrentWrites];
char slotNames[MaxConcurrentWrites][PATH_MAX + 64];
constexpr size_t NameCapacity = sizeof slotNames[0];
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the slots");

// A claimed slot, or none when MaxConcurrentWrites writes are in progress.
std::optional<TemporarySlot> claimSlot()
{
    for (int i = 0; i < MaxConcurrentWrites; ++i) {
        int free = Free;
        if (slotStates[i].compare_exchange_strong(free, Claimed))
            return TemporarySlot {&slotStates[i], slotNames[i]};
    }
    return std::nullopt;
}

// Holds the ending signals (EndingSignals.h) back in this thread for its lifetime; they arrive
// afterwards.
class InterruptionsHeld {
public:
    InterruptionsHeld()
    {
        const sigset_t held = endingSignals();
        pthread_sigmask(SIG_BLOCK, &held, &previous_);
    }
    ~InterruptionsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    InterruptionsHeld(const InterruptionsHeld&) = delete;
    InterruptionsHeld& operator=(const InterruptionsHeld&) = delete;

private:
    sigset_t previous_;
};

constexpr char TemporaryPrefix[] = ".kalvitone-";
constexpr char TemporarySuffix[] = ".tmp";

// The process id in a temporary file's name, ".kalvitone-<pid>-<16 hex digits>.tmp"; 0 when
// `name` is not of that form.
pid_t writerOfTemporary(const char* name)
{
    const size_t prefix = sizeof TemporaryPrefix - 1;
    if (std::strncmp(name, TemporaryPrefix, prefix) != 0)
        return 0;
    const char* at = name + prefix;
    long long pid = 0;
    const char* digits = at;
    while (*at >= '0' && *at <= '9' && at - digits < 10)
        pid = pid * 10 + (*at++ - '0');
    if (at == digits || *at++ != '-' || pid <= 0 || pid > INT_MAX)
        return 0;
    for (int i = 0; i < 16; ++i, ++at)
        if (!std::isxdigit(static_cast<unsigned char>(*at)))
            return 0;
    return std::strcmp(at, TemporarySuffix) == 0 ? static_cast<pid_t>(pid) : 0;
}

// Removes the temporary files in `folder` whose writer no longer exists, once per folder in a
// run (at its first write there).
void sweepDeadTemporaries(const std::string& folder)
{
    static std::mutex sweptLock;
    static std::set<std::string> swept;
    {
        const std::lock_guard<std::mutex> lock(sweptLock);
        if (!swept.insert(folder).second)
            return;
    }
    DIR* entries = opendir(folder.c_str());
    if (!entries)
        return; // the write itself says why
    while (const dirent* entry = readdir(entries)) {
        const pid_t writer = writerOfTemporary(entry->d_name);
        if (writer != 0 && writer != getpid() && kill(writer, 0) != 0 && errno == ESRCH)
            unlinkat(dirfd(entries), entry->d_name, 0);
    }
    closedir(entries);
}

// Creates a new, empty file in `folder` for writing and registers it in a slot of its own;
// -1 (and `error`) when none could be made.
int createTemporaryIn(const std::string& folder, std::string& created, std::optional<TemporarySlot>& slot,
                      int& error)
{
    // Names from one generator for every thread of the process.
    static std::mutex namesLock;
    static std::mt19937_64 names {std::random_device {}()};
    sweepDeadTemporaries(folder);
    InterruptionsHeld held;
    slot = claimSlot();
    if (!slot) {
        error = EMFILE;
        return -1;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[64];
        {
            const std::lock_guard<std::mutex> lock(namesLock);
            std::snprintf(suffix, sizeof suffix, "/%s%d-%016llx%s", TemporaryPrefix,
                          static_cast<int>(getpid()), static_cast<unsigned long long>(names()),
                          TemporarySuffix);
        }
        created = folder + suffix;
        if (created.size() >= NameCapacity) {
            error = ENAMETOOLONG;
            break;
        }
        std::memcpy(slot->name, created.c_str(), created.size() + 1);
        if (ending.load()) {
            error = EINTR;
            break;
        }
        // O_EXCL: fail instead of opening a file that already exists.
        const int file = open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (file >= 0) {
            slot->state->store(Registered);
            return file;
        }
        error = errno;
        if (error != EEXIST)
            break;
    }
    slot->state->store(Free);
    slot.reset();
    return -1;
}

// Renames (when `keep`) or removes the registered temporary file, and frees its slot.
int finishTemporary(const std::string& temporary, const TemporarySlot& slot, const std::string& target,
                    bool keep)
{
    InterruptionsHeld held;
    int error = 0;
    if (keep && rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (!keep || error != 0)
        unlink(temporary.c_str());
    slot.state->store(Free);
    return error;
}

FileWriteResult failure(int error) { return {false, errorText(error ? error : EIO)}; }

// Puts the folder's entries (a rename into it) on the disk; 0 or the errno of the failure. A file
// system that cannot sync a folder (EINVAL) keeps its entries as it does.
int syncFolder(const std::string& folder)
{
    const int entries = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (entries < 0)
        return errno;
    int error = fsync(entries) == 0 || errno == EINVAL ? 0 : errno;
    close(entries);
    return error;
}

FileWriteResult replaceRegularFile(const ResolvedPath& r, const std::vector<uint8_t>& bytes,
                                   Durability durability)
{
    const std::string folder = r.path.substr(0, r.path.rfind('/'));
    const bool synced = durability == Durability::Synced;
    std::string temporary;
    std::optional<TemporarySlot> slot;
    int error = 0;
    const int file = createTemporaryIn(folder.empty() ? "/" : folder, temporary, slot, error);
    if (file < 0)
        return failure(error);
    error = writeAll(file, bytes);
    if (error == 0 && r.exists && fchmod(file, r.info.st_mode & 07777) != 0)
        error = errno;
    if (error == 0 && synced && fsync(file) != 0)
        error = errno;
    if (close(file) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        finishTemporary(temporary, *slot, r.path, false);
        return failure(error);
    }
    if ((error = finishTemporary(temporary, *slot, r.path, true)) != 0)
        return failure(error);
    // The new file is in place; until its folder is synced a crash may still bring the old back.
    if (synced && (error = syncFolder(folder.empty() ? "/" : folder)) != 0)
        return failure(error);
    return {true, {}};
}

FileWriteResult writeThrough(const ResolvedPath& r, const std::vector<uint8_t>& bytes)
{
    if (r.descriptor >= 0) {
        const int error = writeAll(r.descriptor, bytes);
        return error ? failure(error) : FileWriteResult {true, {}};
    }
    // A named pipe waits here for its reader, as any writer of a pipe does.
    const int file = open(r.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (file < 0)
        return failure(errno);
    int error = writeAll(file, bytes);
    if (close(file) != 0 && error == 0)
        error = errno;
    return error ? failure(error) : FileWriteResult {true, {}};
}

} // namespace

FileReadResult readFileStart(const std::string& path, size_t maxBytes)
{
    FileReadResult result;
    // O_NONBLOCK: opening a named pipe must not wait for a writer; its kind is refused below.
    const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) {
        result.problem = errorText(errno);
        return result;
    }
    struct stat info {};
    if (fstat(file, &info) != 0)
        result.problem = errorText(errno);
    else if (S_ISDIR(info.st_mode))
        result.problem = errorText(EISDIR);
    else if (!S_ISREG(info.st_mode))
        result.problem = notRegularText(info.st_mode);
    if (!result.problem.empty()) {
        close(file);
        return result;
    }
    fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK);
    result = readAll(file, maxBytes);
    close(file);
    return result;
}

FileReadResult readStandardInput(size_t maxBytes) { return readAll(STDIN_FILENO, maxBytes); }

FileWriteResult writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                                    Durability durability)
{
    const ResolvedPath resolved = resolvePath(path);
    const WriteTarget target = classifyWriteTarget(resolved);
    if (!target.ok)
        return {false, target.problem};
    if (target.kind == WriteTargetKind::Stream)
        return writeThrough(resolved, bytes);
    return replaceRegularFile(resolved, bytes, durability);
}

bool pathExists(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

void removeTemporaryFileOfInterruptedWrite()
{
    ending.store(1);
    for (int i = 0; i < MaxConcurrentWrites; ++i) {
        while (slotStates[i].load() == Claimed) {
            // A creation under way on another thread: it ends in a moment, one way or the other.
        }
        if (slotStates[i].load() == Registered)
            unlink(slotNames[i]);
    }
}

} // namespace kalvitone
