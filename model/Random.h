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

// The value a state gives: (state >> 16) & 0x7FFF, 0..32767.
constexpr int32_t randomValue(uint32_t state) { return static_cast<int32_t>((state >> 16) & 0x7FFF); }

// k steps of the generator as one multiply-add: state * multiplier + increment (mod 2^32).
// Unsigned arithmetic: the products wrap modulo 2^32.
struct RandomSteps {
    uint32_t multiplier;
    uint32_t increment;

    constexpr uint32_t from(uint32_t state) const { return state * multiplier + increment; }
    // The same steps taken twice: A_2k = A_k^2, C_2k = C_k * (A_k + 1).
    constexpr RandomSteps twice() const { return {multiplier * multiplier, increment * (multiplier + 1)}; }
};

// One step: the header's state * 214013 + 2531011.
constexpr RandomSteps OneRandomStep {214013u, 2531011u};

// One step of the generator on `state`: moves it on and returns the new value, 0..32767.
// nextRandom is this step on randomState; a stage that draws many values in a row may run it
// on a local copy and store the copy back.
inline int32_t randomStep(uint32_t& state)
{
    state = OneRandomStep.from(state);
    return randomValue(state);
}

// The state after `steps` steps of randomStep from `state`, in about log2(steps) rounds: the
// step's constants are taken twice over and over (RandomSteps::twice), and those of each set bit
// of `steps` applied. A render that splits its noise into ranges starts each range from the
// state the draws before it leave.
inline uint32_t randomJump(uint32_t state, uint64_t steps)
{
    RandomSteps power = OneRandomStep; // of 1, 2, 4, ... steps
    for (; steps != 0; steps >>= 1) {
        if (steps & 1)
            state = power.from(state);
        power = power.twice();
    }
    return state;
}

} // namespace kalvitone
