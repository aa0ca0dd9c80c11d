/*
 * Resolves Linux's /proc/self/exe link to find the running executable, without throwing on
 * failure.
 */
#include "cli/ProgramPath.h"

#include <system_error>

namespace kalvitone::cli {

std::filesystem::path programPath()
{
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program;
}

} // namespace kalvitone::cli
