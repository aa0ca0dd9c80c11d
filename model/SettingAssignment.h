#pragma once
// NAME=VALUE, as kalvitone-render's --set takes it: an assignment to one setting of a
// SoundParameters set, by the field names of model/ParameterFields (the table the JSON printout
// goes through as well, so a name printed by --print is always a name --set accepts). NAME is a
// scalar setting ("durationMs") or one element of a per-harmonic one ("harmonicVolume[3]").

#include "model/ParameterFields.h"
#include "model/SoundParameters.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kalvitone {

// One "NAME=VALUE" of --set, resolved: which field, which element, what value.
struct SettingAssignment {
    const ParameterField* field = nullptr;
    int32_t index = 0; // element of a per-harmonic field; 0 for a scalar
    int32_t value = 0;

    // Stores the value into `params`.
    void applyTo(SoundParameters& params) const;
};

struct SettingAssignmentParse {
    std::optional<SettingAssignment> assignment;
    std::string problem; // when !assignment, e.g. "harmonicVolume[8]: index out of range 0..7"
};

// Parses "durationMs=2000" or "harmonicVolume[3]=16384". VALUE is a decimal int32 with an
// optional sign. Fails, naming the problem, for a missing "=", an unknown name, a missing,
// malformed or out-of-range index, an index on a scalar, and a value that is not an int32.
SettingAssignmentParse parseSettingAssignment(std::string_view text);

// Parses NAME alone, "durationMs" or "harmonicVolume[3]", into field and element (the value
// stays 0). Fails as parseSettingAssignment does for the same NAME.
SettingAssignmentParse parseSettingName(std::string_view name);

} // namespace kalvitone
