#pragma once
// The sound categories: each a name, a one-line description and a recipe that makes a complete
// parameter set (settings and three curves) from a seed. The same category and seed give the
// same set on every machine and compiler (DesignRandom, integer curves), and every set holds
// values the controls can produce (ControlValues.h), so it survives Save and Load byte for byte
// and renders in the window as in the tool.
//
// Each recipe states next to it the traits it aims for, in the terms of SoundMeasures.h.

#include "model/SoundParameters.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace kalvitone::design {

class DesignRandom;

struct Category {
    std::string_view name;        // e.g. "pickup"
    std::string_view description; // one line, e.g. "A short bright chime that steps up: ..."
    void (*recipe)(SoundParameters& params, DesignRandom& random);
};

// Every category, the seven classic ones first.
std::span<const Category> categories();

// The category called `name` (exact), or nullptr.
const Category* findCategory(std::string_view name);

// The category's sound for `seed`: the window's defaults, then the recipe drawing from a
// DesignRandom seeded with `seed`.
SoundParameters generateSound(const Category& category, uint64_t seed);

} // namespace kalvitone::design
