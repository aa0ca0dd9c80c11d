#include "model/Random.h"

namespace kalvitone {

uint32_t randomState = RandomStartState;

int32_t nextRandom()
{
    // 214013, 2531011: the program-wide generator; unsigned arithmetic wraps modulo 2^32.
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int32_t>((randomState >> 16) & 0x7FFF);
}

} // namespace kalvitone
