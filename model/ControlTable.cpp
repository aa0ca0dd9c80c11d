// The scroll-bar table: ranges, the two mappings between position and field, and write-back.
// Positions and fields are mapped at 64-bit width, so any field value a document brings in
// maps to a position (then clamped into the bar's range) without overflow.

#include "model/ControlTable.h"

#include <algorithm>
#include <array>
#include <limits>

namespace kalvitone {

namespace {

constexpr std::array<ScrollBarControl, 31> scrollBars = {{
    {BarId::BaseFrequency, 1011, 1, 2000},
    {BarId::Duration, 39, 20, 2000},
    {BarId::StereoDirection, 1010, 0, 180},
    {BarId::NoiseFilter, 1023, 0, 49},
    {BarId::NoiseRate, 1028, 1, 500},
    {BarId::FmMin, 1032, 1, 100},
    {BarId::FmMax, 1036, 10, 100},
    {2010, 2030, 0, 35}, {2020, 2040, 0, 100},
    {2011, 2031, 0, 35}, {2021, 2041, 0, 100},
    {2012, 2032, 0, 35}, {2022, 2042, 0, 100},
    {2013, 2033, 0, 35}, {2023, 2043, 0, 100},
    {2014, 2034, 0, 35}, {2024, 2044, 0, 100},
    {2015, 2035, 0, 35}, {2025, 2045, 0, 100},
    {2016, 2036, 0, 35}, {2026, 2046, 0, 100},
    {2017, 2037, 0, 35}, {2027, 2047, 0, 100},
    {BarId::Volume, 1045, 0, 100},
    {BarId::NoiseMix, 1058, 0, 100},
    {BarId::EchoCount, 1049, 1, 10},
    {BarId::EchoDelay, 1051, 1, 250},
    {BarId::EchoMix, 1053, 0, 100},
    {BarId::OutputFilter, 1063, 1, 49},
    {BarId::FmAutoRate, 1073, 1, 256},
    {BarId::FmAutoRange, 25, 0, 32512},
}};

int32_t saturateToInt32(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// A frequency scale outside 0..2 only a damaged document can bring; it counts as "x100".
int32_t effectiveScale(int32_t scale) { return scale >= 0 && scale <= 2 ? scale : 1; }

bool isHarmonicMultiplierBar(int32_t barId)
{
    return barId >= BarId::HarmonicMultiplier0 && barId < BarId::HarmonicMultiplier0 + HarmonicCount;
}

bool isHarmonicVolumeBar(int32_t barId)
{
    return barId >= BarId::HarmonicVolume0 && barId < BarId::HarmonicVolume0 + HarmonicCount;
}

// The field that a bar stands for, or nullptr for an unknown bar. Params is SoundParameters,
// const or not.
template <class Params>
auto barField(int32_t barId, Params& params) -> decltype(&params.volume)
{
    if (isHarmonicMultiplierBar(barId))
        return &params.harmonicMultiplier[static_cast<size_t>(barId - BarId::HarmonicMultiplier0)];
    if (isHarmonicVolumeBar(barId))
        return &params.harmonicVolume[static_cast<size_t>(barId - BarId::HarmonicVolume0)];
    switch (barId) {
    case BarId::BaseFrequency: return &params.baseFrequency;
    case BarId::Duration: return &params.durationMs;
    case BarId::FmMin: return &params.fmMinPercent;
    case BarId::FmMax: return &params.fmMaxPercent;
    case BarId::FmAutoRate: return &params.fmAutoRate;
    case BarId::FmAutoRange: return &params.fmAutoRange;
    case BarId::Volume: return &params.volume;
    case BarId::StereoDirection: return &params.stereoDirection;
    case BarId::OutputFilter: return &params.outputFilter;
    case BarId::NoiseMix: return &params.noiseMix;
    case BarId::NoiseRate: return &params.noiseRate;
    case BarId::NoiseFilter: return &params.noiseFilter;
    case BarId::EchoCount: return &params.echoCount;
    case BarId::EchoDelay: return &params.echoDelayMs;
    case BarId::EchoMix: return &params.echoMix;
    default: return nullptr;
    }
}

bool isLevelBar(int32_t barId)
{
    return isHarmonicVolumeBar(barId) || barId == BarId::Volume || barId == BarId::NoiseMix ||
        barId == BarId::EchoMix;
}

// Position from field before clamping.
int64_t unclampedPosition(int32_t barId, int64_t f, int32_t frequencyScale)
{
    if (isHarmonicMultiplierBar(barId))
        return f >= 0 ? f + 16 : f + 19;
    if (isLevelBar(barId))
        return LevelToPercent(static_cast<int32_t>(f));
    switch (barId) {
    case BarId::BaseFrequency:
        switch (effectiveScale(frequencyScale)) {
        case 0: return 20 * f;
        case 2: return f / 10;
        default: return 2 * f;
        }
    case BarId::Duration: return f / 5;
    case BarId::FmMax: return f / 10;
    case BarId::StereoDirection: return f + 90;
    default: return f;
    }
}

// Field from position, for a position within the bar's range.
int64_t fieldFromPosition(int32_t barId, int64_t p, int32_t frequencyScale)
{
    if (isHarmonicMultiplierBar(barId))
        return p >= 18 ? p - 16 : p - 19; // leaves out the factors -1, 0 and 1
    if (isLevelBar(barId))
        return PercentToLevel(static_cast<int32_t>(p));
    switch (barId) {
    case BarId::BaseFrequency:
        switch (effectiveScale(frequencyScale)) {
        case 0: return p / 20;
        case 2: return 10 * p;
        default: return p / 2;
        }
    case BarId::Duration: return 5 * p;
    case BarId::FmMax: return 10 * p;
    case BarId::StereoDirection: return p - 90;
    default: return p;
    }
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

int32_t positionFromField(int32_t barId, const SoundParameters& params)
{
    const ScrollBarControl* bar = findScrollBar(barId);
    if (!bar)
        return 0;
    const int32_t* field = barField(barId, params);
    const int64_t position = unclampedPosition(barId, *field, params.frequencyScale);
    return static_cast<int32_t>(std::clamp<int64_t>(position, bar->minimum, bar->maximum));
}

void storeFieldFromPosition(int32_t barId, int32_t position, SoundParameters& params)
{
    int32_t* field = barField(barId, params);
    if (!field)
        return;
    *field = saturateToInt32(fieldFromPosition(barId, position, params.frequencyScale));
}

void writeBackScrollBarFields(SoundParameters& params)
{
    // Every position first, as the bars are set before any label is refreshed.
    std::array<int32_t, scrollBars.size()> positions {};
    for (size_t i = 0; i < scrollBars.size(); ++i)
        positions[i] = positionFromField(scrollBars[i].barId, params);
    for (size_t i = 0; i < scrollBars.size(); ++i)
        storeFieldFromPosition(scrollBars[i].barId, positions[i], params);
}

int32_t convertFrequencyScale(int32_t frequency, int32_t oldScale, int32_t newScale)
{
    int64_t f = frequency;
    for (int32_t s = effectiveScale(oldScale); s < effectiveScale(newScale); ++s)
        f *= 10;
    for (int32_t s = effectiveScale(oldScale); s > effectiveScale(newScale); --s)
        f /= 10;
    return saturateToInt32(f);
}

int32_t lineStep(int32_t minimum, int32_t maximum)
{
    const int64_t span = int64_t(maximum) - minimum;
    return span < 4096 ? 1 : static_cast<int32_t>(span / 100);
}

int32_t pageStep(int32_t minimum, int32_t maximum)
{
    const int64_t span = int64_t(maximum) - minimum;
    return static_cast<int32_t>(std::max<int64_t>(1, span / 10));
}

int32_t PercentToLevel(int32_t p) { return saturateToInt32(int64_t(p) * MaxLevel / 100); }

int32_t LevelToPercent(int32_t v)
{
    if (v <= 0)
        return 0;
    if (v >= MaxLevel)
        return 100;
    // v * 100 / 32512 never overshoots; it can fall one short where PercentToLevel truncated.
    int32_t p = static_cast<int32_t>(int64_t(v) * 100 / MaxLevel);
    while (p < 100 && PercentToLevel(p + 1) <= v)
        ++p;
    return p;
}

} // namespace kalvitone
