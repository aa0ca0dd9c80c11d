/*
 * Steps one 64-bit state per draw and turns the mixed value into ranged integers and percentage
 * chances.
 */
#include "design/DesignRandom.h"

#include <cassert>

namespace kalvitone::design {

uint64_t DesignRandom::next()
{
    // 0x9E3779B97F4A7C15: 2^64 / golden ratio, the SplitMix64 increment.
    state_ += 0x9E3779B97F4A7C15ull;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int32_t DesignRandom::between(int32_t lo, int32_t hi)
{
    assert(lo <= hi);
    const uint64_t span = uint64_t(int64_t(hi) - lo) + 1; // at most 2^32
    // Both factors stay within 2^32, so the product fits 64 bits: for 0..99, r = 2^31 gives 50.
    const uint64_t r = next() >> 32;
    return static_cast<int32_t>(int64_t(lo) + static_cast<int64_t>((r * span) >> 32));
}

bool DesignRandom::chance(int32_t percent) { return between(0, 99) < percent; }

} // namespace kalvitone::design
