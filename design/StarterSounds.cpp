/*
 * Lists sound and curve files by folder, pairs each with its manifest line, and looks one up by
 * name. Every listing goes through listFolder, which reads the disk anew on each call, so nothing
 * is cached. The library listing runs it over the ordered folders of soundFolders and keeps the
 * first entry of each name, so that order decides which file a name means.
 */
#include "design/StarterSounds.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <system_error>

namespace kalvitone::design {

namespace {

// Always gives at least one field, and keeps empty ones: "a", two tabs and "b" give "a", "" and
// "b".
std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

// The files with `extension` in `folder`, each with the second and the last field of its
// manifest line.
std::vector<StarterEntry> listFolder(const std::filesystem::path& folder, const std::string& extension,
                                     const std::string& manifest)
{
    std::map<std::string, std::vector<std::string>> lines;
    std::ifstream in(folder / manifest);
    for (std::string line; std::getline(in, line);) {
        // Manifests with CRLF line ends would otherwise carry the '\r' into the description.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields = splitTabs(line);
        // std::move is only a cast, so fields[0] is still intact when the key is read. A repeated
        // name keeps its last line.
        lines[fields[0]] = std::move(fields);
    }

    std::vector<StarterEntry> entries;
    std::error_code error;
    // With the error argument a missing folder gives an empty loop instead of an exception.
    for (const auto& file : std::filesystem::directory_iterator(folder, error)) {
        if (file.path().extension() != extension || !file.is_regular_file(error))
            continue;
        StarterEntry entry;
        entry.name = file.path().stem().string();
        entry.path = file.path();
        // Three fields are the least that hold both a kind and a separate description; a shorter
        // line leaves both empty.
        if (const auto it = lines.find(entry.name); it != lines.end() && it->second.size() >= 3) {
            entry.kind = it->second[1];
            entry.description = it->second.back();
        }
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(),
              [](const StarterEntry& a, const StarterEntry& b) { return a.name < b.name; });
    return entries;
}

} // namespace

std::vector<StarterEntry> starterSounds(const std::filesystem::path& dataDir)
{
    return listFolder(dataDir / "sounds", ".kvt", "sounds.txt");
}

std::vector<StarterEntry> starterCurves(const std::filesystem::path& dataDir)
{
    return listFolder(dataDir / "curves", ".tbl", "curves.txt");
}

std::optional<StarterEntry> findStarterSound(const std::filesystem::path& dataDir, const std::string& name)
{
    for (StarterEntry& entry : starterSounds(dataDir)) {
        if (entry.name == name)
            return std::move(entry);
    }
    return std::nullopt;
}

std::vector<std::filesystem::path> soundFolders(const std::filesystem::path& dataDir)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> folders;
    // Paths are compared as written, without resolving links, and the first occurrence keeps its
    // rank.
    auto add = [&](const fs::path& folder) {
        if (folder.is_absolute() && std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    };
    const char* home = std::getenv("XDG_DATA_HOME");
    if (home && *home)
        add(fs::path(home) / "kalvitone" / "sounds");
    else if (const char* user = std::getenv("HOME"); user && *user)
        add(fs::path(user) / ".local" / "share" / "kalvitone" / "sounds");
    const char* shared = std::getenv("XDG_DATA_DIRS");
    std::string list = shared && *shared ? shared : "/usr/local/share:/usr/share";
    // A missing colon is clamped to the end of the list, and the next start then ends the loop.
    // "/a::/b" gives "/a" at 0..2, skips the empty part at 3, and gives "/b" at 4..6.
    for (size_t start = 0; start <= list.size();) {
        const size_t colon = std::min(list.find(':', start), list.size());
        if (colon > start)
            add(fs::path(list.substr(start, colon - start)) / "kalvitone" / "sounds");
        start = colon + 1;
    }
    // Made absolute first, because add drops relative paths.
    add((fs::absolute(dataDir) / "sounds").lexically_normal());
    return folders;
}

std::vector<StarterEntry> librarySounds(const std::filesystem::path& dataDir)
{
    std::vector<StarterEntry> sounds;
    for (const std::filesystem::path& folder : soundFolders(dataDir))
        for (StarterEntry& entry : listFolder(folder, ".kvt", "sounds.txt"))
            if (std::none_of(sounds.begin(), sounds.end(),
                             [&](const StarterEntry& known) { return known.name == entry.name; }))
                sounds.push_back(std::move(entry));
    // Sorting waits until all folders are merged, since the merge relies on folder order.
    std::sort(sounds.begin(), sounds.end(),
              [](const StarterEntry& a, const StarterEntry& b) { return a.name < b.name; });
    return sounds;
}

std::optional<StarterEntry> findLibrarySound(const std::filesystem::path& dataDir, const std::string& name)
{
    for (StarterEntry& entry : librarySounds(dataDir)) {
        if (entry.name == name)
            return std::move(entry);
    }
    return std::nullopt;
}

std::filesystem::path findDataDirectory(const std::filesystem::path& executable,
                                        const std::filesystem::path& installedDataDir)
{
    // Two steps up from the program: "/usr/bin/tool" gives "/usr/share/kalvitone".
    const std::filesystem::path beside = executable.parent_path().parent_path() / "share" / "kalvitone";
    std::error_code error;
    if (std::filesystem::is_directory(beside / "sounds", error))
        return beside;
    return installedDataDir;
}

} // namespace kalvitone::design
