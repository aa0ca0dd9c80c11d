#pragma once
// The helpers of kalvitone-render's sound-design options: a fresh seed for a run that names
// none, the two listings (--list-categories, --list-sounds) and the names --sound takes.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace kalvitone::cli {

// A seed from the system's random source, for a run that names none.
uint64_t freshSeed();

// One line per category, "NAME  DESCRIPTION", then "random".
void listCategories(std::ostream& out);

// One line per library sound, "NAME  CATEGORY  DESCRIPTION". False, with the reason on `err`,
// when the library has no sounds.
bool listSounds(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);

// "coin-bright, coin-echo, ...": the names --sound takes, or an empty text.
std::string soundNames(const std::filesystem::path& dataDir);

} // namespace kalvitone::cli
