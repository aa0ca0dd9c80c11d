// The sound handles: making, copying, loading and saving them, and their fields by name.

#include "Boundary.h"
#include "Fields.h"
#include "SoundHandle.h"

#include "design/ControlValues.h"
#include "model/ControlTable.h"
#include "model/SettingAssignment.h"
#include "model/SoundDocument.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace kalvitone::capi {

// The null check for handles, used across the library's calls. The reference points into the
// handle itself, so writing through it changes the sound and it must not outlive the handle.
SoundParameters& setOf(kvt_sound* sound)
{
    if (!sound)
        failNull("sound");
    return sound->set;
}

const SoundParameters& setOf(const kvt_sound* sound)
{
    if (!sound)
        failNull("sound");
    return sound->set;
}

} // namespace kalvitone::capi

using namespace kalvitone;
using namespace kalvitone::capi;

extern "C" {

// The unique_ptr gives up ownership through release(), so the caller holds the only pointer and
// kvt_sound_free must delete it. The empty braces start the handle with a default LockSet.
kvt_sound* kvt_sound_new(void)
{
    return guarded<kvt_sound*>(nullptr, [] {
        // The set a fresh start renders.
        return std::make_unique<kvt_sound>(kvt_sound {design::controlDefaults(), {}}).release();
    });
}

kvt_sound* kvt_sound_copy(const kvt_sound* sound)
{
    return guarded<kvt_sound*>(nullptr, [&] {
        // Braced initialisers run left to right, so setOf refuses a null handle before
        // sound->locks is read.
        return std::make_unique<kvt_sound>(kvt_sound {setOf(sound), sound->locks}).release();
    });
}

void kvt_sound_free(kvt_sound* sound) { delete sound; }

int kvt_sound_load(kvt_sound* sound, const void* data, size_t size)
{
    return guarded(-1, [&] {
        SoundParameters& target = setOf(sound);
        if (!data && size > 0)
            failNull("data");
        const auto* bytes = static_cast<const uint8_t*>(data);
        // Only the parameter set is passed on, so the handle's locks survive a load.
        loadInto(
            target,
            [&](SoundParameters& into) {
                // A null pointer gets this far only with size 0 and becomes an empty span, leaving
                // the verdict to readDocument.
                return readDocument(std::span<const uint8_t>(bytes, bytes ? size : 0), into);
            },
            "not a sound document: ");
        return 0;
    });
}

int kvt_sound_save(const kvt_sound* sound, void* out, size_t capacity)
{
    return guarded(-1, [&] {
        const SoundParameters& set = setOf(sound);
        if (!out)
            failNull("out");
        // Checked before the document is made, so a short buffer costs nothing and receives no
        // partial document.
        if (capacity < DocumentSize)
            throw Failure {KVT_ERROR_BUFFER_TOO_SMALL, "the buffer holds " + std::to_string(capacity) +
                                                           " bytes; a sound document needs " +
                                                           std::to_string(DocumentSize)};
        const std::vector<uint8_t> document = writeDocument(set);
        std::memcpy(out, document.data(), document.size());
        return static_cast<int>(document.size());
    });
}

int kvt_sound_set(kvt_sound* sound, const char* name, int64_t value)
{
    return guarded(-1, [&] {
        SoundParameters& target = setOf(sound);
        // The name is resolved before the value is looked at, so a call with both wrong reports
        // the name.
        SettingAssignment assignment = fieldNamed(name);
        // The comparison is done in 64 bits, ahead of the cast. 2147483648 is therefore refused;
        // cast first, it would wrap to -2147483648 and be stored.
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
            throw Failure {KVT_ERROR_OUT_OF_RANGE,
                           "the value " + std::to_string(value) + " of " + name + " is not a 32-bit integer"};
        assignment.value = static_cast<int32_t>(value);
        // As --set: stored, then the controls write their fields back.
        SoundParameters changed = target;
        // The work is done on a copy because a throw in either step must leave the handle
        // unchanged. The write-back runs over the whole set, not just the named field, and may
        // move the value just stored, so kvt_sound_get can return a different number.
        assignment.applyTo(changed);
        writeBackScrollBarFields(changed);
        target = changed;
        return 0;
    });
}

int kvt_sound_get(const kvt_sound* sound, const char* name, int64_t* value)
{
    return guarded(-1, [&] {
        const SoundParameters& set = setOf(sound);
        // Gives the table field and, for a per-harmonic setting, the element's index; the
        // assignment's value is not used here. A bad name is reported ahead of a null value
        // pointer.
        const SettingAssignment field = fieldNamed(name);
        if (!value)
            failNull("value");
        *value = field.field->at(field.index).in(set);
        return 0;
    });
}

} // extern "C"
