#pragma once
// Whole-file reading and safe writing for the program's files (sound documents, table files,
// Wave exports), on the system's own file calls.
//
// Writes never leave a damaged file behind: the bytes for a regular file go to a temporary file
// beside the target, which is written, closed and checked, then renamed over the target. On any
// failure the old target is untouched, the temporary file is removed, and the caller gets a
// reason to report. A path that names an open descriptor of the process (/dev/stdout,
// /proc/self/fd/N), a character device or a pipe is written through, never renamed over.
//
// Reads never block on a pipe: only regular files are read by name; standard input is read by
// readStandardInput.

#include "files/FileTargets.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kalvitone {

struct FileReadResult {
    bool ok = false;
    std::vector<uint8_t> bytes;
    std::string problem; // when !ok, e.g. "No such file or directory"
};

// Reads at most `maxBytes` bytes from the start of the file (a larger file is not an error).
// Only a regular file is read: a directory fails with "Is a directory", anything else (a named
// pipe, a device, a socket) with "Not a regular file (a named pipe)" and the like, at once.
FileReadResult readFileStart(const std::string& path, size_t maxBytes);

// Reads at most `maxBytes` bytes of standard input, whatever it is (a pipe, a terminal, a file),
// until its end.
FileReadResult readStandardInput(size_t maxBytes);

// Reads at most `maxBytes` bytes from the open descriptor `file`, from its position until its
// end, retrying interrupted reads and waiting on a non-blocking descriptor. On failure no bytes
// are kept.
FileReadResult readAll(int file, size_t maxBytes);

// Writes all of `bytes` to the open descriptor `file` at its position, retrying interrupted
// writes and waiting on a non-blocking descriptor; 0, or the errno of the failure (EIO when
// the descriptor takes nothing).
int writeAll(int file, const std::vector<uint8_t>& bytes);

struct FileWriteResult {
    bool ok = false;
    std::string problem; // when !ok, e.g. "No space left on device"
};

// Makes the file at `path` exactly `bytes`:
// - a regular file (new or existing) is replaced atomically (temporary file + rename). An
//   existing one keeps its permission bits (not its owner) and must be writable: a file that
//   cannot be opened for writing is refused with its reason ("Permission denied").
// - symbolic links are followed and stay: an existing target's content is replaced, a missing
//   target is created; a loop fails with "Too many levels of symbolic links".
// - an open descriptor of the process (/dev/stdout, /dev/fd/N, /proc/self/fd/N), a character
//   device or a named pipe is written through, at its current position.
// - a directory is refused ("Is a directory"), a block device or a socket too ("Not a regular
//   file (a socket)").
// Durability::Synced (the default) puts a regular file on the disk before the write reports
// success: the temporary file is synced before the rename and the folder after it, so that a
// crash or power cut afterwards leaves the new file, never an empty or old one. Flushed hands the
// data to the system only, which writes it in its own time: for many files at speed. A stream
// is never synced. Threads may write at the same time, up to MaxConcurrentWrites regular files
// at once; beyond that a write fails with "Too many open files".
enum class Durability { Flushed, Synced };
FileWriteResult writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                                    Durability durability = Durability::Synced);
constexpr int MaxConcurrentWrites = 256;

// True when a file (or anything else, a link to nothing included) exists at `path`.
bool pathExists(const std::string& path);

// Removes the temporary files of the writes in progress, if any, and lets no write create one
// from then on. Async-signal-safe: for a handler of the ending signals (EndingSignals.h) that
// ends the process, on any thread; it waits for a creation under way on another thread to
// finish. Those signals are held back in the writing thread while a temporary file is being
// created or renamed, so the handler never misses one nor removes a stranger's. The temporary
// files of a process killed outright are removed by the next run that writes in their folder.
void removeTemporaryFileOfInterruptedWrite();

} // namespace kalvitone
