#pragma once
// DesignRandom: the random source of the sound generators. SplitMix64 (Steele, Lea and Flood,
// 2014): state += 0x9E3779B97F4A7C15, then the result is the state mixed by two
// xor-shift-multiply rounds. Only integer arithmetic on fixed-width types, so a seed gives the
// same sequence on every machine and compiler. The standard library's distributions are not
// used: their results differ between implementations.
//
// The order of the draws is part of what a seed means, and C++ leaves the order in which a call's
// arguments (or an operator's operands) are evaluated to the compiler. So a call never holds
// more than one draw: where a step takes several drawn values, all but the first are drawn into
// named values before the call, the last argument first (the order in which the generators'
// sounds have always been made), and the sounds are the same with every compiler.
//
// Independent of the program-wide nextRandom, which the noise generator draws from; making a
// sound never moves that sequence.

#include <cstddef>
#include <cstdint>

namespace kalvitone::design {

class DesignRandom {
public:
    explicit DesignRandom(uint64_t seed) : state_(seed) {}

    uint64_t next();

    // A value in lo..hi, both included: the top 32 bits of next() scaled to the span
    // (multiply and shift, no modulo). REQUIRES: lo <= hi.
    int32_t between(int32_t lo, int32_t hi);

    // True with probability percent / 100 (0 never, 100 always).
    bool chance(int32_t percent);

    // One entry of `items`, each equally likely.
    template <class T, std::size_t N>
    const T& pick(const T (&items)[N])
    {
        return items[between(0, static_cast<int32_t>(N) - 1)];
    }

private:
    uint64_t state_;
};

} // namespace kalvitone::design
