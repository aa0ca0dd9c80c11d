/*
 * Gives tests a tiny tmpfs that can be filled or made read-only, and helpers that write files and
 * read a folder back. Mounting first moves into a private mount namespace, then makes the folder,
 * then mounts on it; a failure at any step ends with a reason instead of an object. The mounted_
 * flag records whether the destructor has something to unmount.
 */
#include "FaultMounts.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <system_error>

namespace kalvitone::fault {

namespace fs = std::filesystem;

namespace {

constexpr size_t PageSize = 4096;

// Enters the process's own mount namespace once; the reason when that is refused.
const std::string& privateNamespaceProblem()
{
    // The static runs this once, and a refusal is remembered rather than tried again. unshare
    // moves the calling thread, and threads or children started later inherit the namespace;
    // threads already running stay outside it.
    static const std::string problem = []() -> std::string {
        if (unshare(CLONE_NEWNS) != 0)
            return std::string("cannot make a private mount namespace: ") + std::strerror(errno);
        // Keep every mount made from here on inside this namespace.
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("cannot make the mounts private: ") + std::strerror(errno);
        return {};
    }();
    return problem;
}

} // namespace

std::unique_ptr<TinyFileSystem> TinyFileSystem::mount(size_t bytes, std::string& why)
{
    if (!privateNamespaceProblem().empty()) {
        why = privateNamespaceProblem();
        return nullptr;
    }
    std::unique_ptr<TinyFileSystem> made;
    try {
        // The constructor is private, so make_unique cannot be used.
        made.reset(new TinyFileSystem);
    } catch (const std::system_error& error) {
        why = error.what();
        return nullptr;
    }
    // 5000 bytes round up to 2 pages, 8192 bytes. The size must be above 0, because tmpfs takes
    // size=0 as no limit.
    const size_t pages = (bytes + PageSize - 1) / PageSize;
    const std::string options = "size=" + std::to_string(pages * PageSize) + ",mode=0755";
    if (::mount("tmpfs", made->path().c_str(), "tmpfs", 0, options.c_str()) != 0) {
        why = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
        return nullptr; // the folder goes with `made`; nothing is mounted on it
    }
    made->mounted_ = true;
    return made;
}

TinyFileSystem::~TinyFileSystem()
{
    // MNT_DETACH takes the file system off the folder even while a file on it is still open.
    if (mounted_)
        umount2(path().c_str(), MNT_DETACH);
    // The folder itself goes with folder_, after the file system is off it.
}

size_t TinyFileSystem::freeBytes() const
{
    struct statvfs info {};
    if (statvfs(path().c_str(), &info) != 0)
        return 0;
    return static_cast<size_t>(info.f_bavail) * info.f_frsize;
}

bool TinyFileSystem::fill(size_t leaveFree)
{
    // Appending lets a second call go on from the first; truncating would give the room back.
    std::FILE* filler = std::fopen(file("filler").c_str(), "ab");
    if (!filler)
        return false;
    // Without a buffer each write reaches the file system at once, so freeBytes sees it and a full
    // disk shows in that fwrite.
    std::setvbuf(filler, nullptr, _IONBF, 0);
    const std::vector<char> block(PageSize, 'f');
    // Bounded, in case the file system keeps reporting room that it never gives.
    for (int blocks = 0; freeBytes() > leaveFree && blocks < 1 << 16; ++blocks) {
        // The loop has just checked that more than leaveFree is free, so the unsigned subtraction
        // does not wrap. tmpfs hands out whole pages, so less than leaveFree may remain: with 4096
        // free and 1000 to leave, writing 3096 bytes takes the last page.
        const size_t chunk = std::min(PageSize, freeBytes() - leaveFree);
        if (std::fwrite(block.data(), 1, chunk, filler) != chunk)
            break;
    }
    std::fclose(filler);
    return freeBytes() <= leaveFree;
}

bool TinyFileSystem::makeReadOnly()
{
    // A remount changes the mount in place and keeps its files. The kernel refuses it while a file
    // there is open for writing.
    return ::mount(nullptr, path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

FolderContents folderContents(const fs::path& folder)
{
    FolderContents contents;
    std::error_code ec;
    // A folder that cannot be opened gives an empty map, just as an empty folder does.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        contents[entry.path().filename().string()] =
            std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    return contents;
}

bool writeFileDirectly(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the stream, so a write that fails only then still counts in the result.
    out.close();
    return static_cast<bool>(out);
}

} // namespace kalvitone::fault
