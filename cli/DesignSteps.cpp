/*
 * Draws seeds, prints the two listings and joins the sounds' names. Each listing goes over its
 * entries twice, first for the widest cell and then to print through padded, so that the columns
 * line up.
 */
#include "cli/DesignSteps.h"

#include "design/Generators.h"
#include "design/StarterSounds.h"

#include <algorithm>
#include <ostream>
#include <random>

namespace kalvitone::cli {

namespace {

// Left-aligned in a column `width` wide, with two spaces after it.
std::string padded(std::string_view text, size_t width)
{
    std::string s(text);
    // Taking the larger length keeps a text longer than the column whole, where resizing to
    // `width` would cut it. "coin" at width 6 becomes 6 characters, then 8 with the gap.
    s.resize(std::max(width, s.size()), ' ');
    return s + "  ";
}

} // namespace

uint64_t freshSeed()
{
    std::random_device device;
    // One draw gives 32 bits, so two fill the halves of the seed. The cast widens a draw before
    // the shift, which a 32-bit value could not take.
    return (uint64_t(device()) << 32) ^ device();
}

void listCategories(std::ostream& out)
{
    size_t width = 0;
    for (size_t i = 0; i < design::generatorCount(); ++i)
        width = std::max(width, design::generatorAt(i).name.size());
    for (size_t i = 0; i < design::generatorCount(); ++i)
        out << padded(design::generatorAt(i).name, width) << design::generatorAt(i).description << '\n';
}

bool listSounds(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err)
{
    const std::vector<design::StarterEntry> sounds = design::librarySounds(dataDir);
    if (sounds.empty()) {
        err << "kalvitone-render: no library sounds in " << (dataDir / "sounds").string() << '\n';
        return false;
    }
    size_t nameWidth = 0, kindWidth = 0;
    for (const design::StarterEntry& sound : sounds) {
        nameWidth = std::max(nameWidth, sound.name.size());
        kindWidth = std::max(kindWidth, sound.kind.size());
    }
    for (const design::StarterEntry& sound : sounds)
        out << padded(sound.name, nameWidth) << padded(sound.kind, kindWidth) << sound.description << '\n';
    return true;
}

std::string soundNames(const std::filesystem::path& dataDir)
{
    std::string names;
    for (const design::StarterEntry& sound : design::librarySounds(dataDir))
        names += (names.empty() ? "" : ", ") + sound.name;
    return names;
}

} // namespace kalvitone::cli
