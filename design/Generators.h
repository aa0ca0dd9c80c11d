#pragma once
// The sound generators by name, as kalvitone-render's --generate and the C library's
// kvt_sound_generate take them: every category (Categories.h), then "random" (Randomize.h).

#include "design/LockSet.h"
#include "model/SoundParameters.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kalvitone::design {

// The name of Randomize among the generators.
constexpr std::string_view RandomCategory = "random";

struct Generator {
    std::string_view name;        // string literals, both: data() ends in a '\0'
    std::string_view description; // one line
};

// The number of generators: the categories and "random".
size_t generatorCount();

// Generator `index`, the categories in their order first, "random" last.
// REQUIRES: index < generatorCount().
Generator generatorAt(size_t index);

// True for a category name or "random".
bool isGeneratorName(std::string_view name);

// "pickup, laser, ..., zap, random": every generator's name.
std::string generatorNames();

// The sound of generator `name` for `seed`, with the parts `locks` names kept from `kept`
// (LockSet::keep; Randomize checks its draws with them). REQUIRES: isGeneratorName(name).
SoundParameters generatedSound(std::string_view name, uint64_t seed, const SoundParameters& kept = {},
                               const LockSet& locks = {});

} // namespace kalvitone::design
