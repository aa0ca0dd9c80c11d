/*
 * Ties each stock shape to its captions and to the CurveTable method that draws it. One table
 * holds the captions, and its row order is also the order in which the presets are offered.
 * Whether a curve is periodic selects the caption and, for the first three presets, the shape as
 * well, so a caption matches the drawn curve only if presetCaption is given the table's own kind.
 */
#include "model/CurvePresets.h"

#include <array>

namespace kalvitone {

namespace {

using P = CurvePreset;

struct PresetEntry {
    CurvePreset preset;
    std::string_view periodicCaption;
    std::string_view openCaption;
};

// clang-format off
constexpr std::array<PresetEntry, 8> presets = {{
    { P::TriangleOrRampUp, "Triangle", "Ramp Up" },
    { P::SawtoothOrRampDown, "Sawtooth", "Ramp Down" },
    { P::SquareOrBurst, "Square", "Burst" },
    { P::Constant, "Constant", "Constant" },
    { P::Sine, "Sine", "Sine" },
    { P::SineSquared, "Sine^2", "Sine^2" },
    { P::SineRoot, "Sine^(1/2)", "Sine^(1/2)" },
    { P::Random, "Random", "Random" },
}};
// clang-format on

constexpr std::array<CurvePreset, presets.size()> order = [] {
    std::array<CurvePreset, presets.size()> all {};
    for (size_t i = 0; i < presets.size(); ++i)
        all[i] = presets[i].preset;
    return all;
}();

} // namespace

std::span<const CurvePreset> curvePresets() { return order; }

std::string_view presetCaption(CurvePreset preset, bool periodic)
{
    for (const PresetEntry& entry : presets) {
        if (entry.preset == preset)
            return periodic ? entry.periodicCaption : entry.openCaption;
    }
    // A value without a row gets an empty caption.
    return {};
}

void applyPreset(CurveTable& table, CurvePreset preset, int32_t multiplier, uint32_t& randomState)
{
    const bool periodic = table.periodic != 0;
    switch (preset) {
    case P::TriangleOrRampUp: periodic ? table.makeTriangle() : table.makeRamp(true); break;
    case P::SawtoothOrRampDown: periodic ? table.makeSawtooth() : table.makeRamp(false); break;
    case P::SquareOrBurst: periodic ? table.makeSquare() : table.makeBurst(); break;
    case P::Constant: table.makeConstant(); break;
    // The multiplier is passed on unchecked, so keeping it in range is up to the caller. At 16 a
    // period has only about four of the 64 points.
    case P::Sine: table.makeSine(SineShape::Plain, multiplier); break;
    case P::SineSquared: table.makeSine(SineShape::Squared, multiplier); break;
    case P::SineRoot: table.makeSine(SineShape::Root, multiplier); break;
    // Draws from the caller's state, not the table's own, so the same starting state gives the
    // same curve for tables of the same polarity.
    case P::Random: table.makeRandom(randomState); break;
    }
}

} // namespace kalvitone
