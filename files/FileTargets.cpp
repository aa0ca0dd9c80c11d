/*
 * Finds out what a path leads to, for a write or for a comparison, and changes nothing on the
 * disk. resolvePath does the groundwork: it follows links one at a time until it meets a
 * descriptor of the process, something that exists, or a place where a file could be created.
 * classifyWriteTarget turns that answer into a kind of target or a refusal, and identifyFile turns
 * it into a key for sameFile. No state is kept between calls, so an answer holds for the moment it
 * was taken.
 */
#include "files/FileTargets.h"

#include "files/ErrorText.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace kalvitone {

namespace {

constexpr int MaxLinkHops = 40; // as the kernel's own limit

// The descriptor a path names (/dev/stdin, /dev/stdout, /dev/stderr, /dev/fd/N,
// /proc/self/fd/N, /proc/thread-self/fd/N, /proc/PID/fd/N of this process), or -1.
int descriptorNamedBy(const std::string& path)
{
    if (path == "/dev/stdin")
        return 0;
    if (path == "/dev/stdout")
        return 1;
    if (path == "/dev/stderr")
        return 2;
    const std::string prefixes[] = {"/dev/fd/", "/proc/self/fd/", "/proc/thread-self/fd/",
                                    "/proc/" + std::to_string(getpid()) + "/fd/"};
    for (const std::string& prefix : prefixes) {
        // The bare prefix is the folder of descriptors, not one of them, so it is left to the
        // ordinary lookup.
        if (path.compare(0, prefix.size(), prefix) != 0 || path.size() == prefix.size())
            continue;
        const std::string number = path.substr(prefix.size());
        // Nine digits at most keep atoi within an int; a tail such as "1/x" names no descriptor
        // either.
        if (number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos)
            return -1;
        return std::atoi(number.c_str());
    }
    return -1;
}

} // namespace

std::string notRegularText(mode_t mode)
{
    const char* kind = S_ISFIFO(mode)   ? "a named pipe"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISSOCK(mode) ? "a socket"
                                        : "not a file";
    return std::string("Not a regular file (") + kind + ")";
}

ResolvedPath resolvePath(std::string path)
{
    ResolvedPath r;
    // Hop 0 looks at the path as given, so a chain of 40 links still resolves; a longer one, or a
    // loop, runs out of hops and ends as ELOOP.
    for (int hop = 0; hop <= MaxLinkHops; ++hop) {
        if ((r.descriptor = descriptorNamedBy(path)) >= 0) {
            // A number that is not open fails here with EBADF, and the descriptor stays set beside
            // the error.
            if (fstat(r.descriptor, &r.info) != 0)
                r.error = errno;
            r.exists = r.error == 0;
            return r;
        }
        // Only the last name is examined by hand; realpath settles the folder and its links.
        // "a.wav" splits into "." and "a.wav", "/a.wav" into "/" and "a.wav".
        const size_t slash = path.rfind('/');
        const std::string folder = slash == std::string::npos ? "."
                                   : slash == 0               ? "/"
                                                              : path.substr(0, slash);
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        if (name.empty() || name == "." || name == "..") {
            // A folder by its form: only its existence matters.
            r.path = path;
            r.exists = stat(path.c_str(), &r.info) == 0;
            if (!r.exists)
                r.error = errno;
            return r;
        }
        char real[PATH_MAX];
        if (!realpath(folder.c_str(), real)) {
            r.error = errno;
            return r;
        }
        // Joining the root as it stands would give "//name", which matches none of the descriptor
        // prefixes.
        const std::string full =
            (std::strcmp(real, "/") == 0 ? std::string() : std::string(real)) + "/" + name;
        // The folder itself may have led to the descriptors: where /dev/fd is a link to
        // /proc/self/fd, "/dev/./fd/1" arrives here as /proc/PID/fd/1. This has to come before
        // lstat, which would show a plain link to follow to the file behind it.
        if (descriptorNamedBy(full) >= 0) {
            path = full;
            continue;
        }
        // The folder exists at this point, so ENOENT means only that the name is free: no error,
        // and the path where a file would be created. A missing folder has already failed at
        // realpath.
        if (lstat(full.c_str(), &r.info) != 0) {
            r.error = errno == ENOENT ? 0 : errno;
            r.path = full;
            return r;
        }
        if (!S_ISLNK(r.info.st_mode)) {
            r.exists = true;
            r.path = full;
            return r;
        }
        char target[PATH_MAX];
        // readlink adds no terminator, so one byte is kept back for it.
        const ssize_t length = readlink(full.c_str(), target, sizeof target - 1);
        if (length < 0) {
            r.error = errno;
            return r;
        }
        target[length] = '\0';
        // A relative target counts from the folder that holds the link: "../c" in /a/b gives
        // "/a/b/../c", which the next hop resolves.
        path = target[0] == '/' ? std::string(target) : std::string(real) + "/" + target;
    }
    r.error = ELOOP;
    return r;
}

WriteTarget classifyWriteTarget(const ResolvedPath& r)
{
    WriteTarget target;
    if (r.error != 0) {
        target.problem = errorText(r.error);
        return target;
    }
    target.ok = true;
    // A descriptor is a stream even when it is open on a regular file, so that file is written
    // through and not renamed over.
    if (r.descriptor >= 0 || (r.exists && (S_ISCHR(r.info.st_mode) || S_ISFIFO(r.info.st_mode)))) {
        target.kind = WriteTargetKind::Stream;
        return target;
    }
    if (!r.exists) {
        target.kind = WriteTargetKind::New;
        return target;
    }
    target.ok = false;
    if (S_ISDIR(r.info.st_mode)) {
        target.problem = errorText(EISDIR);
        return target;
    }
    if (!S_ISREG(r.info.st_mode)) {
        target.problem = notRegularText(r.info.st_mode);
        return target;
    }
    // A file without any write permission bit is write-protected for everyone: root, whom the
    // system would let open it, is refused too.
    if ((r.info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        target.problem = errorText(EACCES);
        return target;
    }
    // Writing over needs the file to open for writing (it is not truncated here).
    const int file = open(r.path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // The open can fail where the permission bits look fine, for example on a read-only file
    // system.
    if (file < 0) {
        target.problem = errorText(errno);
        return target;
    }
    close(file);
    target.ok = true;
    target.kind = WriteTargetKind::File;
    return target;
}

WriteTarget inspectWriteTarget(const std::string& path) { return classifyWriteTarget(resolvePath(path)); }

FileIdentity identifyFile(const std::string& path)
{
    const ResolvedPath r = resolvePath(path);
    FileIdentity identity;
    if (r.error == ENOENT) {
        // In a folder yet to be made: its name is all there is to compare.
        std::error_code ignored;
        identity.resolvedPath = std::filesystem::absolute(path, ignored).lexically_normal().string();
        return identity;
    }
    // The identity stays empty here, and sameFile matches an empty one with nothing, not even
    // itself.
    if (r.error != 0)
        return identity;
    identity.exists = r.exists;
    if (!r.exists) {
        identity.resolvedPath = r.path;
        return identity;
    }
    // The type decides, not the way the path was named: /dev/stdout redirected to a file is
    // compared by that file's device and inode.
    identity.stream = !S_ISREG(r.info.st_mode) && !S_ISDIR(r.info.st_mode);
    identity.device = static_cast<uint64_t>(r.info.st_dev);
    identity.inode = static_cast<uint64_t>(r.info.st_ino);
    return identity;
}

bool sameFile(const FileIdentity& a, const FileIdentity& b)
{
    if (a.stream || b.stream)
        return false;
    if (a.exists && b.exists)
        return a.device == b.device && a.inode == b.inode;
    if (!a.exists && !b.exists)
        return !a.resolvedPath.empty() && a.resolvedPath == b.resolvedPath;
    return false;
}

} // namespace kalvitone
