#pragma once
// Mutate: a variation of a sound by a spread in percent.
//
// - Every scroll bar moves by at most spread % of its range (rounded down), to a random
//   position within that distance; so the result holds values the controls produce.
// - Every curve point moves by at most spread % of the table's range (32512 for a unipolar
//   table, 65024 for a signed one), by a smooth random bump curve added to the points, within
//   what the editor can draw; a curve stays as smooth as it was, and steps stay steps.
// - A switch flips only rarely: each with a chance of spread / 10 % (one in ten at 100 %).
// - The sample format, rate and frequency scale are kept: they are choices of the sound's form.
// A spread of 0 returns the set unchanged. The same set, spread and seed give the same result.

#include "model/SoundParameters.h"

#include <cstdint>

namespace kalvitone::design {

// REQUIRES: 0 <= spreadPercent <= 100.
SoundParameters mutateSound(const SoundParameters& sound, int32_t spreadPercent, uint64_t seed);

// The largest distance a curve point may move for a spread (the bound mutateSound keeps).
int32_t curveSpread(const CurveTable& table, int32_t spreadPercent);

} // namespace kalvitone::design
