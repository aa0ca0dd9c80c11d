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

// The parts that set the pitch together share the spread (Mutate.h).
constexpr int32_t PitchParts = 4;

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

// Where bar `bar` goes for a field that is a size: the position whose field is nearest a random
// target within spread % of the field at `base`, up or down. The field grows with the position
// on every such bar, so the positions around the target are found by halving.
int32_t sizePosition(const ScrollBarControl& bar, int32_t base, int32_t spreadPercent,
                     SoundParameters& scratch, DesignRandom& random)
{
    const auto fieldAt = [&](int32_t position) {
        storeFieldFromPosition(bar.barId, position, scratch);
        return int64_t(bar.field.in(scratch));
    };
    const int64_t value = fieldAt(base);
    const int64_t reach = (value < 0 ? -value : value) * spreadPercent / 100;
    const int64_t target = value + random.between(-static_cast<int32_t>(reach), static_cast<int32_t>(reach));
    const int32_t low = firstPositionReaching(bar.minimum, bar.maximum, fieldAt, target);
    int32_t best = base;
    int64_t bestDistance = value > target ? value - target : target - value;
    for (const int32_t candidate : {low - 1, low}) {
        if (candidate < bar.minimum || candidate > bar.maximum)
            continue;
        const int64_t field = fieldAt(candidate);
        const int64_t distance = field > target ? field - target : target - field;
        if (field >= value - reach && field <= value + reach && distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

int32_t curveSpread(const CurveTable& table, int32_t spreadPercent)
{
    const auto [lowest, highest] = std::minmax_element(table.values.begin(), table.values.end());
    return static_cast<int32_t>((int64_t(*highest) - *lowest) * spreadPercent / 100);
}

SoundParameters mutateSound(const SoundParameters& sound, int32_t spreadPercent, uint64_t seed,
                            const LockSet& locks)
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
    SoundParameters scratch = p;
    const bool choicesMove = spreadPercent >= SwitchSpread;
    const int32_t pitchShare = spreadPercent / PitchParts;
    for (size_t i = 0; i < bars.size(); ++i) {
        const ScrollBarControl& bar = bars[i];
        const int32_t rangeReach =
            static_cast<int32_t>(int64_t(bar.maximum - bar.minimum) * spreadPercent / 100);
        int32_t position = positions[i];
        if (bar.mapping == BarMapping::HarmonicFactor) {
            const int32_t step = random.between(-rangeReach, rangeReach);
            if (choicesMove)
                position += step;
        } else if (bar.mapping == BarMapping::StereoDirection) {
            position += random.between(-rangeReach, rangeReach);
        } else {
            const bool carriesPitch = bar.barId == MainWindowId::BaseFrequencyBar ||
                                      bar.barId == MainWindowId::FmMinBar ||
                                      bar.barId == MainWindowId::FmMaxBar;
            position =
                sizePosition(bar, position, carriesPitch ? pitchShare : spreadPercent, scratch, random);
        }
        setBarPosition(p, bar.barId, position);
    }

    for (int32_t* flag : switchFields(p)) {
        if (random.between(0, 999) < spreadPercent && choicesMove)
            *flag = *flag ? 0 : 1;
    }

    perturbCurve(p.waveTable, spreadPercent, random);
    perturbCurve(p.envelopeTable, spreadPercent, random);
    perturbCurve(p.fmTable, pitchShare, random);
    locks.keep(sound, p);
    return p;
}

} // namespace kalvitone::design
