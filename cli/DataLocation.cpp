/*
 * Finds the library folder from the running program's own path, and falls back on the folder set
 * by the build when that path is unknown.
 */
#include "cli/DataLocation.h"

#include "cli/ProgramPath.h"
#include "design/StarterSounds.h"

#ifndef KALVITONE_DATA_DIR
#error "KALVITONE_DATA_DIR must be defined by the build (the installed share/kalvitone)"
#endif

namespace kalvitone::cli {

std::filesystem::path dataDirectory()
{
    const std::filesystem::path program = programPath();
    if (program.empty())
        return KALVITONE_DATA_DIR;
    return design::findDataDirectory(program, KALVITONE_DATA_DIR);
}

} // namespace kalvitone::cli
