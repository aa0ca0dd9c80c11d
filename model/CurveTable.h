#pragma once
// CurveTable: one user-editable curve of 64 integer points, with the two ways the program
// reads it (the interpolated value at a sample position, the pixel row of a point in a plot),
// its 264-byte stream form and the operations that reshape it.
//
// Full scale is 32768 in both kinds. The presets keep signed curves inside +-32512 and unipolar
// ones inside 0..32512; mouse editing may reach +-32752 (0..32752 unipolar). A stream may carry
// any int32, and every operation here is defined (no overflow) for any point values.
//
// Curve stream (264 bytes, little-endian):
//   offset  size  content
//        0     4  CurveStreamMagic 0x629A0F03   // bytes 03 0F 9A 62
//        4     4  int32 unipolar flag of the table that wrote it
//        8   256  int32 x 64 points, point 0 first
// A stream does not carry the periodic flag.

#include "model/ByteOrder.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kalvitone {

constexpr int32_t CurvePointCount = 64;
constexpr uint32_t CurveStreamMagic = 0x629A0F03; // bytes 03 0F 9A 62
constexpr size_t CurveStreamSize = 264;

// Peak of every generated shape, and MaxLevel of the engine: 127 x 256, not 32767.
constexpr int32_t ShapePeak = 32512;

enum class SineShape : int32_t {
    Plain = 0,   // "Sine"
    Squared = 1, // "Sine^2"
    Root = 2,    // "Sine^(1/2)"
};

// The starting curve of the Burst preset, before its eight smoothing passes.
extern const std::array<int32_t, CurvePointCount> burstShape;

struct CurveTable {
    int32_t periodic = 0; // 1: one period of a repeating shape; 0: an open curve over the sound
    int32_t unipolar = 0; // 1: magnitudes 0..32768; 0: signed around 0
    std::array<int32_t, CurvePointCount> values {};

    bool operator==(const CurveTable&) const = default;

    // Sets both flags and every point to 0. The flags are never changed afterwards.
    void init(int32_t periodicFlag, int32_t unipolarFlag);

    // The point that handle `handle` of `handleCount` (8, 16, 32 or 64) stands on.
    // Periodic: ((handle & (n-1)) * 64) / n. Open: ((handle & (n-1)) * 64) / (n-1), 64 -> 63.
    // A handle count below 2 puts every handle on point 0; the result is always 0..63.
    int32_t handlePoint(int32_t handle, int32_t handleCount) const;

    // Linear interpolation without wrap-around: the curve spans the first 64 * step positions
    // of a sound `length` positions long, step = max(1, length >> 6).
    // Formed at 64-bit width, so any position and length are safe; a negative position reads
    // as 0. The result always lies between two neighbouring points.
    int32_t valueAt(int32_t position, int32_t length) const;

    // The end of the run of positions from `position` on over which valueAt(., length) cannot
    // change (it depends on the position only through position * 64 / step): the first
    // position of the next 64th of a point, and always more than `position`.
    static int64_t runEnd(int32_t position, int32_t length);

    // The plot row of handle `point` of `pointCount`, for a plot `height` rows high (the caller
    // adds its own drawing offset). Unipolar: height - v*height/32768; signed: around height/2.
    int32_t plotY(int32_t point, int32_t pointCount, int32_t height) const;

    // Reads one curve stream at the reader's position into the points. Points written by a
    // table of the other kind are converted: for a unipolar table to (v >> 1) + 16384, for a
    // signed table to v * 2 - 32768 (saturated at the int32 limits, which only points beyond
    // +-2^30 reach). A stored flag other than the table's own counts as the other kind.
    // False, with the table unchanged and the reader's position unchanged, when the stream
    // lacks the magic or is shorter than 264 bytes.
    bool readStream(ByteReader& reader);

    // Appends the table as one 264-byte curve stream.
    void writeStream(std::vector<uint8_t>& out) const;

    // Reshaping (flags unchanged).
    void smooth();    // one pass of a three-point moving average; wraps on a periodic table
    void normalize(); // stretch to the full range; a flat curve is left alone
    void makeConstant();
    void makeRamp(bool up);
    void makeSine(SineShape shape, int32_t multiplier); // multiplier 1..16
    void makeRandom();                                  // draws from the program-wide nextRandom
    void makeRandom(uint32_t& state);                   // the same, drawing from `state` instead
    void makeTriangle();
    void makeSawtooth();
    void makeSquare();
    void makeBurst(); // burstShape, smoothed eight times
};

// What is wrong with the curve stream that would start at `offset` of `bytes`, or nothing when
// readStream would accept it: "the curve stream at byte 264 lacks its magic" when the bytes
// present there differ from the magic, "the curve stream at byte 528 is cut short" when they
// match it but fewer than 264 bytes remain.
std::optional<std::string> curveStreamProblem(std::span<const uint8_t> bytes, size_t offset);

} // namespace kalvitone
