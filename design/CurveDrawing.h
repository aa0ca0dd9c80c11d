#pragma once
// Drawing the three curves of a designed sound with integer arithmetic only, so the points are
// the same on every machine (no sin or pow from the maths library). Every point drawn here lies
// within +-ShapePeak (signed tables) or 0..ShapePeak (unipolar tables), where the presets put
// theirs. The table's two flags are never changed.
//
// Points are indexed 0..63 over the table; an open table spans the whole sound, so point k of
// the envelope or FM curve stands for the time k/64 of the sound's length.

#include "model/CurveTable.h"

#include <cstdint>
#include <initializer_list>
#include <span>

namespace kalvitone::design {

// One corner of a drawn line: the value at a point of the table.
struct Corner {
    int32_t point; // 0..63, increasing along the list
    int32_t value;
};

// Straight lines through the corners; before the first corner the first value, after the last
// the last value. REQUIRES: at least one corner.
void drawLines(CurveTable& table, std::initializer_list<Corner> corners);
void drawLines(CurveTable& table, std::span<const Corner> corners);

// From `from` at point `first` to `to` at point `last` along a bent line, leaving the other
// points as they are. `bend` -100..100: 0 straight; above 0 most of the change comes early
// (a fast fall, like a struck decay); below 0 it comes late. The bend is a parabola through the
// two ends: t + bend/100 * t * (1 - t).
void drawBend(CurveTable& table, int32_t first, int32_t last, int32_t from, int32_t to, int32_t bend);

// Equal steps: `levels` in turn, each held for 64 / levels.size() points (the remainder goes to
// the last step). REQUIRES: 1 <= levels.size() <= 64.
void drawSteps(CurveTable& table, std::span<const int32_t> levels);

// A periodic curve repeating `cycles` times over the 64 points (1..32): a square between `low`
// and `high` (`pulsePercent` of each cycle at `high`), or, with `triangle`, a triangle starting
// at `low`.
void drawCycles(CurveTable& table, int32_t cycles, int32_t low, int32_t high, bool triangle,
                int32_t pulsePercent = 50);

// A waveform from partials: partial k + 1 (the k-th entry, a signed weight) is the sine of
// k + 1 cycles per period. The sum is scaled so its largest magnitude is ShapePeak.
void drawPartials(CurveTable& table, std::span<const int32_t> weights);

// A pulse wave `widthPoints` of 64 points high (1..63), with no DC: high at ShapePeak, low at
// -ShapePeak * width / (64 - width).
void drawPulse(CurveTable& table, int32_t widthPoints);

// Every point at `value`.
void drawConstant(CurveTable& table, int32_t value);

// ShapePeak * sin(2 pi k / 64) from a quarter-wave table of exact integers.
int32_t sinePoint(int32_t k);

} // namespace kalvitone::design
