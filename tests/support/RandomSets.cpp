/*
 * Draws whole parameter sets from one std::mt19937. randomSets seeds the generator and calls
 * randomSet repeatedly. That starts from the defaults, looks up the control behind each field and
 * lets Draw pick a number suited to it, then fills the curves. Every draw advances the same
 * generator, so adding, removing or reordering one changes all the values that follow for a given
 * seed.
 */
#include "tests/support/RandomSets.h"

#include "model/ControlTable.h"
#include "model/CurveEditing.h"
#include "model/ParameterFields.h"
#include "resources/MainWindowIds.h"

#include <algorithm>
#include <limits>

namespace kalvitone::testing {

namespace {

constexpr int32_t Int32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t Int32Min = std::numeric_limits<int32_t>::min();

bool sameField(const FieldRef& a, const FieldRef& b)
{
    return a.scalar == b.scalar && a.perHarmonic == b.perHarmonic && a.index == b.index;
}

class Draw {
public:
    Draw(std::mt19937& random, RandomRange range) : random_(random), range_(range) {}

    int32_t within(int32_t low, int32_t high)
    {
        // uniform_int_distribution requires low <= high, so callers must keep their bounds in
        // order.
        return std::uniform_int_distribution<int32_t>(low, high)(random_);
    }
    bool oneIn(int32_t n) { return within(1, n) == 1; }

    // A value for a field whose controls give low..high.
    int32_t value(int32_t low, int32_t high, int32_t wildShare)
    {
        // The test of range_ comes first, so oneIn uses up a number only in Wild. One seed
        // therefore gives unrelated sets in different ranges.
        if (range_ == RandomRange::Wild && oneIn(wildShare))
            return anything(low, high);
        if (range_ != RandomRange::Controls && oneIn(8))
            return oneIn(2) ? low : high;
        return within(low, high);
    }

private:
    int32_t anything(int32_t low, int32_t high)
    {
        // Draws 3 and 4 both reach the default, which gets two fifths of the values.
        switch (within(0, 4)) {
        case 0: return within(Int32Min, Int32Max);
        case 1: return oneIn(2) ? Int32Max - within(0, 2) : Int32Min + within(0, 2);
        // The clamp before the step prevents signed overflow: a low of Int32Min gives (Int32Min +
        // 1) - 1, which is Int32Min again.
        case 2: return oneIn(2) ? std::max(low, Int32Min + 1) - 1 : std::min(high, Int32Max - 1) + 1;
        default: return within(-70000, 70000);
        }
    }

    std::mt19937& random_;
    RandomRange range_;
};

const ScrollBarControl* barOf(const FieldRef& field)
{
    for (const ScrollBarControl& bar : scrollBarsInInitOrder())
        if (sameField(bar.field, field))
            return &bar;
    return nullptr;
}

const RadioGroupControl* groupOf(const FieldRef& field)
{
    for (const RadioGroupControl& group : radioGroups())
        if (sameField(group.field, field))
            return &group;
    return nullptr;
}

bool isSwitch(const FieldRef& field)
{
    return std::any_of(checkBoxes().begin(), checkBoxes().end(),
                       [&](const CheckBoxControl& box) { return sameField(box.field, field); });
}

// The field values the bar's positions stand for in `p` as it stands, lowest and highest.
std::pair<int32_t, int32_t> fieldSpan(const ScrollBarControl& bar, SoundParameters p)
{
    // `p` is a copy, so these trial writes leave the caller's set alone.
    storeFieldFromPosition(bar.barId, bar.minimum, p);
    const int32_t atMinimum = bar.field.in(p);
    storeFieldFromPosition(bar.barId, bar.maximum, p);
    const int32_t atMaximum = bar.field.in(p);
    // A mapping may fall as the position rises; sorting the two ends keeps them valid as bounds
    // for a draw.
    return {std::min(atMinimum, atMaximum), std::max(atMinimum, atMaximum)};
}

void drawDuration(SoundParameters& p, const ScrollBarControl& bar, Draw& draw, const RandomSetPolicy& policy)
{
    if (policy.range == RandomRange::Controls) {
        // Rounds the shortest time up and the longest down to whole steps: 101..119 ms gives
        // positions 21..23.
        const int32_t first = std::max(bar.minimum, (policy.shortestMs + 4) / 5);
        const int32_t last = std::min(bar.maximum, policy.longestMs / 5);
        // When no step lies between the limits, `last` falls below `first`; the max then leaves
        // `first` as the only position.
        storeFieldFromPosition(bar.barId, draw.within(first, std::max(first, last)), p);
    } else {
        // Sounds of a few samples, or none, besides those the bar allows.
        p.durationMs = draw.oneIn(4) ? draw.within(0, 40) : draw.within(policy.shortestMs, policy.longestMs);
    }
}

void drawBar(SoundParameters& p, const ScrollBarControl& bar, Draw& draw, const RandomSetPolicy& policy)
{
    if (bar.barId == MainWindowId::DurationBar)
        return drawDuration(p, bar, draw, policy);
    // Going through a position gives only values the bar can produce; the direct write below can
    // also land between two positions.
    if (policy.range == RandomRange::Controls)
        return storeFieldFromPosition(bar.barId, draw.within(bar.minimum, bar.maximum), p);
    const auto [low, high] = fieldSpan(bar, p);
    bar.field.in(p) = draw.value(low, high, 5);
}

void drawCurve(CurveTable& table, Draw& draw)
{
    for (int32_t& v : table.values)
        v = draw.value(table.unipolar ? 0 : -DragLimit, DragLimit, 4);
}

} // namespace

SoundParameters randomSet(std::mt19937& random, const RandomSetPolicy& policy)
{
    Draw draw(random, policy.range);
    SoundParameters p;
    p.resetToDefaults();
    for (const ParameterField& setting : parameterFields()) {
        const int32_t count = setting.scalar ? 1 : HarmonicCount;
        for (int32_t i = 0; i < count; ++i) {
            const FieldRef field = setting.at(i);
            // The first kind of control that matches decides. A field found in none of the three
            // keeps its default, and a switch gets 0 or 1 whatever the range.
            if (const ScrollBarControl* bar = barOf(field))
                drawBar(p, *bar, draw, policy);
            else if (const RadioGroupControl* group = groupOf(field))
                field.in(p) = draw.value(0, group->count - 1, 5);
            else if (isSwitch(field))
                field.in(p) = draw.within(0, 1);
        }
    }
    for (CurveTable* table : {&p.waveTable, &p.envelopeTable, &p.fmTable})
        drawCurve(*table, draw);
    return p;
}

std::vector<SoundParameters> randomSets(size_t count, uint32_t seed, const RandomSetPolicy& policy)
{
    // The sets share one generator, so a larger count only appends: the first five of ten sets
    // equal a run of five.
    std::mt19937 random(seed);
    std::vector<SoundParameters> sets;
    sets.reserve(count);
    for (size_t i = 0; i < count; ++i)
        sets.push_back(randomSet(random, policy));
    return sets;
}

} // namespace kalvitone::testing
