#pragma once
// The phase tracks of the tones, eight at a time in vector lanes: AVX2 (PhaseLanes.cpp) or
// WebAssembly SIMD (PhaseLanesWasm.cpp). runTracks, runTracksAdding and toSampleOrder exist only
// where engine/Cpu.h defines KALVITONE_VECTOR_LANES, and may be called only while
// cpu::wideCodeAvailable() holds; elsewhere the tones run their tracks one by one (PhaseTrack in
// Oscillator.cpp). trackConstants and toLaneOrder are plain code.
//
// A tile of TileSamples samples is cut into eight segments of SegmentSamples; lane s follows
// segment s. Arrays in "lane order" hold sample s * SegmentSamples + j at [j * 8 + s].

#include <cstddef>
#include <cstdint>

namespace kalvitone::lanes {

constexpr int32_t LaneCount = 8;
constexpr int32_t SegmentSamples = 128;
constexpr int32_t TileSamples = LaneCount * SegmentSamples;

// What one track needs: its period, the index factor ceil(2^62 / period) (which the plain
// tracks use too) and the quotient factor of x / period for 31-bit x (factor
// ceil(2^(31+l) / period), shift 31 + l, with l = ceil(log2 period)).
struct TrackConstants {
    int32_t period;
    uint64_t indexFactor;
    uint32_t quotientFactor;
    int32_t quotientShift;
};
TrackConstants trackConstants(int32_t period);

// For each lane, from phase[s] (the phase at the start of its segment, 0 .. period): the
// waveform value of every sample into values (lane order), wrapping as waveAt does, and the
// phase moving on by advances (lane order). phase[s] ends as the phase after the segment.
// `wrapsOnce`: no advance exceeds the period, so one subtraction always wraps.
// REQUIRES: 0 <= advances, period + every advance <= INT32_MAX, period <= 2^25.
void runTracks(const TrackConstants& track, const int32_t* advances, int32_t* phase, bool wrapsOnce,
               const int32_t* table, int32_t* values);

// The same tracks, each value scaled and added: sums[i] += (value * level) >> 15 (lane order).
// REQUIRES: besides runTracks' ranges, |value * level| < 2^31 for every table value.
void runTracksAdding(const TrackConstants& track, const int32_t* advances, int32_t* phase, bool wrapsOnce,
                     const int32_t* table, int32_t level, int32_t* sums);

// out[s * SegmentSamples + j] = laneOrder[j * 8 + s]: back to sample order.
void toSampleOrder(const int32_t* laneOrder, int32_t* out);

// The reverse, for the advances.
void toLaneOrder(const int64_t* sampleOrder, int32_t* laneOrder);

} // namespace kalvitone::lanes
