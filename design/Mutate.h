#pragma once
// Mutate: a close variation of a sound by a spread in percent, every part moved by a share of
// its own size, so that a small spread gives the same sound a little different.
//
// - A bar whose field is a size (duration, base frequency, the FM bounds, the Auto rate and
//   range, echo count, delay and level, the levels, volume, noise rate and filter, output
//   filter) moves its field by at most spread % of the field's own value, up or down, to the
//   bar position whose field is nearest a random target within that bound; a field of 0 stays.
//   The parts that set the pitch together (base frequency, the two FM bounds, the FM curve)
//   share the spread: each moves by a quarter of it (rounded down), so that the sound's pitch
//   moves by about the spread and no more.
// - The stereo direction (a place, not a size) moves by at most spread % of its bar's range.
// - Choices change only from SwitchSpread up: a harmonic's multiplier then moves by at most
//   spread % of its bar's range, and each switch flips with a chance of spread / 10 %.
// - Every curve point moves by at most spread % of the curve's own span (highest point less
//   lowest), by a smooth random bump curve added to the points, within what the editor can
//   draw; a curve stays as smooth as it was, steps stay steps, and a flat curve stays flat.
// - The sample format, rate and frequency scale are kept: they are choices of the sound's form.
// - The parts `locks` names come out as they were (LockSet::keep).
// The result holds only values the controls can produce. A spread of 0 returns the set
// unchanged. The same set, spread, seed and locks give the same result.

#include "design/LockSet.h"
#include "model/SoundParameters.h"

#include <cstdint>

namespace kalvitone::design {

// The smallest spread at which switches and choices may change.
constexpr int32_t SwitchSpread = 25;

// REQUIRES: 0 <= spreadPercent <= 100.
SoundParameters mutateSound(const SoundParameters& sound, int32_t spreadPercent, uint64_t seed,
                            const LockSet& locks = {});

// The largest distance a point of `table` may move for a spread (the bound mutateSound keeps).
int32_t curveSpread(const CurveTable& table, int32_t spreadPercent);

} // namespace kalvitone::design
