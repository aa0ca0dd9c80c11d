// Whole-file reading and atomic replacement, standard C++ only.
//
// A write goes to a temporary file in the target's folder (so the final rename stays within one
// file system), named ".kalvitone-<16 random hex digits>.tmp" whatever the target is called (so
// a target whose name is near the length limit can still be written), and created exclusively
// so that it never meets another file. Every write, the flush and the close are checked; only then is the
// temporary file renamed over the target. A symbolic link as target is followed: the file it
// points to is replaced and the link stays. A target that exists but is not a regular file
// (a directory, a device) is refused rather than replaced.

#include "model/FileIo.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace kalvitone {

namespace fs = std::filesystem;

namespace {

std::string errnoText(int error) { return std::strerror(error); }

// Creates a new, empty file beside `target` for writing; nullptr when none could be made.
std::FILE* createTemporaryBeside(const fs::path& target, fs::path& created, int& error)
{
    static std::mt19937_64 names {std::random_device {}()};
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, "%016llx.tmp", static_cast<unsigned long long>(names()));
        created = folder / (std::string(".kalvitone-") + suffix);
        errno = 0;
        // "x": fail instead of opening a file that already exists.
        if (std::FILE* file = std::fopen(created.c_str(), "wbx"))
            return file;
        error = errno;
        if (error != EEXIST)
            return nullptr;
    }
    return nullptr;
}

} // namespace

FileReadResult readFileStart(const std::string& path, size_t maxBytes)
{
    FileReadResult result;
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        result.problem = errnoText(EISDIR);
        return result;
    }
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        result.problem = errnoText(errno);
        return result;
    }
    // In chunks, so that a generous limit does not allocate more than the file holds.
    constexpr size_t chunk = 64 * 1024;
    while (result.bytes.size() < maxBytes) {
        const size_t had = result.bytes.size();
        const size_t wanted = std::min(chunk, maxBytes - had);
        result.bytes.resize(had + wanted);
        const size_t got = std::fread(result.bytes.data() + had, 1, wanted, file);
        result.bytes.resize(had + got);
        if (got < wanted)
            break;
    }
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed) {
        result.bytes.clear();
        result.problem = errnoText(error ? error : EIO);
        return result;
    }
    result.ok = true;
    return result;
}

FileWriteResult writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FileWriteResult result;
    std::error_code ec;
    fs::path target = path;
    if (fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec)
            target = resolved;
    }
    const fs::file_status existing = fs::status(target, ec);
    const bool targetExists = fs::exists(existing);
    if (targetExists && !fs::is_regular_file(existing)) {
        result.problem = fs::is_directory(existing) ? errnoText(EISDIR) : "Not a regular file";
        return result;
    }

    fs::path temporary;
    int error = 0;
    std::FILE* file = createTemporaryBeside(target, temporary, error);
    if (!file) {
        result.problem = errnoText(error ? error : EIO);
        return result;
    }

    errno = 0;
    bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    written = written && std::fflush(file) == 0;
    error = errno;
    const bool closed = std::fclose(file) == 0;
    if (written && !closed)
        error = errno;
    if (!written || !closed) {
        fs::remove(temporary, ec);
        result.problem = errnoText(error ? error : EIO);
        return result;
    }

    if (targetExists)
        fs::permissions(temporary, existing.permissions(), fs::perm_options::replace, ec);
    fs::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        result.problem = ec.message();
        return result;
    }
    result.ok = true;
    return result;
}

bool existingFileIsWritable(const std::string& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return false;
    // "r+" opens for writing without truncating and without creating.
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

bool pathExists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

} // namespace kalvitone
