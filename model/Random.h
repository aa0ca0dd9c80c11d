#pragma once
// nextRandom: the program-wide pseudo-random generator shared by the Random preset and the
// noise of the program's renders (which run randomStep on a copy of randomState and store it
// back). A 32-bit linear congruential sequence:
//   state = state * 214013 + 2531011 (mod 2^32); result = (state >> 16) & 0x7FFF, 0..32767.
// The state is 1 when the program starts and the program never reseeds it, which makes the
// noise of the first render after each start identical from run to run. A render with a
// context of its own (engine/RenderContext.h) draws from that context's state instead.

#include <cstdint>

namespace kalvitone {

constexpr uint32_t RandomStartState = 1;

// The generator's state. Only a process start sets it (to RandomStartState); a tool that
// renders several documents "as if freshly started" may set it back to that value.
extern uint32_t randomState;

int32_t nextRandom();

// One step of the generator on `state`: moves it on and returns the new value, 0..32767.
// nextRandom is this step on randomState; a stage that draws many values in a row may run it
// on a local copy and store the copy back.
inline int32_t randomStep(uint32_t& state)
{
    // Unsigned arithmetic: the products wrap modulo 2^32.
    state = state * 214013u + 2531011u;
    return static_cast<int32_t>((state >> 16) & 0x7FFF);
}

} // namespace kalvitone
