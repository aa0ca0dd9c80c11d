// Sounds made from a category or as a variation: the sound-design layer's generators, as
// kalvitone-render's --generate and --mutate use them, and the handle's locks they respect.

#include "Boundary.h"
#include "SoundHandle.h"

#include "design/Generators.h"
#include "design/Mutate.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

using namespace kalvitone;
using namespace kalvitone::capi;

namespace {

// Checks the index for the two category texts below and throws through failIndex, so it must run
// inside `guarded`.
design::Generator generator(size_t index)
{
    if (index >= design::generatorCount())
        failIndex("category", index, design::generatorCount());
    return design::generatorAt(index);
}

} // namespace

extern "C" {

// The present set and the handle's locks go into the generator along with the seed, so the result
// can depend on what the sound held before. An unknown category fails before the set is touched.
int kvt_sound_generate(kvt_sound* sound, const char* category, uint64_t seed)
{
    return guarded(-1, [&] {
        SoundParameters& target = setOf(sound);
        if (!category)
            failNull("category");
        if (!design::isGeneratorName(category))
            throw Failure {KVT_ERROR_UNKNOWN_NAME, "unknown category '" + std::string(category) +
                                                       "'; the categories are " + design::generatorNames()};
        // A generated sound already holds what the controls would write back
        // (design::holdsControlValues).
        target = design::generatedSound(category, seed, target, sound->locks);
        return 0;
    });
}

int kvt_sound_mutate(kvt_sound* sound, uint32_t percent, uint64_t seed)
{
    return guarded(-1, [&] {
        SoundParameters& target = setOf(sound);
        // The check also makes the cast below harmless: what reaches mutateSound lies between 0
        // and 100.
        if (percent > 100)
            throw Failure {KVT_ERROR_OUT_OF_RANGE,
                           "a variation of " + std::to_string(percent) + "% is beyond 100%"};
        // The new sound is complete before it is assigned, so an exception inside mutateSound
        // leaves the old one in place.
        target = design::mutateSound(target, static_cast<int32_t>(percent), seed, sound->locks);
        return 0;
    });
}

int kvt_sound_lock(kvt_sound* sound, const char* name, int on)
{
    return guarded(-1, [&] {
        // Called just for its check of the handle, before sound->locks is used; the set itself is
        // not needed.
        setOf(sound);
        if (!name)
            failNull("name");
        // Any non-zero `on` locks and 0 unlocks. A false result means that the name is unknown,
        // not that the lock was already in that state.
        if (!sound->locks.set(name, on != 0))
            throw Failure {KVT_ERROR_UNKNOWN_NAME, "nothing to lock is called '" + std::string(name) +
                                                       "'; the names are " + design::LockSet::nameList()};
        return 0;
    });
}

// Three results: 1 for locked, 0 for unlocked and -1 for a failure, so a caller must not take any
// non-zero value for locked.
int kvt_sound_is_locked(const kvt_sound* sound, const char* name)
{
    return guarded(-1, [&] {
        setOf(sound);
        if (!name)
            failNull("name");
        // The name is looked up first so that an unknown one is reported as an error instead of
        // passing for an unlocked part.
        std::vector<std::string_view> names = design::LockSet::names();
        if (std::find(names.begin(), names.end(), std::string_view(name)) == names.end())
            throw Failure {KVT_ERROR_UNKNOWN_NAME, "nothing to lock is called '" + std::string(name) + "'"};
        return sound->locks.isLocked(name) ? 1 : 0;
    });
}

size_t kvt_category_count(void) { return design::generatorCount(); }

const char* kvt_category_name(size_t index)
{
    // The Generator is a temporary that is gone when the call returns, so its name must be a view
    // of text that outlives it and ends in a '\0'. The description below depends on the same.
    return guarded<const char*>(nullptr, [&] { return generator(index).name.data(); });
}

const char* kvt_category_description(size_t index)
{
    return guarded<const char*>(nullptr, [&] { return generator(index).description.data(); });
}

} // extern "C"
