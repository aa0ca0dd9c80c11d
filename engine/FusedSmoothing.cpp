#include "engine/FusedSmoothing.h"

#include "engine/LaneTranspose.h"

namespace kalvitone::fused {

#ifdef KALVITONE_WIDE_X86
namespace {

// The lane arithmetic of the two widths: a sum, and the floor of a quarter.
struct Lanes16 {
    __attribute__((target("avx2"))) static __m256i add(__m256i a, __m256i b)
    {
        return _mm256_add_epi16(a, b);
    }
    __attribute__((target("avx2"))) static __m256i sub(__m256i a, __m256i b)
    {
        return _mm256_sub_epi16(a, b);
    }
    __attribute__((target("avx2"))) static __m256i quarter(__m256i v) { return _mm256_srli_epi16(v, 2); }
};
struct Lanes32 {
    __attribute__((target("avx2"))) static __m256i add(__m256i a, __m256i b)
    {
        return _mm256_add_epi32(a, b);
    }
    __attribute__((target("avx2"))) static __m256i sub(__m256i a, __m256i b)
    {
        return _mm256_sub_epi32(a, b);
    }
    __attribute__((target("avx2"))) static __m256i quarter(__m256i v) { return _mm256_srai_epi32(v, 2); }
};

__attribute__((target("avx2"))) inline __m256i load(const void* at)
{
    return _mm256_loadu_si256(static_cast<const __m256i*>(at));
}
__attribute__((target("avx2"))) inline void store(void* at, __m256i v)
{
    _mm256_storeu_si256(static_cast<__m256i*>(at), v);
}

// One row through the K passes of passGroup: returns the last pass's output.
template <typename Lanes, int K>
__attribute__((target("avx2"), always_inline)) inline __m256i throughPasses(__m256i v, __m256i* last,
                                                                            __m256i* pair)
{
#pragma GCC unroll 8
    for (int k = 0; k < K; ++k) {
        const __m256i next = Lanes::add(last[k], v);
        last[k] = v;
        v = Lanes::quarter(Lanes::add(pair[k], next));
        pair[k] = next;
    }
    return v;
}

// K passes over rows lo .. hi-1 in one stream, in place: afterwards rows lo+K .. hi-1-K hold
// the values after the K passes (the rows nearer the edges are left stale). Pass k takes its
// input row by row from pass k-1 and gives its output one row later, so the last pass's
// output for row r - K is ready when row r is read; that row is never read again.
template <typename Lanes, int K>
__attribute__((target("avx2"))) void passGroup(__m256i* rows, size_t lo, size_t hi)
{
    __m256i last[K]; // each pass's last input row
    __m256i pair[K]; // the sum of its last two input rows
    for (int k = 0; k < K; ++k)
        last[k] = pair[k] = _mm256_setzero_si256();
    // Pass k gives its first valid output (row lo + k + 1) at row lo + 2k + 2; before that its
    // outputs, made from the zeros it starts with, are rows the next pass never makes valid
    // output from. So the first 2K rows only fill the passes.
    size_t r = lo;
    for (; r < lo + 2 * K && r < hi; ++r)
        throughPasses<Lanes, K>(load(rows + r), last, pair);
    // Four rows at a time: the last row's pair sum and input take the places of the pass's
    // state directly, with no register moves between the rows, and the four rows' chains
    // through the passes overlap.
    constexpr int Rows = 4;
    for (; r + Rows <= hi; r += Rows) {
        __m256i v[Rows];
#pragma GCC unroll 8
        for (int i = 0; i < Rows; ++i)
            v[i] = load(rows + r + i);
#pragma GCC unroll 8
        for (int k = 0; k < K; ++k) {
            __m256i next[Rows];
            next[0] = Lanes::add(last[k], v[0]);
#pragma GCC unroll 8
            for (int i = 1; i < Rows; ++i)
                next[i] = Lanes::add(v[i - 1], v[i]);
            last[k] = v[Rows - 1];
            v[0] = Lanes::quarter(Lanes::add(pair[k], next[0]));
#pragma GCC unroll 8
            for (int i = 1; i < Rows; ++i)
                v[i] = Lanes::quarter(Lanes::add(next[i - 1], next[i]));
            pair[k] = next[Rows - 1];
        }
#pragma GCC unroll 8
        for (int i = 0; i < Rows; ++i)
            store(rows + r + i - K, v[i]);
    }
    for (; r < hi; ++r)
        store(rows + r - K, throughPasses<Lanes, K>(load(rows + r), last, pair));
}

// All passes over rows 0 .. count-1, three in each stream (four in the last where three
// would leave one over: the state of four passes and four rows still fits the 16 registers);
// rows passes .. count-1-passes end as the values after all of them.
template <typename Lanes>
__attribute__((target("avx2"))) void allPasses(__m256i* rows, size_t count, size_t passes)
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

// 16 rows of 16 16-bit values transposed in place: within each 128-bit half an 8 x 8
// transposition (pairs, quadruples, octets), then the halves exchanged.
__attribute__((target("avx2"), always_inline)) inline void transpose16(__m256i* a)
{
    __m256i b[16], c[16], d[16];
    for (int h = 0; h < 16; h += 8) {
        for (int k = 0; k < 8; k += 2) {
            b[h + k] = _mm256_unpacklo_epi16(a[h + k], a[h + k + 1]);
            b[h + k + 1] = _mm256_unpackhi_epi16(a[h + k], a[h + k + 1]);
        }
        for (int k = 0; k < 2; ++k) {
            // Columns 4k .. 4k+3 of the rows h .. h+3 and h+4 .. h+7, two columns to a vector.
            c[h + 2 * k] = _mm256_unpacklo_epi32(b[h + k], b[h + k + 2]);
            c[h + 2 * k + 1] = _mm256_unpackhi_epi32(b[h + k], b[h + k + 2]);
            c[h + 4 + 2 * k] = _mm256_unpacklo_epi32(b[h + 4 + k], b[h + 4 + k + 2]);
            c[h + 4 + 2 * k + 1] = _mm256_unpackhi_epi32(b[h + 4 + k], b[h + 4 + k + 2]);
        }
        for (int k = 0; k < 4; ++k) {
            d[h + 2 * k] = _mm256_unpacklo_epi64(c[h + k], c[h + 4 + k]);
            d[h + 2 * k + 1] = _mm256_unpackhi_epi64(c[h + k], c[h + 4 + k]);
        }
    }
    for (int j = 0; j < 8; ++j) {
        a[j] = _mm256_permute2x128_si256(d[j], d[8 + j], 0x20);
        a[8 + j] = _mm256_permute2x128_si256(d[j], d[8 + j], 0x31);
    }
}

using lanes::transpose8;

template <size_t lanes>
__attribute__((target("avx2"), always_inline)) inline void transpose(__m256i* block)
{
    if constexpr (lanes == 16)
        transpose16(block);
    else
        transpose8(block);
}

// The tile of `lanes` segments: transposed into rows (less `offset`), all passes, and back
// (plus `offset`).
template <typename Value, typename Lanes, size_t lanes>
__attribute__((target("avx2"))) void tileInLanes(const Value* window, size_t passes, __m256i offset,
                                                 Value* scratch, Value* out)
{
    constexpr size_t S = SegmentLength;
    const size_t count = S + 2 * passes;
    __m256i* rows = reinterpret_cast<__m256i*>(scratch);
    __m256i a[lanes];
    // Segment s takes window[s * S ..]; a block of `lanes` rows holds `lanes` positions of each.
    for (size_t r = 0; r < count; r += lanes) {
        for (size_t s = 0; s < lanes; ++s)
            a[s] = load(window + s * S + r);
        transpose<lanes>(a);
        for (size_t j = 0; j < lanes; ++j)
            store(rows + r + j, Lanes::sub(a[j], offset));
    }
    allPasses<Lanes>(rows, count, passes);
    for (size_t q = 0; q < S; q += lanes) {
        for (size_t j = 0; j < lanes; ++j)
            a[j] = Lanes::add(load(rows + passes + q + j), offset);
        transpose<lanes>(a);
        for (size_t s = 0; s < lanes; ++s)
            store(out + s * S + q, a[s]);
    }
}

} // namespace

__attribute__((target("avx2"))) void smoothTile(const uint16_t* window, size_t passes, uint16_t lowest,
                                                uint16_t* scratch, uint16_t* out)
{
    tileInLanes<uint16_t, Lanes16, LaneCount16>(window, passes, _mm256_set1_epi16(static_cast<short>(lowest)),
                                                scratch, out);
}

__attribute__((target("avx2"))) void smoothTile(const int32_t* window, size_t passes, int32_t* scratch,
                                                int32_t* out)
{
    // 32-bit values need no offset: a zero offset leaves every value as it is.
    tileInLanes<int32_t, Lanes32, LaneCount32>(window, passes, _mm256_setzero_si256(), scratch, out);
}
#endif

} // namespace kalvitone::fused
