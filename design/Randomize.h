#pragma once
// Randomize: any sound the controls can make that is audible, within every category and beyond
// them. Every bar at a random position, the switches at random (Boost in one sound of ten, so
// some of these sounds clip on purpose), the three curves from random families of shapes.
// A draw that renders silent or constant is drawn again from the same sequence, so the result
// is still fixed by the seed.
//
// With locks, every draw keeps the locked parts of `kept` (LockSet::keep) before it is checked,
// so the result is audible with them; without any, the result is the same as without locks.

#include "design/LockSet.h"
#include "model/SoundParameters.h"

#include <cstdint>

namespace kalvitone::design {

SoundParameters randomizeSound(uint64_t seed);
SoundParameters randomizeSound(uint64_t seed, const SoundParameters& kept, const LockSet& locks);

} // namespace kalvitone::design
