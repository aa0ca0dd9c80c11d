/*
 * Keeps the shared generator state; the first draw from 1 gives 41.
 */
#include "model/Random.h"

namespace kalvitone {

uint32_t randomState = RandomStartState;

int32_t nextRandom() { return randomStep(randomState); }

} // namespace kalvitone
