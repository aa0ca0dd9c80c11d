#pragma once
// The engine's way of running many 1-2-1 passes (smoothSamples' passes) over a long sequence:
// one cache-sized tile at a time. The tile and `passes` values either side of it are taken
// from the source, all passes run there (each pass leaves one more value at each edge of the
// copy stale, which the margin absorbs), and the tile's finished values go to the sink. The
// values at positions 0 and n-1 never change, so a copy that reaches an end of the sequence
// keeps its values next to that end valid in every pass.
//
// The source hands out the unsmoothed values strictly in order, each position once, so it can
// compute them on the fly (the noise factors) or read them from a buffer that the sink writes
// behind it (the output filter): the sink receives a tile only after the source has passed it.
//
// Tiles away from the sequence's ends may instead run all passes in vector registers
// (engine/FusedSmoothing.h), longer tiles then, where the processor has the code for it and the
// caller knows the values to be narrow enough (Interior).

#include "engine/Cpu.h"
#include "engine/FusedSmoothing.h"
#include "engine/VectorKernels.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace kalvitone::smoothing {

// The most values a stage handles at once where it works through finished values in chunks.
constexpr size_t TileLength = 4096;

// The tile's three copies (the window and the two the passes alternate between) fit the
// level-1 cache: 8 KiB each.
constexpr size_t TileBytes = 8192;

// How values are held during the passes: as they are in 32 or 64 bits, or, for values that
// fit 16 bits, offset by 32768 into unsigned 16-bit values (a pass commutes with adding a
// constant, since the weights add up to 4), so that twice as many fit one vector.
template <typename Value>
struct Held {
    static Value in(int32_t v) { return v; }
    static int32_t out(Value v) { return static_cast<int32_t>(v); }
};
template <>
struct Held<uint16_t> {
    static uint16_t in(int32_t v) { return static_cast<uint16_t>(v + 32768); }
    static int32_t out(uint16_t v) { return int32_t(v) - 32768; }
};

// Which Held type values within lowest .. highest need: 16 bits where they fit, 32 bits below
// 2^29 in magnitude (four of them add up within 32 bits), else 64 bits.
enum class Width { Narrow16, Plain32, Wide64 };
inline Width widthFor(int64_t lowest, int64_t highest)
{
    if (lowest >= -32768 && highest <= 32767)
        return Width::Narrow16;
    const int64_t peak = std::max(-lowest, highest);
    return peak < (int64_t(1) << 29) ? Width::Plain32 : Width::Wide64;
}

// Calls run(Value {}) with the Held type widthFor(lowest, highest) picks: uint16_t, int32_t or
// int64_t, so that one generic lambda states what a stage does at each width.
template <typename Run>
void withWidthFor(int64_t lowest, int64_t highest, Run&& run)
{
    switch (widthFor(lowest, highest)) {
    case Width::Narrow16: run(uint16_t {}); break;
    case Width::Plain32: run(int32_t {}); break;
    case Width::Wide64: run(int64_t {}); break;
    }
}

// What the caller knows of the values at least 3 positions from either end of the sequence:
// whether tiles of them may run in vector registers (engine/FusedSmoothing.h), and for 16-bit
// values the lowest they hold, every one of them within 16383 above it.
template <typename Value>
struct Interior {
    bool inLanes = false;
    Value lowest = 0;
};

// The Interior of values within lowest .. highest, held as Value (widthFor's choice for them).
template <typename Value>
Interior<Value> interiorFor(int64_t lowest, int64_t highest)
{
    if constexpr (std::is_same_v<Value, uint16_t>) {
        if (highest - lowest <= 16383)
            return {true, Held<uint16_t>::in(static_cast<int32_t>(lowest))};
        return {};
    } else if constexpr (std::is_same_v<Value, int32_t>) {
        return {true, 0}; // below 2^29: what the 32-bit lanes need
    } else {
        return {};
    }
}

// The finished values of positions first..last-1 of a sequence of n values, so that separate
// ranges of one sequence can be smoothed apart (on different threads): each range reads
// `passes` unsmoothed values beyond each of its ends.
// source(Value* out, size_t from, size_t to): the unsmoothed values of positions from..to-1,
// asked for in order from max(first - passes, 0) to min(last + passes, n).
// sink(size_t start, size_t stop, const Value* finished): the values of start..stop-1 after all
// passes, in order from first to last. REQUIRES: n >= 3 when passes > 0; first <= last <= n.
// `interior`: what is known of the values away from the ends (none by default).
template <typename Value, typename Source, typename Sink>
void smoothRange(size_t n, size_t passes, size_t first, size_t last, Source&& source, Sink&& sink,
                 Interior<Value> interior = {})
{
    const size_t margin = passes;
    const size_t tile = std::max(TileBytes / sizeof(Value), 16 * margin);
    constexpr size_t lanes = sizeof(Value) == 2 ? fused::LaneCount16 : fused::LaneCount32;
#ifdef KALVITONE_VECTOR_LANES
    const bool fusing =
        interior.inLanes && margin > 0 && margin <= fused::MaxPasses && cpu::wideCodeAvailable();
#else
    (void)interior;
    const bool fusing = false;
#endif
    // Tiles in lanes are longer: each lane's margins then cost less.
    const size_t longTile = fusing ? fused::tileLength<Value>() : tile;
    const size_t capacity = std::min(n, std::max(tile, longTile) + 2 * margin);
    std::vector<Value> window(capacity + fused::WindowSlack), front(capacity), back(capacity);
    std::vector<Value> scratch(fusing ? fused::scratchLength(margin, lanes) : 0);
    // The unsmoothed values held in window.
    size_t windowLow = first > margin ? first - margin : 0, windowHigh = windowLow;

    for (size_t start = first, stop = first; start < last; start = stop) {
        stop = std::min(last, start + longTile);
        const size_t low = start > margin ? start - margin : 0;
        size_t high = std::min(n, stop + margin);
        const bool inLanes = fusing && stop - start == longTile && low >= 3 && high + 3 <= n;
        if (!inLanes) {
            stop = std::min(last, start + tile);
            high = std::min(n, stop + margin);
        }
        // The values from low on that the previous tile fetched stay; the rest come new.
        std::copy(window.begin() + (low - windowLow), window.begin() + (windowHigh - windowLow),
                  window.begin());
        source(window.data() + (windowHigh - low), windowHigh, high);
        windowLow = low;
        windowHigh = high;

#ifdef KALVITONE_VECTOR_LANES
        if (inLanes) {
            if constexpr (std::is_same_v<Value, uint16_t>)
                fused::smoothTile(window.data(), margin, interior.lowest, scratch.data(), front.data());
            else if constexpr (std::is_same_v<Value, int32_t>)
                fused::smoothTile(window.data(), margin, scratch.data(), front.data());
            sink(start, stop, front.data());
            continue;
        }
#endif

        // Local positions that pass `pass` (1-based) can still compute from valid values: from
        // 1 at the start of the sequence, else one more per pass from the copy's edge. The
        // first pass reads the window itself; the passes then alternate between the two
        // copies, which need beforehand only the end values no pass writes.
        const size_t length = high - low;
        front[0] = back[0] = window[0];
        front[length - 1] = back[length - 1] = window[length - 1];
        const Value* from = window.data();
        for (size_t pass = 1; pass <= margin; ++pass) {
            Value* to = pass % 2 == 1 ? back.data() : front.data();
            const size_t begin = low == 0 ? 1 : pass;
            const size_t end = high == n ? length - 1 : length - pass;
            if (begin < end)
                kernels::smoothPass(from, to, begin, end);
            from = to;
        }
        sink(start, stop, from + (start - low));
    }
}

// The whole sequence, as one range.
template <typename Value, typename Source, typename Sink>
void smoothStream(size_t n, size_t passes, Source&& source, Sink&& sink, Interior<Value> interior = {})
{
    smoothRange<Value>(n, passes, 0, n, source, sink, interior);
}

} // namespace kalvitone::smoothing
