#pragma once
// The arithmetic of editing a curve with the mouse: where a handle stands in a plot, which
// handle a press at a pixel of the plot hits, which value a mouse row means, and how dragging
// a handle rewrites the points around it. The curve editor's canvas only converts window
// coordinates to plot pixels and calls these.
//
// Pixels: a plot is plotWidth + 1 by plotHeight + 2 pixels; a handle's point is drawn at
// (column + 1, plotY + 1), and hit-test pixels are measured from the canvas's outer corner,
// one pixel outside the plot (the canvas's frame), so the two differ by that pixel.
// Divisions truncate toward zero; every product is formed at 64-bit width, so a table read from
// a stream, whatever its points, never overflows here.

#include "model/CurveTable.h"

#include <cstdint>
#include <optional>

namespace kalvitone {

// The largest magnitude the mouse can give a point: 0x7FF0.
constexpr int32_t DragLimit = 32752;

// How far, in pixels, a press may lie from a handle in either direction and still take it.
constexpr int32_t HandleReach = 6;

// The column of handle `handle` of `handleCount` in a plot `plotWidth` wide, as drawn:
// (handle * plotWidth) / n on a periodic table, / (n - 1) on an open one.
int32_t handleColumn(const CurveTable& table, int32_t handle, int32_t handleCount, int32_t plotWidth);

// The same column as the hit test sees it: n >> 1 is added before the division, so the two
// columns of a handle differ by at most one pixel.
int32_t handleHitColumn(const CurveTable& table, int32_t handle, int32_t handleCount, int32_t plotWidth);

// The handle a press at pixel (px, py) of the canvas takes, or nothing. The first handle, in
// order, whose hit column + 1 lies within HandleReach of px is the only one tried: it is taken
// when its plotY + 1 lies within HandleReach of py as well.
std::optional<int32_t> findHandle(const CurveTable& table, int32_t handleCount, int32_t plotWidth,
                                  int32_t plotHeight, int32_t px, int32_t py);

// The value that plot row `row` stands for, in a plot `plotHeight` (H) high:
//   unipolar: ((H - row) * 32752) / (H - 1), limited to 0..32752;
//   signed:   ((H - row - H/2) * 32752) / (H/2 - 1), limited to -32752..32752.
// A plot too low to span a range (H < 2 unipolar, H < 4 signed) gives 0.
int32_t dragValue(const CurveTable& table, int32_t plotHeight, int32_t row);

// Rewrites the points strictly between point `from` and point `to`, counted forward around the
// 64 points, on a straight line between their values: with d the distance,
// start = point from * 256 and slope = (point to * 256 - start) / d, point from + m becomes
// (start + m * slope) / 256. Neighbouring points (d = 1) or equal ones change nothing.
void fillStretch(CurveTable& table, int32_t from, int32_t to);

// Sets the point of handle `handle` of `handleCount` to `value` and refills the stretches to the
// neighbouring handles. A periodic table fills from the previous handle (handle 0's previous is
// handle n - 1, across the wrap) and to the next one. An open table fills from the previous
// handle only when the handle is not on point 0, and to the next one, which for the last handle
// is point 0, one step past point 63: nothing is filled after the last handle.
void dragHandle(CurveTable& table, int32_t handle, int32_t handleCount, int32_t value);

} // namespace kalvitone
