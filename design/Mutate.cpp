#include "design/Mutate.h"

#include "design/ControlValues.h"
#include "design/DesignRandom.h"
#include "model/ControlTable.h"
#include "model/CurveEditing.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <vector>

namespace kalvitone::design {

namespace {

// Mixed into the seed: "mutation" in ASCII.
constexpr uint64_t MutationStream = 0x6D75746174696F6Eull;

// Knots of the bump curve: every 8 points, joined by straight lines and smoothed twice, so the
// perturbation is smooth and never exceeds the largest knot.
constexpr int32_t KnotSpacing = 8;

void perturbCurve(CurveTable& table, int32_t spreadPercent, DesignRandom& random)
{
    const int32_t limit = curveSpread(table, spreadPercent);
    std::array<int32_t, CurvePointCount / KnotSpacing + 1> knots {};
    for (int32_t& knot : knots)
        knot = random.between(-limit, limit);
    if (table.periodic)
        knots.back() = knots.front();
    std::array<int64_t, CurvePointCount> bump {};
    for (int32_t i = 0; i < CurvePointCount; ++i) {
        const int32_t k = i / KnotSpacing, f = i % KnotSpacing;
        bump[static_cast<size_t>(i)] =
            knots[static_cast<size_t>(k)] +
            (int64_t(knots[static_cast<size_t>(k + 1)]) - knots[static_cast<size_t>(k)]) * f / KnotSpacing;
    }
    for (int pass = 0; pass < 2; ++pass) {
        const std::array<int64_t, CurvePointCount> old = bump;
        for (size_t i = 1; i + 1 < old.size(); ++i)
            bump[i] = (old[i - 1] + 2 * old[i] + old[i + 1]) / 4;
    }
    const int32_t low = table.unipolar ? 0 : -DragLimit;
    for (size_t i = 0; i < table.values.size(); ++i) {
        const int64_t moved = table.values[i] + bump[i];
        // Never pushed beyond the editor's range, nor pulled back further than it was.
        const int64_t lo = std::min<int64_t>(low, table.values[i]);
        const int64_t hi = std::max<int64_t>(DragLimit, table.values[i]);
        table.values[i] = static_cast<int32_t>(std::clamp<int64_t>(moved, lo, hi));
    }
}

} // namespace

int32_t curveSpread(const CurveTable& table, int32_t spreadPercent)
{
    const int32_t range = table.unipolar ? ShapePeak : 2 * ShapePeak;
    return static_cast<int32_t>(int64_t(range) * spreadPercent / 100);
}

SoundParameters mutateSound(const SoundParameters& sound, int32_t spreadPercent, uint64_t seed)
{
    assert(spreadPercent >= 0 && spreadPercent <= 100);
    if (spreadPercent <= 0)
        return sound;
    SoundParameters p = sound;
    // Its own sequence for a seed, apart from the one a recipe draws for the same seed, so that
    // a generated sound mutated with its own seed is not moved in step with its recipe's choices.
    DesignRandom random(seed ^ MutationStream);

    // Every position first, as the window's refresh reads them, then every field from its
    // moved position.
    const auto bars = scrollBarsInInitOrder();
    std::vector<int32_t> positions;
    for (const auto& bar : bars)
        positions.push_back(positionFromField(bar.barId, p));
    for (size_t i = 0; i < bars.size(); ++i) {
        const int32_t reach =
            static_cast<int32_t>(int64_t(bars[i].maximum - bars[i].minimum) * spreadPercent / 100);
        setBarPosition(p, bars[i].barId, positions[i] + random.between(-reach, reach));
    }

    for (int32_t* flag : switchFields(p)) {
        if (random.between(0, 999) < spreadPercent)
            *flag = *flag ? 0 : 1;
    }

    perturbCurve(p.waveTable, spreadPercent, random);
    perturbCurve(p.envelopeTable, spreadPercent, random);
    perturbCurve(p.fmTable, spreadPercent, random);
    return p;
}

} // namespace kalvitone::design
