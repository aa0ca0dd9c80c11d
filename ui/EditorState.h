#pragma once
// What the curve editing windows remember for the whole run of the program (never stored):
// the editor's handle count and the preset window's sine multipliers. Used on the
// user-interface thread only.

#include <cstdint>

namespace kalvitone {

// The number of handles the curve editor shows: 8, 16, 32 or 64. Shared by the editors of all
// three curves.
extern int32_t editResolution; // 16 at start

// The sine multiplier (1..16) last chosen in the preset window: one for periodic tables (only
// the base waveform is one), one shared by the open tables, envelope and FM.
extern int32_t sineMultiplierPeriodic; // 1 at start
extern int32_t sineMultiplierOpen;     // 1 at start

} // namespace kalvitone
