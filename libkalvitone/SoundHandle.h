#pragma once
// What a kvt_sound is: one parameter set, owned by the handle. The library's functions work on
// the set of the handle they are given and on nothing shared.

#include "kalvitone/kalvitone.h"
#include "model/SoundParameters.h"

struct kvt_sound {
    kalvitone::SoundParameters set;
};

namespace kalvitone::capi {

// The set of a handle, or a Failure ("sound is NULL").
SoundParameters& setOf(kvt_sound* sound);
const SoundParameters& setOf(const kvt_sound* sound);

} // namespace kalvitone::capi
