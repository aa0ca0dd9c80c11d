/*
 * Gives categories and Randomize one common list, addressed by index or by name. The random entry
 * sits just past the last category, so new categories move its index but not its name.
 */
#include "design/Generators.h"

#include "design/Categories.h"
#include "design/Randomize.h"

#include <cassert>

namespace kalvitone::design {

size_t generatorCount() { return categories().size() + 1; }

Generator generatorAt(size_t index)
{
    assert(index < generatorCount());
    if (index < categories().size())
        return {categories()[index].name, categories()[index].description};
    return {RandomCategory, "Any audible sound the controls can make (Randomize)."};
}

bool isGeneratorName(std::string_view name)
{
    return name == RandomCategory || findCategory(name) != nullptr;
}

std::string generatorNames()
{
    std::string names;
    for (size_t i = 0; i < generatorCount(); ++i)
        names += (i > 0 ? ", " : "") + std::string(generatorAt(i).name);
    return names;
}

SoundParameters generatedSound(std::string_view name, uint64_t seed, const SoundParameters& kept,
                               const LockSet& locks)
{
    // Randomize takes the locks into its own drawing, so it returns at once.
    if (name == RandomCategory)
        return randomizeSound(seed, kept, locks);
    const Category* category = findCategory(name);
    assert(category);
    SoundParameters p = generateSound(*category, seed);
    // A category's recipe knows nothing of locks, so the kept parts overwrite the finished sound.
    locks.keep(kept, p);
    return p;
}

} // namespace kalvitone::design
