#include "cli/LibraryLocation.h"

#include "design/SoundLibrary.h"

#include <system_error>

#ifndef KALVITONE_DATA_DIR
#error "KALVITONE_DATA_DIR must be defined by the build (the installed share/kalvitone)"
#endif

namespace kalvitone::cli {

std::filesystem::path libraryDataDirectory()
{
    // The running program's own file, whatever the working folder or the name it was started by.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return KALVITONE_DATA_DIR;
    return design::findDataDirectory(program, KALVITONE_DATA_DIR);
}

} // namespace kalvitone::cli
