#pragma once
// What a path leads to, for a write or for telling two paths apart, on the system's file calls
// (POSIX). A path is resolved by hand, one link at a time: a link to nothing then leads to the
// file to create, a loop is noticed, and a name of one of the process's descriptors
// (/dev/stdout -> /proc/self/fd/1) is caught before the kernel's own link would lead to the
// file behind it (which a rename would replace on a new inode).

#include <cstdint>
#include <string>
#include <sys/stat.h>

namespace kalvitone {

// What writeFileAtomically (FileIo.h) would meet at a path, without writing anything. An existing
// regular file must have a write permission bit and open for writing (it is not truncated here):
// one that does not is refused with its reason, "Permission denied", whoever runs the program.
enum class WriteTargetKind {
    New,    // nothing there yet (or a link to nothing): the file will be created
    File,   // an existing regular file that may be written over
    Stream, // a descriptor, a character device or a pipe: written through
};
struct WriteTarget {
    bool ok = false;
    WriteTargetKind kind = WriteTargetKind::New;
    std::string problem; // when !ok: why nothing can be written there, e.g. "Permission denied"
};
WriteTarget inspectWriteTarget(const std::string& path);

// Which file a path leads to (links and descriptor names followed), for telling whether two
// paths name one file.
struct FileIdentity {
    bool exists = false;
    bool stream = false; // a device, pipe or socket: not a file a write would replace
    uint64_t device = 0; // when exists
    uint64_t inode = 0;
    std::string resolvedPath; // when it does not exist: where it would be created ("" unknown)
};
FileIdentity identifyFile(const std::string& path);

// True when both are the same regular file (device and inode), or both would be created at the
// same resolved path. Streams are never "the same file": writing one twice replaces nothing.
bool sameFile(const FileIdentity& a, const FileIdentity& b);

// ---- For the reading and writing of FileIo.cpp -----------------------------------------------

// Where a path leads, links and descriptor names followed.
struct ResolvedPath {
    int error = 0;       // non-zero: the path leads nowhere (ELOOP, a missing folder, ...)
    int descriptor = -1; // >= 0: an open descriptor of this process
    std::string path;    // otherwise the final path, without links (it may not exist)
    bool exists = false;
    struct stat info {};
};
ResolvedPath resolvePath(std::string path);

// What a resolved path is for a write; `ok` false with the reason when it cannot be written.
WriteTarget classifyWriteTarget(const ResolvedPath& resolved);

// "Not a regular file (a named pipe)" and the like, for a file of `mode`.
std::string notRegularText(mode_t mode);

} // namespace kalvitone
