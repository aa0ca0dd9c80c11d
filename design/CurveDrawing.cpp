/*
 * Computes the points of a curve table from corners, bends, steps, cycles or weighted sines, using
 * integers alone. Products that could outgrow 32 bits are formed in 64 bits, and clampPoint brings
 * a result into the range that the table's unipolar flag selects. drawBend writes just its own
 * stretch, while the other drawing functions replace the whole table, so a bend has to come after
 * them.
 */
#include "design/CurveDrawing.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdlib>

namespace kalvitone::design {

namespace {

// round(32512 * sin(2 pi k / 64)), k = 0..16.
constexpr std::array<int32_t, 17> quarterSine = {0,     3187,  6343,  9438,  12442, 15326,
                                                 18063, 20625, 22989, 25132, 27033, 28673,
                                                 30037, 31112, 31887, 32355, 32512};

// The value arrives in 64 bits so that it is limited before it is narrowed. In a unipolar table
// negative values become 0, which flattens the lower half of a signed shape.
int32_t clampPoint(const CurveTable& table, int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, table.unipolar ? 0 : -ShapePeak, ShapePeak));
}

} // namespace

int32_t sinePoint(int32_t k)
{
    // The mask wraps an index into one period, negative ones included (-1 becomes 63).
    // drawPartials relies on this, as its products run far beyond 63.
    k &= 63;
    if (k <= 16)
        return quarterSine[static_cast<size_t>(k)];
    // The second quarter mirrors the first, so 20 reads entry 12. The second half is the first
    // negated, so 48 gives -sinePoint(16), or -32512; the recursion ends after one step because k
    // - 32 is then 1..31.
    if (k <= 32)
        return quarterSine[static_cast<size_t>(32 - k)];
    return -sinePoint(k - 32);
}

void drawLines(CurveTable& table, std::initializer_list<Corner> corners)
{
    drawLines(table, std::span<const Corner>(corners.begin(), corners.size()));
}

void drawLines(CurveTable& table, std::span<const Corner> corners)
{
    assert(!corners.empty());
    for (int32_t i = 0; i < CurvePointCount; ++i) {
        int64_t v = corners.back().value;
        if (i <= corners.front().point) {
            v = corners.front().value;
        } else {
            for (size_t c = 1; c < corners.size(); ++c) {
                const Corner& a = corners[c - 1];
                const Corner& b = corners[c];
                // The first corner at or beyond i closes the segment, and the break keeps later
                // pairs from replacing it. Between {0, 0} and {4, 1000}, point 1 gets 1000 * 1 / 4
                // = 250. Past the last corner no pair matches and the last value set above stays.
                if (i <= b.point) {
                    const int64_t span = std::max(1, b.point - a.point);
                    v = a.value + (int64_t(b.value) - a.value) * (i - a.point) / span;
                    break;
                }
            }
        }
        table.values[static_cast<size_t>(i)] = clampPoint(table, v);
    }
}

void drawBend(CurveTable& table, int32_t first, int32_t last, int32_t from, int32_t to, int32_t bend)
{
    assert(0 <= first && first < last && last < CurvePointCount);
    const int64_t span = last - first;
    for (int32_t i = first; i <= last; ++i) {
        // t on a scale of 4096 for the whole stretch; g = t + bend/100 * t * (1 - t).
        const int64_t t = (i - first) * 4096 / span;
        // With bend 50, halfway (t = 2048) gives 2048 + 512 = 2560, so 62.5 % of the change is
        // done. At t = 0 and t = 4096 the added term is 0, so both ends are met exactly.
        const int64_t g = t + bend * t * (4096 - t) / (100 * 4096);
        table.values[static_cast<size_t>(i)] = clampPoint(table, from + (int64_t(to) - from) * g / 4096);
    }
}

void drawSteps(CurveTable& table, std::span<const int32_t> levels)
{
    assert(!levels.empty() && levels.size() <= static_cast<size_t>(CurvePointCount));
    const int32_t width = CurvePointCount / static_cast<int32_t>(levels.size());
    for (int32_t i = 0; i < CurvePointCount; ++i) {
        // The cap gives the remainder to the last step: 5 levels make a width of 12, and points
        // 60..63 would otherwise ask for a sixth level.
        const size_t step = std::min<size_t>(static_cast<size_t>(i / width), levels.size() - 1);
        table.values[static_cast<size_t>(i)] = clampPoint(table, levels[step]);
    }
}

void drawCycles(CurveTable& table, int32_t cycles, int32_t low, int32_t high, bool triangle,
                int32_t pulsePercent)
{
    assert(cycles >= 1 && cycles <= 32);
    for (int32_t i = 0; i < CurvePointCount; ++i) {
        // Phase within the cycle on a scale of 4096.
        const int64_t phase = (int64_t(i) * cycles * 4096 / CurvePointCount) % 4096;
        int64_t v;
        if (triangle) {
            const int64_t up = phase < 2048 ? phase : 4096 - phase; // 0..2048
            v = low + (int64_t(high) - low) * up / 2048;
        } else {
            // With 2 cycles a point advances the phase by 128, so 25 % (a limit of 1024) holds
            // points 0..7 of each 32 high.
            v = phase < 4096 * pulsePercent / 100 ? high : low;
        }
        table.values[static_cast<size_t>(i)] = clampPoint(table, v);
    }
}

void drawPartials(CurveTable& table, std::span<const int32_t> weights)
{
    std::array<int64_t, CurvePointCount> sum {};
    for (size_t k = 0; k < weights.size(); ++k) {
        for (int32_t i = 0; i < CurvePointCount; ++i)
            sum[static_cast<size_t>(i)] += int64_t(weights[k]) * sinePoint(int32_t(k + 1) * i);
    }
    // The peak must be known before any point is written, hence the separate sum and second pass.
    int64_t peak = 0;
    for (const int64_t v : sum)
        peak = std::max<int64_t>(peak, std::llabs(v));
    for (int32_t i = 0; i < CurvePointCount; ++i) {
        // Empty or all-zero weights leave the peak at 0; the test avoids dividing by it and draws
        // a flat line.
        const int64_t v = peak ? sum[static_cast<size_t>(i)] * ShapePeak / peak : 0;
        table.values[static_cast<size_t>(i)] = clampPoint(table, v);
    }
}

void drawPulse(CurveTable& table, int32_t widthPoints)
{
    assert(widthPoints >= 1 && widthPoints < CurvePointCount);
    const int32_t low = -ShapePeak * widthPoints / (CurvePointCount - widthPoints);
    for (int32_t i = 0; i < CurvePointCount; ++i)
        table.values[static_cast<size_t>(i)] = i < widthPoints ? ShapePeak : low;
}

void drawConstant(CurveTable& table, int32_t value) { table.values.fill(clampPoint(table, value)); }

} // namespace kalvitone::design
