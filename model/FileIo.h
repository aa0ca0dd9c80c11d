#pragma once
// Whole-file reading and safe writing for the program's files (sound documents, table files,
// Wave exports). Standard C++ only.
//
// Writes never leave a damaged file behind: the bytes go to a temporary file beside the target,
// which is flushed, closed and checked, then renamed over the target. On any failure the old
// target is untouched, the temporary file is removed, and the caller gets a reason to report.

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
// A directory fails with "Is a directory".
FileReadResult readFileStart(const std::string& path, size_t maxBytes);

struct FileWriteResult {
    bool ok = false;
    std::string problem; // when !ok, e.g. "No space left on device"
};

// Replaces the file at `path` by `bytes` atomically (temporary file + rename), so the file is
// exactly `bytes` long afterwards. An existing target keeps its permission bits (not its owner);
// a symbolic link is followed and stays a link. A target that exists but is not a regular file
// (a directory, a device) is refused: "Is a directory", "Not a regular file". The data is
// flushed to the system, not forced to the disk.
FileWriteResult writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

// True when a file exists at `path` and could be opened for writing without truncating it:
// the "does it exist, may I write over it" test that comes before the overwrite question.
bool existingFileIsWritable(const std::string& path);

// True when a file (or anything else) exists at `path`.
bool pathExists(const std::string& path);

} // namespace kalvitone
