#pragma once
// The helpers of kalvitone-render's sound-design options: a fresh seed for a run that names
// none, the two listings (--list-categories, --list-sounds), the names --sound takes, and the
// file names of --variations.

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

// The file name of variation `index` (1-based) of `count`: NAME-01, NAME-02, ... with at least
// two digits, as many as `count` needs.
std::string variationName(const std::string& name, int32_t index, int32_t count);

} // namespace kalvitone::cli
