#pragma once
// The control identifiers of the preset tables window (template 35), by name: the template and
// the window both name a control through this header. Only constants.

#include <cstdint>

namespace kalvitone::PresetTablesId {

constexpr int32_t Cancel = 2, MultiplierBar = 1067, MultiplierText = 1068;

// The eight shape buttons: the left column top down, then the right column.
constexpr int32_t TriangleOrRampUp = 1066, SawtoothOrRampDown = 1074, SquareOrBurst = 1075, Constant = 1076,
                  Sine = 1077, SineSquared = 1078, SineRoot = 1079, Random = 1080;

} // namespace kalvitone::PresetTablesId
