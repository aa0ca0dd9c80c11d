#pragma once
// Making a looping sound repeat without a dip or a click where its end meets its start.
//
// A render fades both of its ends to silence (engine/Effects.h), so a sound played over and over
// drops out at every repeat. makeSeamlessLoop cuts the faded ends away and folds a stretch of
// what follows the new end into the new start with a crossfade:
//
//   original   |fade| S ............................. L ........ L+X |....|fade|
//   loop            [S ........................... L)
//   its first X frames: the start fading in over what followed L fading out
//
// so playing the loop again and again gives ... L-1, then L, L+1, ... blending into S+X, ...: the
// join itself is where the original ran on without a break. The end L is chosen within the last
// stretch of the sound where the frames after it best match the frames after S (the largest
// normalised correlation, so that a tone's periods line up); among the ends whose match is near
// the best, the one where the sound around the join is closest to its usual level. The crossfade
// keeps the expected power level for that degree of match: linear for a perfect match, equal
// power for none.
//
// The loop is shorter than the sound by the two fades, the crossfade and the end's search: by
// at most about 160 ms. Deterministic: the same signal always gives the same samples.

#include "mastering/Signal.h"

#include <cstddef>

namespace kalvitone::mastering {

// What was done, for the caller's report and the tests.
struct SeamlessLoopResult {
    bool changed = false; // false: the signal was too short to fold and is left as it was
    size_t start = 0;     // S, in frames of the original
    size_t end = 0;       // L
    size_t crossfade = 0; // X
    double matching = 0;  // the correlation of the two crossfaded stretches, -1..1
};

// Makes `signal` the seamless loop described above, in place. A signal of fewer than
// MinimumLoopMs is left unchanged.
SeamlessLoopResult makeSeamlessLoop(Signal& signal);

constexpr double MinimumLoopMs = 40;

} // namespace kalvitone::mastering
