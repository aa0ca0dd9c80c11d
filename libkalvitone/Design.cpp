// Sounds made from a category or as a variation: the sound-design layer's generators.

#include "Boundary.h"
#include "SoundHandle.h"

#include <string>

using namespace kalvitone;
using namespace kalvitone::library;

extern "C" {

int kvt_sound_generate(kvt_sound* sound, const char* category, unsigned long seed)
{
    return guarded(-1, [&]() -> int {
        setOf(sound);
        if (!category)
            failNull("category");
        (void)seed;
        throw Failure {"unknown category '" + std::string(category) +
                       "': the sound generators are not part of this build of the library"};
    });
}

int kvt_sound_mutate(kvt_sound* sound, unsigned percent, unsigned long seed)
{
    return guarded(-1, [&]() -> int {
        setOf(sound);
        if (percent > 100)
            throw Failure {"a variation of " + std::to_string(percent) + "% is beyond 100%"};
        (void)seed;
        throw Failure {"the sound generators are not part of this build of the library"};
    });
}

size_t kvt_category_count(void) { return 0; }

const char* kvt_category_name(size_t index)
{
    return guarded<const char*>(nullptr, [&]() -> const char* {
        throw Failure {"there is no category " + std::to_string(index)};
    });
}

const char* kvt_category_description(size_t index) { return kvt_category_name(index); }

} // extern "C"
