#pragma once
// The running program's own file, whatever the working folder or the name it was started by:
// where kalvitone-render looks for its helpers and its data folder.

#include <filesystem>

namespace kalvitone::cli {

// The absolute path of the program's executable, or an empty path when the system does not
// tell it.
std::filesystem::path programPath();

} // namespace kalvitone::cli
