#pragma once
// Many 1-2-1 passes over one tile with every pass in vector registers: hand-written AVX2 code
// (FusedSmoothing.cpp) or WebAssembly SIMD code (FusedSmoothingWasm.cpp) that smoothRange
// (engine/TiledSmoothing.h) uses for tiles away from the sequence's ends. It exists only where
// engine/Cpu.h defines KALVITONE_VECTOR_LANES, and may be called only while
// cpu::wideCodeAvailable() holds; elsewhere every tile takes the pass-by-pass kernels.
//
// The tile is cut into one segment per vector lane (16 of 16-bit values, 8 of 32-bit ones), and
// the segments, each with `passes` values of margin either side, are transposed so that a row
// of the scratch holds one position of every segment. A position's neighbours are then the rows
// before and after it, and a stream through the rows runs three passes at once (four rows at a
// time): each pass keeps its last input row and its last pair sum in registers, so a pass costs
// two additions and a shift per row, with no load or store between the passes.
//
// Each pass is (a + 2b + c) >> 2, computed as ((a + b) + (b + c)) >> 2 with the sum b + c kept
// for the next row. 16-bit values run as offsets from `lowest` in plain 16-bit sums, which stay
// exact while every value lies within 16383 above `lowest` (four of them add up within 16
// bits); a pass commutes with adding a constant. 32-bit values need |value| < 2^29.

#include "engine/Cpu.h"

#include <cstddef>
#include <cstdint>

namespace kalvitone::fused {

// Each segment is this many positions long, so a tile has SegmentLength times the lanes.
constexpr size_t SegmentLength = 1024;
constexpr size_t LaneCount16 = 16;
constexpr size_t LaneCount32 = 8;

template <typename Value>
constexpr size_t tileLength()
{
    return SegmentLength * (sizeof(Value) == 2 ? LaneCount16 : LaneCount32);
}

// The most passes a tile in lanes takes: beyond it the margins of each lane (twice the passes)
// would cost more than the segment itself saves.
constexpr size_t MaxPasses = 128;

// The values the window must hold beyond its tile and margins (read, never used), and the
// scratch a tile with `passes` margin needs, in values.
constexpr size_t WindowSlack = 16;
constexpr size_t scratchLength(size_t passes, size_t lanes)
{
    return (SegmentLength + 2 * passes + 16) * lanes;
}

#ifdef KALVITONE_VECTOR_LANES
// window: the positions from `passes` before the tile to `passes` after it, then WindowSlack
// more; out: the tile's values after all passes.
// REQUIRES: passes >= 1; every window value within lowest .. lowest + 16383 (16-bit) or below
// 2^29 in magnitude (32-bit); scratch of scratchLength(passes, lanes).
void smoothTile(const uint16_t* window, size_t passes, uint16_t lowest, uint16_t* scratch, uint16_t* out);
void smoothTile(const int32_t* window, size_t passes, int32_t* scratch, int32_t* out);
#endif

} // namespace kalvitone::fused
