#pragma once
// Small file systems for fault injection: a tmpfs of a few kilobytes that can be filled to the
// last byte or made read-only, mounted in a mount namespace private to this test process.
//
// Tests run as root, and root ignores permission bits, so only a read-only mount makes a folder
// truly unwritable; only a tiny tmpfs makes a disk fill up without touching the machine's own.
// The namespace means nobody else sees the mounts and they vanish with the process, even when a
// test crashes. Where the process may not mount (no CAP_SYS_ADMIN, a locked-down container),
// mount() says why and the test skips with that reason.

#include "tests/support/TempFolder.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kalvitone::fault {

class TinyFileSystem {
public:
    // A fresh tmpfs of `bytes` (rounded up to whole 4 KiB pages) on a new folder under the
    // system's temporary folder; nullptr, with the reason in `why`, when it cannot be mounted.
    static std::unique_ptr<TinyFileSystem> mount(size_t bytes, std::string& why);
    ~TinyFileSystem(); // unmounts, then removes the folder

    TinyFileSystem(const TinyFileSystem&) = delete;
    TinyFileSystem& operator=(const TinyFileSystem&) = delete;

    const std::filesystem::path& path() const { return folder_.path(); }
    std::string file(const std::string& name) const { return folder_.file(name); }

    // Writes a file named "filler" until at most `leaveFree` bytes remain free.
    // False when the file system did not fill up as asked.
    bool fill(size_t leaveFree = 0);

    // Remounts the file system read-only. False when that is refused.
    bool makeReadOnly();

    // Free bytes as the file system reports them.
    size_t freeBytes() const;

private:
    TinyFileSystem() : folder_("fault") {}
    testing::TempFolder folder_; // the mount point
    bool mounted_ = false;
};

// Every regular file in `folder` (not recursive) with its bytes: what a test compares before
// and after a failed save to show that nothing changed and nothing was left behind.
using FolderContents = std::map<std::string, std::vector<uint8_t>>;
FolderContents folderContents(const std::filesystem::path& folder);

// Writes `bytes` to `path` directly (for setting up an "old" file).
bool writeFileDirectly(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace kalvitone::fault
