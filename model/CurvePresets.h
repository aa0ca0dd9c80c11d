#pragma once
// The preset curves: the eight stock shapes the preset window offers for a curve, each with its
// caption, which depends on whether the curve is periodic (the base waveform) or open (the
// envelope and the FM curve). The window's buttons and the C library both apply them from this
// table, so a preset gives the same curve in every front end.

#include "model/CurveTable.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace kalvitone {

enum class CurvePreset : int32_t {
    TriangleOrRampUp,
    SawtoothOrRampDown,
    SquareOrBurst,
    Constant,
    Sine,
    SineSquared,
    SineRoot,
    Random,
};

// The lowest and highest sine multiplier: how many periods the three sine shapes draw.
constexpr int32_t LowestSineMultiplier = 1;
constexpr int32_t HighestSineMultiplier = 16;

// Every preset, in the window's order.
std::span<const CurvePreset> curvePresets();

// The caption of `preset` for a periodic or an open curve: "Triangle" or "Ramp Up", "Sine^2".
std::string_view presetCaption(CurvePreset preset, bool periodic);

// Replaces the points of `table` by `preset` for the table's own kind. The sine shapes take
// `multiplier` (LowestSineMultiplier .. HighestSineMultiplier); Random draws from `randomState`
// (CurveTable::makeRandom) and moves it on.
void applyPreset(CurveTable& table, CurvePreset preset, int32_t multiplier, uint32_t& randomState);

} // namespace kalvitone
