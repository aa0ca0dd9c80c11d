#pragma once
// The thirty-three settings of a SoundParameters set by their field names, in stored order:
// the one name -> field table that both --set and the JSON printout go through, so a name
// printed by --print is always a name --set accepts.
//
// A setting is either one int32 ("durationMs") or one element of a per-harmonic array of
// HarmonicCount elements ("harmonicVolume[3]"). The three curve tables are not settings.

#include "model/SoundParameters.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kalvitone::cli {

struct SettingField {
    std::string_view name;
    // Exactly one of the two is set.
    int32_t SoundParameters::*scalar = nullptr;
    std::array<int32_t, HarmonicCount> SoundParameters::*perHarmonic = nullptr;
};

// All settings, in the order in which SoundParameters holds them.
std::span<const SettingField> settingFields();

// The field called `name` (exact, case-sensitive), or nullptr.
const SettingField* findSettingField(std::string_view name);

// One "NAME=VALUE" of --set, resolved: which field, which element, what value.
struct SettingAssignment {
    const SettingField* field = nullptr;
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

} // namespace kalvitone::cli
