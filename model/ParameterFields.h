#pragma once
// The thirty-three settings of a SoundParameters set, by field name: the one table through
// which everything that reaches a setting by something other than its C++ name goes. The main
// window's control table names the field behind each bar, check box and radio group with a
// FieldRef; the command-line tool's --set and its JSON printout look settings up by name here,
// so a name the printout shows is always a name --set accepts. Each setting also carries the
// unit of its value, for the C library's field descriptions.
//
// A setting is either one int32 ("durationMs") or an array with one element per harmonic
// ("harmonicVolume", HarmonicCount elements). The three curve tables are not settings.

#include "model/SoundParameters.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <span>
#include <string_view>

namespace kalvitone {

using HarmonicArray = std::array<int32_t, HarmonicCount>;

// One int32 of the set: a scalar setting, or element `index` of a per-harmonic one. Exactly one
// of the two member pointers is set.
struct FieldRef {
    int32_t SoundParameters::*scalar = nullptr;
    HarmonicArray SoundParameters::*perHarmonic = nullptr;
    int32_t index = 0; // 0..HarmonicCount - 1 for a per-harmonic setting; 0 for a scalar

    int32_t& in(SoundParameters& params) const
    {
        assert(scalar || (index >= 0 && index < HarmonicCount));
        return scalar ? params.*scalar : (params.*perHarmonic)[static_cast<size_t>(index)];
    }
    const int32_t& in(const SoundParameters& params) const
    {
        assert(scalar || (index >= 0 && index < HarmonicCount));
        return scalar ? params.*scalar : (params.*perHarmonic)[static_cast<size_t>(index)];
    }

    bool operator==(const FieldRef&) const = default;
};

constexpr FieldRef fieldRef(int32_t SoundParameters::*scalar) { return {scalar, nullptr, 0}; }
constexpr FieldRef fieldRef(HarmonicArray SoundParameters::*perHarmonic, int32_t index)
{
    return {nullptr, perHarmonic, index};
}

struct ParameterField {
    std::string_view name; // the field's name in SoundParameters
    // The unit of the stored value: "ms", "Hz", "degrees", "%", "level" (on the 32768 scale,
    // 32768 = 1.0), or "" for a switch, a choice or a plain number.
    std::string_view unit;
    // Exactly one of the two is set.
    int32_t SoundParameters::*scalar = nullptr;
    HarmonicArray SoundParameters::*perHarmonic = nullptr;

    // Element `index` of this setting (0 for a scalar).
    FieldRef at(int32_t index) const { return {scalar, perHarmonic, scalar ? 0 : index}; }
};

// All settings, in the order in which SoundParameters holds them.
std::span<const ParameterField> parameterFields();

// The setting called `name` (exact, case-sensitive), or nullptr.
const ParameterField* findParameterField(std::string_view name);

} // namespace kalvitone
