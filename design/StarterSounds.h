#pragma once
// The starter library: sound documents (sounds/*.kvt) and table files (curves/*.tbl) under one
// data folder: share/kalvitone/ of an installation, share/kalvitone/ of the build tree, or the
// starter/ folder of the sources. Each folder may hold a manifest (sounds/sounds.txt,
// curves/curves.txt) that gives every file its category or table and a description, one line a
// file, fields separated by tabs, '#' starting a comment line:
//   sounds.txt: name, category, how it was made, description
//   curves.txt: name, table (wave, envelope or fm), description
// A file without a manifest line is still listed, with neither.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kalvitone::design {

struct StarterEntry {
    std::string name;        // the file name without its extension, e.g. "coin-bright"
    std::string kind;        // the sound's category or the curve's table; empty without manifest line
    std::string description; // empty without manifest line
    std::filesystem::path path;
};

// The sounds and the curves of the data folder `dataDir`, sorted by name; empty when the folder
// or its subfolder is missing.
std::vector<StarterEntry> starterSounds(const std::filesystem::path& dataDir);
std::vector<StarterEntry> starterCurves(const std::filesystem::path& dataDir);

// The sound called `name` (exact), or nothing.
std::optional<StarterEntry> findStarterSound(const std::filesystem::path& dataDir, const std::string& name);

// The folders of sound documents that are at hand by name (--sound, the window's Library menu),
// in the order that decides a name found in two of them, the first winning: the user's own,
// $XDG_DATA_HOME/kalvitone/sounds ($HOME/.local/share/kalvitone/sounds when that is unset or
// empty), then kalvitone/sounds under each folder of $XDG_DATA_DIRS (/usr/local/share and
// /usr/share when unset or empty), then the starter library's `dataDir`/sounds. A relative
// folder in those variables is ignored, as the base directory convention asks; a folder named
// twice counts once. The folders need not exist.
std::vector<std::filesystem::path> soundFolders(const std::filesystem::path& dataDir);

// The sounds of all soundFolders, sorted by name, one for each name (the first folder's); a
// folder may have a sounds.txt manifest as the starter library's does.
std::vector<StarterEntry> librarySounds(const std::filesystem::path& dataDir);

// The library sound called `name` (exact), or nothing.
std::optional<StarterEntry> findLibrarySound(const std::filesystem::path& dataDir, const std::string& name);

// The data folder of a program at `executable`: the "share/kalvitone" beside the folder that
// holds it (bin/ of an installation, cli/ of the build tree) when it has a sounds folder, else
// `installedDataDir` (where the installation was configured to put it).
std::filesystem::path findDataDirectory(const std::filesystem::path& executable,
                                        const std::filesystem::path& installedDataDir);

} // namespace kalvitone::design
