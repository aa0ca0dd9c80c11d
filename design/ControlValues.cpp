/*
 * Writes sound settings by way of scroll bar positions, so that a stored value is one its bar can
 * show. The setters scale an argument to a position for setBarPosition or hand a plain field value
 * to setBarField, and both end in storeFieldFromPosition. The setters for optional parts also turn
 * the part's switch on. holdsControlValues tests a whole set against the same mapping and leaves
 * it unchanged.
 */
#include "design/ControlValues.h"

#include "model/ControlTable.h"
#include "model/CurveEditing.h"

#include <algorithm>
#include <cassert>

namespace kalvitone::design {

namespace {

bool isFlag(int32_t v) { return v == 0 || v == 1; }

// Stores `value` in the field of bar `barId` as the bar holds it: through the control table's
// mapping to the nearest position within the bar's range, and back to that position's field.
void setBarField(SoundParameters& params, int32_t barId, int32_t value)
{
    const auto* bar = findScrollBar(barId);
    assert(bar);
    // The raw value has to be in the field first, because positionFromField reads it from there.
    // The store that follows replaces it with the value the position stands for.
    bar->field.in(params) = value;
    storeFieldFromPosition(barId, positionFromField(barId, params), params);
}

bool curveWithinEditor(const CurveTable& table)
{
    // A unipolar curve has no negative half, so its lower limit is 0.
    const int32_t low = table.unipolar ? 0 : -DragLimit;
    return std::all_of(table.values.begin(), table.values.end(),
                       [low](int32_t v) { return v >= low && v <= DragLimit; });
}

} // namespace

SoundParameters controlDefaults()
{
    SoundParameters params;
    params.resetToDefaults();
    // The write-back must follow the reset: a plain default can lie between two bar positions, and
    // holdsControlValues would then reject the set.
    writeBackScrollBarFields(params);
    return params;
}

void setBarPosition(SoundParameters& params, int32_t barId, int32_t position)
{
    const auto* bar = findScrollBar(barId);
    assert(bar);
    storeFieldFromPosition(barId, std::clamp(position, bar->minimum, bar->maximum), params);
}

void setFrequency(SoundParameters& params, int32_t hz)
{
    // Up to 1000 Hz a position is half a hertz, so 440 becomes 880. Above that it is a step of 10
    // Hz, rounded to the nearest: 1234 becomes 123, which is 1230 Hz. The scale is set before the
    // bar because storeFieldFromPosition receives it as part of the set.
    if (hz <= 1000) {
        params.frequencyScale = 1;
        setBarPosition(params, MainWindowId::BaseFrequencyBar, hz * 2);
    } else {
        params.frequencyScale = 2;
        setBarPosition(params, MainWindowId::BaseFrequencyBar, (hz + 5) / 10);
    }
}

void setDuration(SoundParameters& params, int32_t ms)
{
    // Adding 2 before the division rounds to the nearest step: 102 gives 20 (100 ms), 103 gives 21
    // (105 ms).
    setBarPosition(params, MainWindowId::DurationBar, (ms + 2) / 5);
}

void setVolume(SoundParameters& params, int32_t percent)
{
    setBarPosition(params, MainWindowId::VolumeBar, percent);
}

void setNoiseMix(SoundParameters& params, int32_t percent)
{
    setBarPosition(params, MainWindowId::NoiseMixBar, percent);
}

void setEchoMix(SoundParameters& params, int32_t percent)
{
    setBarPosition(params, MainWindowId::EchoMixBar, percent);
}

void setFmBounds(SoundParameters& params, int32_t minPercent, int32_t maxPercent)
{
    setBarPosition(params, MainWindowId::FmMinBar, minPercent);
    // This bar counts tens of percent, so 125 becomes 13, that is 130 %.
    setBarPosition(params, MainWindowId::FmMaxBar, (maxPercent + 5) / 10);
}

void setHarmonic(SoundParameters& params, int32_t index, int32_t multiplier, int32_t percent)
{
    // The index is added to the first bar's id and also selects the harmonicOn entry, so a value
    // out of range could reach another control or write past the array.
    assert(index >= 0 && index < HarmonicCount);
    // The bar has no factors -1, 0 and 1.
    const int32_t factor = multiplier >= 0 ? std::max(multiplier, 2) : std::min(multiplier, -2);
    // The multiplier is a field value and not a position, hence setBarField. By now 0 and 1 have
    // become 2, and -1 has become -2.
    setBarField(params, MainWindowId::HarmonicMultiplierBar0 + index, factor);
    setBarPosition(params, MainWindowId::HarmonicVolumeBar0 + index, percent);
    params.harmonicOn[static_cast<size_t>(index)] = 1;
}

void setEcho(SoundParameters& params, int32_t count, int32_t delayMs, int32_t mixPercent)
{
    setBarPosition(params, MainWindowId::EchoCountBar, count);
    setBarPosition(params, MainWindowId::EchoDelayBar, delayMs);
    setEchoMix(params, mixPercent);
    params.echoOn = 1;
}

void setNoise(SoundParameters& params, int32_t mixPercent, int32_t rate, int32_t filter)
{
    setNoiseMix(params, mixPercent);
    setBarPosition(params, MainWindowId::NoiseRateBar, rate);
    setBarPosition(params, MainWindowId::NoiseFilterBar, filter);
    params.noiseOn = 1;
}

void setOutputFilter(SoundParameters& params, int32_t passes)
{
    setBarPosition(params, MainWindowId::OutputFilterBar, passes);
    params.outputFilterOn = 1;
}

void setFmAuto(SoundParameters& params, int32_t rate, int32_t range)
{
    setBarPosition(params, MainWindowId::FmAutoRateBar, rate);
    setBarPosition(params, MainWindowId::FmAutoRangeBar, range);
    params.fmAutoOn = 1;
}

void setStereo(SoundParameters& params, int32_t degrees)
{
    params.mono = 0;
    // Degrees are a field value too, so the mapping finds the position.
    setBarField(params, MainWindowId::StereoDirectionBar, degrees);
}

std::vector<int32_t*> switchFields(SoundParameters& params)
{
    // The pointers lead into params itself: writing through them changes the set, and they are
    // valid only while it lives.
    std::vector<int32_t*> fields;
    for (const auto& box : checkBoxes())
        fields.push_back(&box.field.in(params));
    return fields;
}

bool holdsControlValues(const SoundParameters& params)
{
    // A copy is needed because the write-back changes its argument and switchFields takes a set it
    // may write to. Once the copy has compared equal, the checks made on it hold for params as
    // well.
    SoundParameters copy = params;
    writeBackScrollBarFields(copy);
    if (!(copy == params))
        return false;
    for (const int32_t* flag : switchFields(copy)) {
        if (!isFlag(*flag))
            return false;
    }
    for (const auto& group : radioGroups()) {
        // A selector counts from 0, so a group of 3 accepts 0, 1 and 2.
        const int32_t marked = group.field.in(copy);
        if (marked < 0 || marked >= group.count)
            return false;
    }
    return params.reserved == 0 && curveWithinEditor(params.waveTable) &&
           curveWithinEditor(params.envelopeTable) && curveWithinEditor(params.fmTable);
}

} // namespace kalvitone::design
