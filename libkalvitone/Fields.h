#pragma once
// The fields of a sound by name, as the C interface names them ("durationMs",
// "harmonicVolume[3]"): the same names and parser as the tool's --set.

#include "model/SettingAssignment.h"

namespace kalvitone::capi {

// The field `name` stands for, or a Failure naming what is wrong (KVT_ERROR_NULL_ARGUMENT,
// KVT_ERROR_UNKNOWN_NAME for an unknown name or a bad index).
SettingAssignment fieldNamed(const char* name);

} // namespace kalvitone::capi
