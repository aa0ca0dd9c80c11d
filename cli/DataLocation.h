#pragma once
// Where kalvitone-render finds the starter library (design/StarterSounds.h): share/kalvitone/
// beside the folder that holds the running program (bin/ of an installation, cli/ of the build
// tree, into whose share/kalvitone/ the build copies the library), else the folder the
// installation was configured with.

#include <filesystem>

namespace kalvitone::cli {

std::filesystem::path dataDirectory();

} // namespace kalvitone::cli
