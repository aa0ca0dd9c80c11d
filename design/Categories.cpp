/*
 * Holds a constant table pairing each category's name and description with a recipe function, and
 * turns an entry and a seed into a finished parameter set. A caller lists the table or looks up a
 * name, then passes the entry to generateSound. The table has static storage, so the spans and
 * pointers handed out stay valid for the whole run.
 */
#include "design/Categories.h"

#include "design/ControlValues.h"
#include "design/DesignRandom.h"
#include "design/Recipes.h"

#include <array>

namespace kalvitone::design {

namespace {

// clang-format off
constexpr std::array<Category, 14> categoryTable = {{
    {"pickup", "A short bright chime that steps up: a coin or an item picked up.", recipes::pickup},
    {"laser", "A ray-gun shot whose pitch falls fast.", recipes::laser},
    {"explosion", "A burst of noise that rumbles and dies away.", recipes::explosion},
    {"powerup", "A rising sweep or arpeggio: a power-up collected.", recipes::powerup},
    {"hit", "A short thud or smack that decays at once: something struck or hurt.", recipes::hit},
    {"jump", "A short springy rise in pitch: a character jumps.", recipes::jump},
    {"blip", "A very short beep: a menu cursor or a letter of text.", recipes::blip},
    {"alarm", "A looping two-tone or wailing siren.", recipes::alarm},
    {"engine", "A low throbbing motor hum with a sub-harmonic and a rumble, looping.", recipes::engine},
    {"bell", "A struck bell or chime from a drawn waveform with partials, ringing and fading slowly.", recipes::bell},
    {"click", "A tiny click or tick, placed left or right: a switch, a button, a clock.", recipes::click},
    {"whoosh", "A swell of rushing noise that passes by, placed in the stereo field.", recipes::whoosh},
    {"footstep", "A dull low thump of a step on a hard floor, to one side.", recipes::footstep},
    {"zap", "A crackling electric discharge: a harsh buzz that wobbles and breaks up.", recipes::zap},
}};
// clang-format on

} // namespace

std::span<const Category> categories() { return categoryTable; }

const Category* findCategory(std::string_view name)
{
    // The match is case-sensitive: "Laser" finds nothing and gives nullptr, which a caller must
    // rule out before dereferencing it for generateSound.
    for (const Category& category : categoryTable) {
        if (category.name == name)
            return &category;
    }
    return nullptr;
}

SoundParameters generateSound(const Category& category, uint64_t seed)
{
    SoundParameters params = controlDefaults();
    // A new generator for each call keeps earlier calls from affecting the result. Recipes draw
    // from it in sequence, so adding or reordering a draw changes what existing seeds produce.
    DesignRandom random(seed);
    category.recipe(params, random);
    return params;
}

} // namespace kalvitone::design
