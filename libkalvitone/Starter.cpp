// The starter sounds by index and by name, from the table built into the library.

#include "Boundary.h"
#include "SoundHandle.h"
#include "StarterSoundTable.h"

#include <cstring>
#include <string>

using namespace kalvitone;
using namespace kalvitone::capi;

namespace {

// Bounds check shared by the three text getters. It throws, so call it only inside guarded, which
// turns the failure into NULL. The index is unsigned: a caller's -1 arrives as a huge number and
// is refused.
const StarterSound& starterAt(size_t index)
{
    if (index >= starterSoundCount)
        failIndex("starter sound", index, starterSoundCount);
    return starterSoundTable[index];
}

} // namespace

extern "C" {

size_t kvt_starter_sound_count(void) { return starterSoundCount; }

const char* kvt_starter_sound_name(size_t index)
{
    return guarded<const char*>(nullptr, [&] { return starterAt(index).name; });
}

const char* kvt_starter_sound_category(size_t index)
{
    return guarded<const char*>(nullptr, [&] { return starterAt(index).category; });
}

const char* kvt_starter_sound_description(size_t index)
{
    return guarded<const char*>(nullptr, [&] { return starterAt(index).description; });
}

int kvt_sound_load_starter(kvt_sound* sound, const char* name)
{
    return guarded(-1, [&] {
        // Called only for its null check. Without it, a null handle with a known name would be
        // reported as a damaged starter sound, and with an unknown name as a naming error.
        setOf(sound);
        if (!name)
            failNull("name");
        for (size_t k = 0; k < starterSoundCount; ++k)
            if (std::strcmp(starterSoundTable[k].name, name) == 0) {
                // kvt_sound_load reports failure by its return value, not by throwing, so its
                // message is fetched with kvt_last_error and wrapped in a new Failure. The caller
                // then sees KVT_ERROR_INTERNAL, not the inner code.
                if (kvt_sound_load(sound, starterSoundTable[k].document, starterSoundTable[k].size) != 0)
                    throw Failure {KVT_ERROR_INTERNAL, std::string("the starter sound '") + name +
                                                           "' is damaged: " + kvt_last_error()};
                return 0;
            }
        throw Failure {KVT_ERROR_UNKNOWN_NAME, std::string("no starter sound is called '") + name + "'"};
    });
}

} // extern "C"
