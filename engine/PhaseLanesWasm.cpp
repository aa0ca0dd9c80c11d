// The phase lanes of engine/PhaseLanes.h in WebAssembly's 128-bit SIMD: the eight lanes as two
// vectors of four, the same wrap, index and sum as the AVX2 lanes (PhaseLanes.cpp), step for
// step, so that the values are the plain tracks' exactly. WebAssembly has no gather: the table
// is read lane by lane, while the wrap and the index, the bulk of a sample's work, run four at
// a time.
#include "engine/PhaseLanes.h"

#include "engine/Cpu.h"

#ifdef KALVITONE_WASM_LANES
namespace kalvitone::lanes {

namespace {

// The low 32 bits of (x * factor) >> shift in each lane, for 32-bit x and factor (the 64-bit
// products of the lanes' two halves, narrowed back).
inline v128_t productShifted(v128_t x, v128_t factor, int32_t shift)
{
    const v128_t low = wasm_u64x2_shr(wasm_u64x2_extmul_low_u32x4(x, factor), static_cast<uint32_t>(shift));
    const v128_t high = wasm_u64x2_shr(wasm_u64x2_extmul_high_u32x4(x, factor), static_cast<uint32_t>(shift));
    return wasm_i32x4_shuffle(low, high, 0, 2, 4, 6);
}

// (x * indexFactor) >> 50 for 0 <= x <= 2^25, from two 32 x 32-bit products: x * high * 2^32 +
// x * low, shifted in two steps (a floor of a floor is the floor).
inline v128_t longIndex(v128_t x, v128_t indexHigh, v128_t indexLow)
{
    const auto half = [&](v128_t high, v128_t low) {
        return wasm_u64x2_shr(wasm_i64x2_add(high, wasm_u64x2_shr(low, 32)), 18);
    };
    const v128_t first =
        half(wasm_u64x2_extmul_low_u32x4(x, indexHigh), wasm_u64x2_extmul_low_u32x4(x, indexLow));
    const v128_t second =
        half(wasm_u64x2_extmul_high_u32x4(x, indexHigh), wasm_u64x2_extmul_high_u32x4(x, indexLow));
    return wasm_i32x4_shuffle(first, second, 0, 2, 4, 6);
}

struct Track {
    v128_t period, one, zero, indexHigh, indexLow, quotientFactor, lowBits, scale;
    int32_t quotientShift;
    bool wrapsOnce, shortPeriod;

    Track(const TrackConstants& track, bool once, int32_t level)
        : period(wasm_i32x4_splat(track.period)), one(wasm_i32x4_splat(1)), zero(wasm_i32x4_splat(0)),
          indexHigh(wasm_i32x4_splat(static_cast<int32_t>(track.indexFactor >> 32))),
          indexLow(wasm_i32x4_splat(static_cast<int32_t>(track.indexFactor & 0xFFFFFFFFu))),
          quotientFactor(wasm_i32x4_splat(static_cast<int32_t>(track.quotientFactor))),
          lowBits(wasm_i32x4_splat(4095)), scale(wasm_i32x4_splat(level)), quotientShift(track.quotientShift),
          wrapsOnce(once), shortPeriod(int64_t(track.period) * 4096 <= (int64_t(1) << 31) - 1)
    {
    }

    // Four phases wrapped into (0, period] as waveAt wraps them.
    v128_t wrap(v128_t p) const
    {
        // phase > period: subtract it once.
        const v128_t over = wasm_i32x4_sub(p, period);
        p = wasm_v128_bitselect(over, p, wasm_i32x4_gt(over, zero));
        if (!wrapsOnce) {
            // Still beyond the period: (phase - 1) mod period + 1, the quotient by a
            // multiplication that is exact for 31-bit values.
            const v128_t still = wasm_i32x4_gt(p, period);
            if (wasm_v128_any_true(still)) {
                const v128_t y = wasm_i32x4_sub(p, one);
                const v128_t rest = wasm_i32x4_sub(
                    y, wasm_i32x4_mul(productShifted(y, quotientFactor, quotientShift), period));
                p = wasm_v128_bitselect(wasm_i32x4_add(rest, one), p, still);
            }
        }
        return p;
    }

    // The waveform's values at four wrapped phases.
    v128_t values(v128_t p, const int32_t* table) const
    {
        // phase * 4096 < 2^31: one 31-bit quotient by the period.
        const v128_t index =
            wasm_v128_and(shortPeriod ? productShifted(wasm_i32x4_shl(p, 12), quotientFactor, quotientShift)
                                      : longIndex(p, indexHigh, indexLow),
                          lowBits);
        return wasm_i32x4_make(
            table[wasm_i32x4_extract_lane(index, 0)], table[wasm_i32x4_extract_lane(index, 1)],
            table[wasm_i32x4_extract_lane(index, 2)], table[wasm_i32x4_extract_lane(index, 3)]);
    }
};

// Adding: values[i] += (value * level) >> 15 instead of values[i] = value.
template <bool Adding>
void runTracksWasm(const TrackConstants& constants, const int32_t* advances, int32_t* phase, bool wrapsOnce,
                   const int32_t* table, int32_t* values, int32_t level = 0)
{
    static_assert(LaneCount == 8, "two vectors of four lanes");
    const Track track(constants, wrapsOnce, level);
    v128_t p[2] = {wasm_v128_load(phase), wasm_v128_load(phase + 4)};
    for (int32_t j = 0; j < SegmentSamples; ++j) {
        for (int32_t h = 0; h < 2; ++h) {
            p[h] = track.wrap(p[h]);
            const v128_t value = track.values(p[h], table);
            int32_t* to = values + j * LaneCount + 4 * h;
            if constexpr (Adding)
                wasm_v128_store(to, wasm_i32x4_add(wasm_v128_load(to),
                                                   wasm_i32x4_shr(wasm_i32x4_mul(value, track.scale), 15)));
            else
                wasm_v128_store(to, value);
            p[h] = wasm_i32x4_add(p[h], wasm_v128_load(advances + j * LaneCount + 4 * h));
        }
    }
    wasm_v128_store(phase, p[0]);
    wasm_v128_store(phase + 4, p[1]);
}

} // namespace

void runTracks(const TrackConstants& track, const int32_t* advances, int32_t* phase, bool wrapsOnce,
               const int32_t* table, int32_t* values)
{
    runTracksWasm<false>(track, advances, phase, wrapsOnce, table, values);
}

void runTracksAdding(const TrackConstants& track, const int32_t* advances, int32_t* phase, bool wrapsOnce,
                     const int32_t* table, int32_t level, int32_t* sums)
{
    runTracksWasm<true>(track, advances, phase, wrapsOnce, table, sums, level);
}

void toSampleOrder(const int32_t* laneOrder, int32_t* out)
{
    for (int32_t s = 0; s < LaneCount; ++s)
        for (int32_t j = 0; j < SegmentSamples; ++j)
            out[s * SegmentSamples + j] = laneOrder[j * LaneCount + s];
}

} // namespace kalvitone::lanes
#endif
