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

// Reads at most `maxBytes` bytes from the start of the file.
FileReadResult readFileStart(const std::string& path, size_t maxBytes);

struct FileWriteResult {
    bool ok = false;
    std::string problem; // when !ok, e.g. "No space left on device"
};

// Replaces the file at `path` by `bytes` atomically (temporary file + rename). An existing
// target keeps its permission bits.
FileWriteResult writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

// True when a file exists at `path` and could be opened for writing without truncating it:
// the "does it exist, may I write over it" test that comes before the overwrite question.
bool existingFileIsWritable(const std::string& path);

// True when a file (or anything else) exists at `path`.
bool pathExists(const std::string& path);

} // namespace kalvitone
