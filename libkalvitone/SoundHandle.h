#pragma once
// What a kvt_sound is: one parameter set and the parts of it that are locked against
// kvt_sound_generate and kvt_sound_mutate, owned by the handle. The library's functions work on
// the set of the handle they are given and on nothing shared.

#include "design/LockSet.h"
#include "kalvitone/kalvitone.h"
#include "model/SoundParameters.h"

struct kvt_sound {
    kalvitone::SoundParameters set;
    kalvitone::design::LockSet locks; // not part of the document
};

namespace kalvitone::capi {

// The set of a handle, or a Failure ("sound is NULL").
SoundParameters& setOf(kvt_sound* sound);
const SoundParameters& setOf(const kvt_sound* sound);

} // namespace kalvitone::capi
