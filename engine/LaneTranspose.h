#pragma once
// The 8 x 8 transposition of 32-bit values in AVX2 registers that the lane kernels use to turn
// lane order into sample order and back: pairs, then quadruples, then the 128-bit halves. Only
// where engine/Cpu.h defines KALVITONE_WIDE_X86, and only while cpu::wideCodeAvailable() holds.

#include "engine/Cpu.h"

#ifdef KALVITONE_WIDE_X86
namespace kalvitone::lanes {

// Rows a[0..7] of 8 values each become the columns: a[s] holds value s of every row, in order.
__attribute__((target("avx2"), always_inline)) inline void transpose8(__m256i* a)
{
    __m256i t[8], u[8];
    for (int k = 0; k < 8; k += 2) {
        t[k] = _mm256_unpacklo_epi32(a[k], a[k + 1]);
        t[k + 1] = _mm256_unpackhi_epi32(a[k], a[k + 1]);
    }
    for (int k = 0; k < 8; k += 4) {
        u[k] = _mm256_unpacklo_epi64(t[k], t[k + 2]);
        u[k + 1] = _mm256_unpackhi_epi64(t[k], t[k + 2]);
        u[k + 2] = _mm256_unpacklo_epi64(t[k + 1], t[k + 3]);
        u[k + 3] = _mm256_unpackhi_epi64(t[k + 1], t[k + 3]);
    }
    for (int s = 0; s < 4; ++s) {
        a[s] = _mm256_permute2x128_si256(u[s], u[s + 4], 0x20);
        a[s + 4] = _mm256_permute2x128_si256(u[s], u[s + 4], 0x31);
    }
}

} // namespace kalvitone::lanes
#endif
