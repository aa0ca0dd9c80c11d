// The smoothing in lanes of engine/FusedSmoothing.h in WebAssembly's 128-bit SIMD: the same
// tile, segments and passes as the AVX2 code (FusedSmoothing.cpp), so the values are the
// pass-by-pass kernels' exactly. A row of the scratch (one position of every segment: 16
// 16-bit values or 8 32-bit ones) is two vectors here; each half of the rows runs through the
// passes as a stream of its own, which keeps a stream's state within the registers. The
// segments go into rows and back value by value (WebAssembly has no wide transposition).
#include "engine/FusedSmoothing.h"

#ifdef KALVITONE_WASM_LANES
namespace kalvitone::fused {

namespace {

// The lane arithmetic of the two widths: a sum, and the floor of a quarter.
struct Lanes16 {
    static v128_t add(v128_t a, v128_t b) { return wasm_i16x8_add(a, b); }
    static v128_t quarter(v128_t v) { return wasm_u16x8_shr(v, 2); }
};
struct Lanes32 {
    static v128_t add(v128_t a, v128_t b) { return wasm_i32x4_add(a, b); }
    static v128_t quarter(v128_t v) { return wasm_i32x4_shr(v, 2); }
};

// Rows of the scratch as vectors: row r's half h is vector 2r + h.
inline v128_t load(const v128_t* rows, size_t r) { return wasm_v128_load(rows + 2 * r); }
inline void store(v128_t* rows, size_t r, v128_t v) { wasm_v128_store(rows + 2 * r, v); }

// K passes over rows lo .. hi-1 of one half in one stream, in place, as passGroup of the AVX2
// code: afterwards rows lo+K .. hi-1-K hold the values after the K passes. Pass k takes its
// input row by row from pass k-1 and gives its output one row later.
template <typename Lanes, int K>
void passGroup(v128_t* rows, size_t lo, size_t hi)
{
    v128_t last[K]; // each pass's last input row
    v128_t pair[K]; // the sum of its last two input rows
    for (int k = 0; k < K; ++k)
        last[k] = pair[k] = wasm_i32x4_splat(0);
    const auto throughPasses = [&](v128_t v) {
        for (int k = 0; k < K; ++k) {
            const v128_t next = Lanes::add(last[k], v);
            last[k] = v;
            v = Lanes::quarter(Lanes::add(pair[k], next));
            pair[k] = next;
        }
        return v;
    };
    // The first 2K rows only fill the passes (their outputs are never valid).
    size_t r = lo;
    for (; r < lo + 2 * K && r < hi; ++r)
        throughPasses(load(rows, r));
    for (; r < hi; ++r)
        store(rows, r - K, throughPasses(load(rows, r)));
}

// All passes over rows 0 .. count-1 of one half, three in each stream (four in the last where
// three would leave one over), as allPasses of the AVX2 code.
template <typename Lanes>
void allPasses(v128_t* rows, size_t count, size_t passes)
{
    size_t lo = 0, hi = count;
    while (passes > 0) {
        const size_t k = passes == 4 ? 4 : passes < 3 ? passes : 3;
        switch (k) {
        case 1: passGroup<Lanes, 1>(rows, lo, hi); break;
        case 2: passGroup<Lanes, 2>(rows, lo, hi); break;
        case 3: passGroup<Lanes, 3>(rows, lo, hi); break;
        default: passGroup<Lanes, 4>(rows, lo, hi); break;
        }
        lo += k;
        hi -= k;
        passes -= k;
    }
}

// The tile of `lanes` segments: into rows (less `offset`), all passes in both halves, and back
// (plus `offset`). The offset's wrap-around in Value is undone by adding it back.
template <typename Value, typename Lanes, size_t lanes>
void tileInLanes(const Value* window, size_t passes, Value offset, Value* scratch, Value* out)
{
    constexpr size_t S = SegmentLength;
    const size_t count = S + 2 * passes;
    for (size_t r = 0; r < count; ++r)
        for (size_t s = 0; s < lanes; ++s)
            scratch[r * lanes + s] = static_cast<Value>(window[s * S + r] - offset);
    v128_t* rows = reinterpret_cast<v128_t*>(scratch);
    allPasses<Lanes>(rows, count, passes);
    allPasses<Lanes>(rows + 1, count, passes);
    for (size_t s = 0; s < lanes; ++s)
        for (size_t q = 0; q < S; ++q)
            out[s * S + q] = static_cast<Value>(scratch[(passes + q) * lanes + s] + offset);
}

} // namespace

void smoothTile(const uint16_t* window, size_t passes, uint16_t lowest, uint16_t* scratch, uint16_t* out)
{
    tileInLanes<uint16_t, Lanes16, LaneCount16>(window, passes, lowest, scratch, out);
}

void smoothTile(const int32_t* window, size_t passes, int32_t* scratch, int32_t* out)
{
    // 32-bit values need no offset: a zero offset leaves every value as it is.
    tileInLanes<int32_t, Lanes32, LaneCount32>(window, passes, 0, scratch, out);
}

} // namespace kalvitone::fused
#endif
