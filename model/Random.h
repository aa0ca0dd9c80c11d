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

// The state after `steps` steps of randomStep from `state`, in about log2(steps) rounds: k steps
// are state * A_k + C_k (mod 2^32), and A_2k = A_k^2, C_2k = C_k * (A_k + 1), so the step's
// constants are squared up bit by bit. A render that splits its noise into ranges starts each
// range from the state the draws before it leave.
inline uint32_t randomJump(uint32_t state, uint64_t steps)
{
    uint32_t multiplier = 214013u, increment = 2531011u; // of 1, 2, 4, ... steps
    for (; steps != 0; steps >>= 1) {
        if (steps & 1)
            state = state * multiplier + increment;
        increment *= multiplier + 1;
        multiplier *= multiplier;
    }
    return state;
}

} // namespace kalvitone
