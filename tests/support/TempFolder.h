#pragma once
// A folder of its own for one test: made at run time under the system's temporary folder with a
// name no other process can hold (mkdtemp), mode 0700, and removed with everything in it when
// the object goes. A folder that cannot be made throws, so the test fails at once and says why.

#include <filesystem>
#include <string>
#include <string_view>

namespace kalvitone::testing {

class TempFolder {
public:
    // `label` goes into the folder's name ("kalvitone-<label>-XXXXXX"), so that a folder left
    // behind by a killed test shows which test made it.
    explicit TempFolder(std::string_view label = "test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The path of `name` inside the folder.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

} // namespace kalvitone::testing
