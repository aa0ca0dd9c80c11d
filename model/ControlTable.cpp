// The scroll-bar table: ranges, the two mappings between position and field, and write-back.
// Positions and fields are mapped at 64-bit width, so any field value a document brings in
// maps to a position (then clamped into the bar's range) without overflow.

#include "model/ControlTable.h"

#include <algorithm>
#include <array>
#include <limits>

namespace kalvitone {

namespace {

using namespace MainWindowId;
using M = BarMapping;
using L = LabelStyle;
using P = SoundParameters;

// The 36 positions cover two runs of factors: 0..17 stand for -19..-2 and 18..35 for 2..19.
constexpr ScrollBarControl multiplierBar(int32_t i)
{
    return {HarmonicMultiplierBar0 + i,
            HarmonicMultiplierLabel0 + i,
            0,
            35,
            fieldRef(&P::harmonicMultiplier, i),
            M::HarmonicFactor,
            L::Factor};
}

constexpr ScrollBarControl volumeBar(int32_t i)
{
    return {HarmonicVolumeBar0 + i,
            HarmonicVolumeLabel0 + i,
            0,
            100,
            fieldRef(&P::harmonicVolume, i),
            M::Level,
            L::Level};
}

// clang-format off
constexpr std::array<ScrollBarControl, 31> scrollBars = {{
    {BaseFrequencyBar, BaseFrequencyLabel, 1, 2000, fieldRef(&P::baseFrequency), M::Frequency, L::Hertz},
    {DurationBar, DurationLabel, 20, 2000, fieldRef(&P::durationMs), M::Duration, L::Seconds},
    {StereoDirectionBar, StereoDirectionLabel, 0, 180, fieldRef(&P::stereoDirection), M::StereoDirection,
     L::Degrees},
    {NoiseFilterBar, NoiseFilterLabel, 0, 49, fieldRef(&P::noiseFilter), M::Same, L::Grouped},
    {NoiseRateBar, NoiseRateLabel, 1, 500, fieldRef(&P::noiseRate), M::Same, L::Grouped},
    {FmMinBar, FmMinLabel, 1, 100, fieldRef(&P::fmMinPercent), M::Same, L::Percent},
    {FmMaxBar, FmMaxLabel, 10, 100, fieldRef(&P::fmMaxPercent), M::FmMax, L::Percent},
    multiplierBar(0), volumeBar(0),
    multiplierBar(1), volumeBar(1),
    multiplierBar(2), volumeBar(2),
    multiplierBar(3), volumeBar(3),
    multiplierBar(4), volumeBar(4),
    multiplierBar(5), volumeBar(5),
    multiplierBar(6), volumeBar(6),
    multiplierBar(7), volumeBar(7),
    {VolumeBar, VolumeLabel, 0, 100, fieldRef(&P::volume), M::Level, L::Level},
    {NoiseMixBar, NoiseMixLabel, 0, 100, fieldRef(&P::noiseMix), M::Level, L::Level},
    {EchoCountBar, EchoCountLabel, 1, 10, fieldRef(&P::echoCount), M::Same, L::Grouped},
    {EchoDelayBar, EchoDelayLabel, 1, 250, fieldRef(&P::echoDelayMs), M::Same, L::Grouped},
    {EchoMixBar, EchoMixLabel, 0, 100, fieldRef(&P::echoMix), M::Level, L::Level},
    {OutputFilterBar, OutputFilterLabel, 1, 49, fieldRef(&P::outputFilter), M::Same, L::Grouped},
    {FmAutoRateBar, FmAutoRateLabel, 1, 256, fieldRef(&P::fmAutoRate), M::Same, L::Grouped},
    {FmAutoRangeBar, FmAutoRangeLabel, 0, 32512, fieldRef(&P::fmAutoRange), M::Same, L::PositionLevel},
}};
// clang-format on

int32_t saturateToInt32(int64_t v)
{
    // Callers narrow through this after 64-bit arithmetic, so a result too large for a field stops
    // at the int32 limit instead of wrapping round.
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A frequency scale outside 0..2 only a damaged document can bring; it counts as "x100".
int32_t effectiveScale(int32_t scale) { return scale >= 0 && scale <= 2 ? scale : 1; }

// Position from field before clamping.
int64_t unclampedPosition(BarMapping mapping, int64_t f, int32_t frequencyScale)
{
    // The result may lie outside the bar; positionFromField clamps it. A new mapping needs a case
    // both here and in fieldFromPosition, since a mapping without one falls through to the plain p
    // = f.
    switch (mapping) {
    case M::Same: return f;
    case M::Frequency:
        switch (effectiveScale(frequencyScale)) {
        case 0: return 20 * f;
        case 2: return f / 10;
        default: return 2 * f;
        }
    case M::Duration: return f / 5;
    case M::FmMax: return f / 10;
    case M::StereoDirection: return f + 90;
    case M::Level: return LevelToPercent(static_cast<int32_t>(f));
    // The factors -1, 0 and 1 have no position of their own and share 18, 16 and 17 with others. A
    // factor of 1 therefore gives position 17, which is written back as -2.
    case M::HarmonicFactor: return f >= 0 ? f + 16 : f + 19;
    }
    return f;
}

// Field from position, for a position within the bar's range.
int64_t fieldFromPosition(BarMapping mapping, int64_t p, int32_t frequencyScale)
{
    // Undoes unclampedPosition except for what its divisions drop: a duration of 753 gives
    // position 150, which comes back as 750.
    switch (mapping) {
    case M::Same: return p;
    case M::Frequency:
        switch (effectiveScale(frequencyScale)) {
        case 0: return p / 20;
        case 2: return 10 * p;
        default: return p / 2;
        }
    case M::Duration: return 5 * p;
    case M::FmMax: return 10 * p;
    case M::StereoDirection: return p - 90;
    case M::Level: return PercentToLevel(static_cast<int32_t>(p));
    case M::HarmonicFactor: return p >= 18 ? p - 16 : p - 19; // leaves out the factors -1, 0 and 1
    }
    return p;
}

} // namespace

std::span<const ScrollBarControl> scrollBarsInInitOrder() { return scrollBars; }

const ScrollBarControl* findScrollBar(int32_t barId)
{
    for (const ScrollBarControl& bar : scrollBars) {
        if (bar.barId == barId)
            return &bar;
    }
    return nullptr;
}

// The 0 returned for an unknown bar is also a real position of many bars, so a caller that must
// tell them apart asks findScrollBar first.
int32_t positionFromField(int32_t barId, const SoundParameters& params)
{
    const ScrollBarControl* bar = findScrollBar(barId);
    if (!bar)
        return 0;
    const int64_t position = unclampedPosition(bar->mapping, bar->field.in(params), params.frequencyScale);
    // Clamping comes after the mapping because the limits are positions, not field values: a
    // duration of 50 maps to 10, is raised to 20 and so stands for 100 ms.
    return static_cast<int32_t>(std::clamp<int64_t>(position, bar->minimum, bar->maximum));
}

FieldRange barFieldRange(const ScrollBarControl& bar, int32_t frequencyScale)
{
    // The ends are mapped like any other position. The frequency bar's 1..2000 gives 0..100 at
    // scale 0, 0..1000 at scale 1 and 10..20000 at scale 2.
    const int32_t low = saturateToInt32(fieldFromPosition(bar.mapping, bar.minimum, frequencyScale));
    const int32_t high = saturateToInt32(fieldFromPosition(bar.mapping, bar.maximum, frequencyScale));
    return {std::min(low, high), std::max(low, high)};
}

// The position is not clamped here; callers pass one within the bar's range. The scale is read
// from the set, so a new scale must be stored before the frequency is.
void storeFieldFromPosition(int32_t barId, int32_t position, SoundParameters& params)
{
    const ScrollBarControl* bar = findScrollBar(barId);
    if (!bar)
        return;
    bar->field.in(params) = saturateToInt32(fieldFromPosition(bar->mapping, position, params.frequencyScale));
}

// Rounds each field to a value its bar can show: volume 20224 gives position 62, which stores
// 20157. A second call changes nothing more. No bar stores frequencyScale, so both loops work
// under the same scale.
void writeBackScrollBarFields(SoundParameters& params)
{
    // Every position first, as the bars are set before any label is refreshed.
    std::array<int32_t, scrollBars.size()> positions {};
    for (size_t i = 0; i < scrollBars.size(); ++i)
        positions[i] = positionFromField(scrollBars[i].barId, params);
    for (size_t i = 0; i < scrollBars.size(); ++i)
        storeFieldFromPosition(scrollBars[i].barId, positions[i], params);
}

// At most one of the two loops runs, and equal scales leave the frequency alone. Going from scale
// 2 to 0 divides twice, so 475 becomes 47 and then 4; the dropped digits do not return on the way
// back.
int32_t convertFrequencyScale(int32_t frequency, int32_t oldScale, int32_t newScale)
{
    int64_t f = frequency;
    for (int32_t s = effectiveScale(oldScale); s < effectiveScale(newScale); ++s)
        f *= 10;
    for (int32_t s = effectiveScale(oldScale); s > effectiveScale(newScale); --s)
        f /= 10;
    return saturateToInt32(f);
}

void chooseFrequencyScale(int32_t newScale, SoundParameters& params)
{
    // The conversion needs the old scale, so it comes before the new one is stored; the bar's
    // round trip needs the new scale, so it comes after. A frequency of 3000 going from scale 1 to
    // 0 becomes 300, whose position 6000 is clamped to 2000, and 100 is stored.
    params.baseFrequency = convertFrequencyScale(params.baseFrequency, params.frequencyScale, newScale);
    params.frequencyScale = newScale;
    storeFieldFromPosition(BaseFrequencyBar, positionFromField(BaseFrequencyBar, params), params);
}

// Of the table's bars only FmAutoRangeBar, with a span of 32512, gets more than 1: its line step
// is 325.
int32_t lineStep(int32_t minimum, int32_t maximum)
{
    const int64_t span = int64_t(maximum) - minimum;
    return span < 4096 ? 1 : static_cast<int32_t>(span / 100);
}

int32_t pageStep(int32_t minimum, int32_t maximum)
{
    const int64_t span = int64_t(maximum) - minimum;
    // The floor of 1 keeps short bars moving: a bar of 1..10 has a span of 9, and 9 / 10 would
    // give a step of 0.
    return static_cast<int32_t>(std::max<int64_t>(1, span / 10));
}

int32_t scrolledPosition(ScrollCode code, int32_t position, int32_t minimum, int32_t maximum, int32_t track)
{
    const int32_t line = lineStep(minimum, maximum);
    const int32_t page = pageStep(minimum, maximum);
    // 64-bit sums: a step never overflows, whatever the range.
    auto stepDown = [&](int32_t step) {
        // A refused step leaves the position where it is rather than moving it to the end. On a
        // bar of 0..100, PageLeft from 5 stays at 5; line steps or Left cover the rest.
        return int64_t(position) - step >= minimum ? position - step : position;
    };
    auto stepUp = [&](int32_t step) {
        return int64_t(position) + step <= maximum ? position + step : position;
    };
    switch (code) {
    case ScrollCode::LineLeft: return stepDown(line);
    case ScrollCode::LineRight: return stepUp(line);
    case ScrollCode::PageLeft: return stepDown(page);
    case ScrollCode::PageRight: return stepUp(page);
    case ScrollCode::ThumbPosition:
    // The track value is passed on unclamped, so the caller must supply one within the range.
    case ScrollCode::ThumbTrack: return track;
    case ScrollCode::Left: return minimum;
    case ScrollCode::Right: return maximum;
    case ScrollCode::EndScroll: break;
    }
    return position;
}

int32_t PercentToLevel(int32_t p) { return saturateToInt32(int64_t(p) * MaxLevel / 100); }

int32_t LevelToPercent(int32_t v)
{
    // These two exits keep the result within 0..100 for any input and leave the division below
    // with a quotient of 0..99.
    if (v <= 0)
        return 0;
    if (v >= MaxLevel)
        return 100;
    // v * 100 / 32512 never overshoots; it can fall one short where PercentToLevel truncated.
    int32_t p = static_cast<int32_t>(int64_t(v) * 100 / MaxLevel);
    // Makes up for that shortfall: level 325 is what 1 percent stores, yet 32500 / 32512 gives 0.
    // PercentToLevel(1) is 325, which does not exceed v, so p moves up to 1.
    while (p < 100 && PercentToLevel(p + 1) <= v)
        ++p;
    return p;
}

} // namespace kalvitone
