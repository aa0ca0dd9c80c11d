// The reshaping operations of CurveTable and its preset shapes. Sums and products of points
// are formed at 64-bit width so that any int32 points are safe; within +-32768 the results
// equal those of 32-bit arithmetic. Divisions truncate toward zero.

#include "model/CurveTable.h"
#include "model/Random.h"

#include <algorithm>
#include <cmath>

namespace kalvitone {

// Runs of equal points, a fast attack to the peak and a long low tail.
// clang-format off
const std::array<int32_t, CurvePointCount> burstShape = {
    0,     496,   992,   1489,  1489,  1489,  1489,  1489,  1489,  1489,  // 0..9
    4096,  8192,  16384, 28672, 32512, 32512, 32512, 32512, 32512, 32512, // 10..19
    32512, 32512, 32512, 32512, 32512, 32512, 30208, 28672, 18432, 16384, // 20..29
    8192,  4096,  1489,  1489,  1489,  1489,  1489,  1489,  1489,  1489,  // 30..39
    1489,  1489,  1489,  1489,  1489,  1489,  1489,  1489,  1489,  1489,  // 40..49
    1489,  1489,  1489,  1489,  1489,  1489,  1489,  1489,  1489,  1489,  // 50..59
    1489,  992,   496,   0,                                               // 60..63
};
// clang-format on

namespace {

// Radians per point of a sine with multiplier 1: the literal, slightly more than 2*pi/64, so
// the curve does not quite close and its peak is 32511.
constexpr double SineStep = 0.098175;

int32_t average(int64_t sum, int64_t count) { return static_cast<int32_t>(sum / count); }

} // namespace

void CurveTable::smooth()
{
    const std::array<int32_t, CurvePointCount> old = values;
    constexpr size_t last = CurvePointCount - 1;
    for (size_t i = 1; i < last; ++i)
        values[i] = average(int64_t(old[i - 1]) + old[i] + old[i + 1], 3);
    if (periodic) {
        values[0] = average(int64_t(old[1]) + old[last] + old[0], 3);
        values[last] = average(int64_t(old[last - 1]) + old[last] + old[0], 3);
    } else {
        values[0] = average(int64_t(old[0]) + old[1], 2);
        values[last] = average(int64_t(old[last - 1]) + old[last], 2);
    }
}

void CurveTable::normalize()
{
    const auto [minIt, maxIt] = std::minmax_element(values.begin(), values.end());
    const int64_t minimum = *minIt;
    int64_t range = int64_t(*maxIt) - minimum;
    if (!unipolar)
        range >>= 1;
    if (range == 0)
        return;
    // (v - min) * 32512 stays below 2^48. In a signed table an odd difference halves one half
    // too small, so the largest point can land above 32512 (at most 65024, for a difference of 3).
    for (int32_t& v : values) {
        int64_t stretched = (int64_t(v) - minimum) * ShapePeak / range;
        if (!unipolar)
            stretched -= ShapePeak;
        v = static_cast<int32_t>(stretched);
    }
}

void CurveTable::makeConstant() { values.fill(16384); }

void CurveTable::makeRamp(bool up)
{
    // 516 per point: 0 .. 32508 over the 64 points.
    for (int32_t i = 0; i < CurvePointCount; ++i)
        values[static_cast<size_t>(i)] = 516 * (up ? i : CurvePointCount - 1 - i);
}

void CurveTable::makeSine(SineShape shape, int32_t multiplier)
{
    const double step = multiplier * SineStep;
    double theta = 0.0;
    for (int32_t& point : values) {
        const double s = std::sin(theta);
        double x = s;
        if (shape == SineShape::Squared)
            x = s < 0 ? -(s * s) : s * s;
        else if (shape == SineShape::Root)
            x = s < 0 ? -std::sqrt(-s) : std::sqrt(s);
        if (unipolar)
            x = (x + 1.0) * 0.5;
        point = static_cast<int32_t>(x * ShapePeak); // truncates toward zero
        theta += step; // accumulated, not i * step: the drift is part of the shape
    }
}

void CurveTable::makeRandom() { makeRandom(randomState); }

void CurveTable::makeRandom(uint32_t& state)
{
    for (int32_t& point : values) {
        int32_t v = randomStep(state) & 0x7F00; // a multiple of 256, 0 .. 32512
        if (!unipolar && (randomStep(state) & 1))
            v = -v;
        point = v;
    }
}

void CurveTable::makeTriangle()
{
    for (int32_t i = 0; i < CurvePointCount; ++i) {
        int32_t v;
        if (i < 16)
            v = 2032 * i;
        else if (i < 48)
            v = ShapePeak - 2032 * (i - 16);
        else
            v = -ShapePeak + 2032 * (i - 48);
        values[static_cast<size_t>(i)] = v;
    }
}

void CurveTable::makeSawtooth()
{
    for (int32_t i = 0; i < CurvePointCount; ++i)
        values[static_cast<size_t>(i)] = i < 32 ? 1016 * i : -ShapePeak + 1016 * (i - 32);
}

void CurveTable::makeSquare()
{
    for (int32_t i = 0; i < CurvePointCount; ++i)
        values[static_cast<size_t>(i)] = i < 32 ? -ShapePeak : ShapePeak;
}

void CurveTable::makeBurst()
{
    values = burstShape;
    for (int pass = 0; pass < 8; ++pass)
        smooth();
}

} // namespace kalvitone
