/*
 * Turns mouse positions into handles and values, and redraws the curve around a moved handle. Hit
 * testing and value lookup only read the table; a drag writes one point, then interpolates towards
 * its neighbours. Handle spacing depends on the periodic flag, the value scale on the unipolar
 * flag. Nothing is kept between calls, so the caller carries the handle index from press to drag.
 */
#include "model/CurveEditing.h"

#include <algorithm>
#include <cstdlib>

namespace kalvitone {

namespace {

// A periodic table spaces its handles as if the curve wrapped around; an open one puts its last
// handle on the right edge.
int64_t handleDivisor(const CurveTable& table, int32_t handleCount)
{
    return table.periodic ? handleCount : handleCount - 1;
}

} // namespace

int32_t handleColumn(const CurveTable& table, int32_t handle, int32_t handleCount, int32_t plotWidth)
{
    const int64_t divisor = handleDivisor(table, handleCount);
    // An open table with a single handle gives a divisor of 0, which must not reach the division.
    if (divisor <= 0)
        return 0;
    return static_cast<int32_t>(int64_t(handle) * plotWidth / divisor);
}

int32_t handleHitColumn(const CurveTable& table, int32_t handle, int32_t handleCount, int32_t plotWidth)
{
    const int64_t divisor = handleDivisor(table, handleCount);
    if (divisor <= 0)
        return 0;
    // For 8 handles on a periodic table 500 wide, handle 3 gives 1504 / 8 = 188, while the drawn
    // column is 1500 / 8 = 187.
    return static_cast<int32_t>((int64_t(plotWidth) * handle + (handleCount >> 1)) / divisor);
}

std::optional<int32_t> findHandle(const CurveTable& table, int32_t handleCount, int32_t plotWidth,
                                  int32_t plotHeight, int32_t px, int32_t py)
{
    for (int32_t j = 0; j < handleCount; ++j) {
        const int64_t hx = handleHitColumn(table, j, handleCount, plotWidth);
        if (std::llabs(hx + 1 - px) > HandleReach)
            continue;
        // Only the first handle in reach horizontally is tried.
        const int64_t hy = table.plotY(j, handleCount, plotHeight);
        if (std::llabs(hy + 1 - py) > HandleReach)
            return std::nullopt;
        return j;
    }
    return std::nullopt;
}

int32_t dragValue(const CurveTable& table, int32_t plotHeight, int32_t row)
{
    const int64_t height = plotHeight;
    if (table.unipolar) {
        if (height - 1 <= 0)
            return 0;
        const int64_t v = (height - row) * DragLimit / (height - 1);
        return static_cast<int32_t>(std::clamp<int64_t>(v, 0, DragLimit));
    }
    const int64_t half = height / 2;
    if (half - 1 <= 0)
        return 0;
    // With height 100, row 50 gives 0 and row 1 gives 49 * 32752 / 49, the full limit; row 0
    // overshoots and is clamped.
    const int64_t v = (height - row - half) * DragLimit / (half - 1);
    return static_cast<int32_t>(std::clamp<int64_t>(v, -DragLimit, DragLimit));
}

void fillStretch(CurveTable& table, int32_t from, int32_t to)
{
    int32_t distance = to - from;
    // A stretch across the wrap, such as 56 to 0, becomes 8 and fills points 57 to 63.
    if (distance < 0)
        distance += CurvePointCount;
    if (distance < 2)
        return;
    // 8 fractional bits: a straight line in fixed point, as the points are drawn.
    const int64_t start = int64_t(table.values[static_cast<size_t>(from)]) * 256;
    const int64_t slope = (int64_t(table.values[static_cast<size_t>(to)]) * 256 - start) / distance;
    for (int32_t m = 1; m < distance; ++m) {
        const size_t point = static_cast<size_t>((from + m) % CurvePointCount);
        // From 0 to 100 over 8 points the slope is 3200, so the first point becomes 12.
        table.values[point] = static_cast<int32_t>((start + m * slope) / 256);
    }
}

void dragHandle(CurveTable& table, int32_t handle, int32_t handleCount, int32_t value)
{
    const int32_t point = table.handlePoint(handle, handleCount);
    // Stored before filling, because fillStretch reads its end values from the table; the value is
    // not clamped here.
    table.values[static_cast<size_t>(point)] = value;
    // The mask wraps the index correctly only when handleCount is a power of two.
    const int32_t previous = table.handlePoint((handle + handleCount - 1) & (handleCount - 1), handleCount);
    const int32_t next = table.handlePoint((handle + 1) & (handleCount - 1), handleCount);
    if (table.periodic || point > 0)
        fillStretch(table, previous, point);
    fillStretch(table, point, next);
}

} // namespace kalvitone
