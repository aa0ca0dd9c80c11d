/*
 * Eight stretches of a tile are synthesised side by side, one per vector lane, instead of one
 * sample after another. The caller derives a period's multipliers once, reorders the advances so
 * that each row holds one sample of every lane, and then runs the tracks. Every row is wrapped,
 * turned into a table index, looked up, and moved on by its advances. The phase array carries the
 * state between calls, and divisions by the period become multiplications with shifts that give
 * the same integers. A final transpose returns lane-ordered values to sample order.
 */
#include "engine/PhaseLanes.h"

#include "engine/Cpu.h"
#include "engine/LaneTranspose.h"

#include <bit>

namespace kalvitone::lanes {

namespace {

// ceil(numerator / d) for d > 0 and numerator + d within 64 bits.
uint64_t roundedUpQuotient(uint64_t numerator, uint64_t d) { return (numerator + d - 1) / d; }

} // namespace

// Needs period >= 1. The quotient factor fits 32 bits because period > 2^(bits - 1) keeps 2^(31 +
// bits) / period below 2^32; a power of two gives exactly 2^31.
TrackConstants trackConstants(int32_t period)
{
    const uint64_t d = static_cast<uint64_t>(period);
    // Subtracting one keeps powers of two from rounding up: 8 gives bit_width(7) = 3, 5 gives
    // bit_width(4) = 3, and 1 gives 0.
    const int32_t bits = static_cast<int32_t>(std::bit_width(uint32_t(period - 1))); // ceil(log2 period)
    return {period, roundedUpQuotient(uint64_t(1) << 62, d),
            static_cast<uint32_t>(roundedUpQuotient(uint64_t(1) << (31 + bits), d)), 31 + bits};
}

// Each advance is narrowed to 32 bits, so it must already fit.
void toLaneOrder(const int64_t* sampleOrder, int32_t* laneOrder)
{
    // Lane 1, sample 2 is read from 130 and written to 17.
    for (int32_t s = 0; s < LaneCount; ++s)
        for (int32_t j = 0; j < SegmentSamples; ++j)
            laneOrder[j * LaneCount + s] = static_cast<int32_t>(sampleOrder[s * SegmentSamples + j]);
}

#ifdef KALVITONE_WIDE_X86
namespace {

// (x * indexFactor) >> 50 for the x in the even 32-bit elements, from two 32 x 32-bit products:
// x * high * 2^32 + x * low, shifted in two steps (a floor of a floor is the floor).
__attribute__((target("avx2"))) inline __m256i indexOf(__m256i x, __m256i indexHigh, __m256i indexLow)
{
    const __m256i high = _mm256_mul_epu32(x, indexHigh);
    const __m256i low = _mm256_srli_epi64(_mm256_mul_epu32(x, indexLow), 32);
    // 18 is what remains of the shift by 50 after the 32 already taken out of both products.
    return _mm256_srli_epi64(_mm256_add_epi64(high, low), 18);
}

// Adding: values[i] += (value * level) >> 15 instead of values[i] = value, the scaled sum made
// while the value is still in a register.
template <bool Adding>
__attribute__((target("avx2"))) void runTracksAvx2(const TrackConstants& track, const int32_t* advances,
                                                   int32_t* phase, bool wrapsOnce, const int32_t* table,
                                                   int32_t* values, int32_t level = 0)
{
    const __m256i scale = _mm256_set1_epi32(level);
    const __m256i period = _mm256_set1_epi32(track.period);
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i indexHigh = _mm256_set1_epi64x(int64_t(track.indexFactor >> 32));
    const __m256i indexLow = _mm256_set1_epi64x(int64_t(track.indexFactor & 0xFFFFFFFFu));
    const __m256i quotientFactor = _mm256_set1_epi64x(int64_t(track.quotientFactor));
    const __m128i quotientShift = _mm_cvtsi32_si128(track.quotientShift);
    // A wrapped phase may equal the period, which gives index 4096; the mask folds it to entry 0.
    const __m256i lowBits = _mm256_set1_epi32(4095);

    // Holds up to a period of 524287.
    const bool shortPeriod = int64_t(track.period) * 4096 <= (int64_t(1) << 31) - 1;
    __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(phase));
    for (int32_t j = 0; j < SegmentSamples; ++j) {
        // phase > period: subtract it once.
        const __m256i over = _mm256_sub_epi32(p, period);
        // The comparison is strict, so a phase equal to the period stays: with period 100, 130
        // becomes 30 but 100 remains 100.
        p = _mm256_blendv_epi8(p, over, _mm256_cmpgt_epi32(over, zero));
        if (!wrapsOnce) {
            // Still beyond the period: (phase - 1) mod period + 1, the quotient by a
            // multiplication that is exact for 31-bit values.
            const __m256i still = _mm256_cmpgt_epi32(p, period);
            // The division is skipped when no lane needs it.
            if (!_mm256_testz_si256(still, still)) {
                // Taking one off first makes exact multiples land on the period, not on 0. With
                // period 100, phase 350 is 250 by now: y = 249, quotient 2, rest 49, result 50.
                const __m256i y = _mm256_sub_epi32(p, one);
                const __m256i even = _mm256_srl_epi64(_mm256_mul_epu32(y, quotientFactor), quotientShift);
                // The multiply reads only the low half of each 64-bit element, so odd lanes are
                // shifted down for it and back up before the blend.
                const __m256i odd = _mm256_srl_epi64(
                    _mm256_mul_epu32(_mm256_srli_epi64(y, 32), quotientFactor), quotientShift);
                const __m256i quotient = _mm256_blend_epi32(even, _mm256_slli_epi64(odd, 32), 0xAA);
                const __m256i rest = _mm256_sub_epi32(y, _mm256_mullo_epi32(quotient, period));
                // Lanes already within the period keep their phase; whatever was computed for
                // them, even from y = -1, is dropped.
                p = _mm256_blendv_epi8(p, _mm256_add_epi32(rest, one), still);
            }
        }
        __m256i index;
        if (shortPeriod) {
            // phase * 4096 < 2^31: one 31-bit quotient by the period.
            const __m256i x = _mm256_slli_epi32(p, 12);
            // Period 100 and phase 30 give x = 122880 and index 1228.
            const __m256i even = _mm256_srl_epi64(_mm256_mul_epu32(x, quotientFactor), quotientShift);
            const __m256i odd =
                _mm256_srl_epi64(_mm256_mul_epu32(_mm256_srli_epi64(x, 32), quotientFactor), quotientShift);
            index = _mm256_blend_epi32(even, _mm256_slli_epi64(odd, 32), 0xAA);
        } else {
            const __m256i even = indexOf(p, indexHigh, indexLow);
            const __m256i odd = indexOf(_mm256_srli_epi64(p, 32), indexHigh, indexLow);
            index = _mm256_blend_epi32(even, _mm256_slli_epi64(odd, 32), 0xAA);
        }
        index = _mm256_and_si256(index, lowBits);
        const __m256i value = _mm256_i32gather_epi32(table, index, 4);
        __m256i* to = reinterpret_cast<__m256i*>(values + j * LaneCount);
        if constexpr (Adding)
            _mm256_storeu_si256(to,
                                _mm256_add_epi32(_mm256_loadu_si256(to),
                                                 _mm256_srai_epi32(_mm256_mullo_epi32(value, scale), 15)));
        else
            _mm256_storeu_si256(to, value);
        // Added after the lookup, so a sample sees only the advances before it. The sum fits 32
        // bits because the phase was just wrapped to at most the period.
        p = _mm256_add_epi32(p,
                             _mm256_loadu_si256(reinterpret_cast<const __m256i*>(advances + j * LaneCount)));
    }
    // Stored with the last advance added but not wrapped, so it can exceed the period.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(phase), p);
}

// Works in 8 by 8 blocks: eight rows of one sample per lane become eight runs of consecutive
// samples, one per lane.
__attribute__((target("avx2"))) void toSampleOrderAvx2(const int32_t* laneOrder, int32_t* out)
{
    for (int32_t j = 0; j < SegmentSamples; j += 8) {
        __m256i r[8];
        for (int32_t k = 0; k < 8; ++k)
            r[k] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(laneOrder + (j + k) * LaneCount));
        transpose8(r);
        for (int32_t s = 0; s < 8; ++s)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + s * SegmentSamples + j), r[s]);
    }
}
} // namespace

void runTracks(const TrackConstants& track, const int32_t* advances, int32_t* phase, bool wrapsOnce,
               const int32_t* table, int32_t* values)
{
    runTracksAvx2<false>(track, advances, phase, wrapsOnce, table, values);
}

// The sums must hold valid values beforehand, since they are read as well as written.
void runTracksAdding(const TrackConstants& track, const int32_t* advances, int32_t* phase, bool wrapsOnce,
                     const int32_t* table, int32_t level, int32_t* sums)
{
    runTracksAvx2<true>(track, advances, phase, wrapsOnce, table, sums, level);
}

void toSampleOrder(const int32_t* laneOrder, int32_t* out) { toSampleOrderAvx2(laneOrder, out); }
#endif

} // namespace kalvitone::lanes
