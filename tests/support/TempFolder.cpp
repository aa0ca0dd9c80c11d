#include "tests/support/TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace kalvitone::testing {

TempFolder::TempFolder(std::string_view label)
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("kalvitone-" + std::string(label) + "-XXXXXX")).string();
    // mkdtemp overwrites the X's in place, so after success `pattern` holds the real folder name.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "cannot make a temporary folder " + pattern);
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace kalvitone::testing
