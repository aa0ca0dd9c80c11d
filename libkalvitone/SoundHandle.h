#pragma once
// What a kvt_sound is: one parameter set and the parts of it that are locked against
// kvt_sound_generate and kvt_sound_mutate, owned by the handle. The library's functions work on
// the set of the handle they are given and on nothing shared.

#include "Boundary.h"
#include "design/LockSet.h"
#include "kalvitone/kalvitone.h"

#include "model/ControlTable.h"
#include "model/SoundDocument.h"
#include "model/SoundParameters.h"

struct kvt_sound {
    kalvitone::SoundParameters set;
    kalvitone::design::LockSet locks; // not part of the document
};

namespace kalvitone::capi {

// The set of a handle, or a Failure ("sound is NULL").
SoundParameters& setOf(kvt_sound* sound);
const SoundParameters& setOf(const kvt_sound* sound);

// Replaces the handle's set with what read(set) reads into the defaults, then the controls'
// write-back, as the tool reads a document; the handle changes only once the whole of it has
// been read. A problem is a Failure, KVT_ERROR_NOT_A_DOCUMENT with its text (prefixed by
// `context` when there is one).
// Read: DocumentReadResult(SoundParameters&).
template <class Read>
void loadInto(SoundParameters& target, Read read, const char* context = "")
{
    SoundParameters loaded;
    loaded.resetToDefaults();
    const DocumentReadResult result = read(loaded);
    if (!result.ok)
        throw Failure {KVT_ERROR_NOT_A_DOCUMENT, context + result.problem};
    writeBackScrollBarFields(loaded);
    target = loaded;
}

} // namespace kalvitone::capi
