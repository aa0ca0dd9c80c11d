#pragma once
// Settings as the main window's controls produce them. Every setter here goes through the
// scroll bars' own mapping (model/ControlTable.h): it picks the bar position nearest to what is
// asked (clamped to the bar's range) and stores the field that position stands for, so a set
// built only with these setters is left unchanged by the window's refresh and survives Save
// and Load byte for byte.

#include "model/SoundParameters.h"

#include <cstdint>
#include <vector>

namespace kalvitone::design {

// The default set as the window shows it after Clear: resetToDefaults, then every bar-backed
// field written back from its bar (volume 20157, not 20224).
SoundParameters controlDefaults();

// Stores the field of bar `barId` for `position`, clamped to the bar's range.
void setBarPosition(SoundParameters& params, int32_t barId, int32_t position);

// The base frequency nearest to `hz` that the bar can show: under "x100" for up to 1000 Hz
// (whole hertz), under "x1000" above (steps of 10 Hz, up to 20000).
void setFrequency(SoundParameters& params, int32_t hz);

// Duration in milliseconds, to the nearest multiple of 5 within 100..10000.
void setDuration(SoundParameters& params, int32_t ms);

// The level fields by their control's percent, 0..100 (PercentToLevel).
void setVolume(SoundParameters& params, int32_t percent);
void setNoiseMix(SoundParameters& params, int32_t percent);
void setEchoMix(SoundParameters& params, int32_t percent);

// FM bounds: Min 1..100 %, Max 100..1000 % to the nearest step of 10.
void setFmBounds(SoundParameters& params, int32_t minPercent, int32_t maxPercent);

// Harmonic `index` (0..7) switched on, with multiplier `multiplier` (-19..-2 or 2..19; a
// multiplier of -1..1 counts as the nearest valid one) and level `percent`.
void setHarmonic(SoundParameters& params, int32_t index, int32_t multiplier, int32_t percent);

// Echo: count 1..10, delay 1..250 ms, first-echo level in percent; switches the echo on.
void setEcho(SoundParameters& params, int32_t count, int32_t delayMs, int32_t mixPercent);

// Amplitude noise: mix in percent, a new value every rate + 1 samples (rate 1..500), filter
// passes 0..49; switches the noise on.
void setNoise(SoundParameters& params, int32_t mixPercent, int32_t rate, int32_t filter);

// The output filter (1..49 passes), switched on.
void setOutputFilter(SoundParameters& params, int32_t passes);

// The Auto oscillation: rate 1..256, range 0..32512; switches Auto on.
void setFmAuto(SoundParameters& params, int32_t rate, int32_t range);

// Two channels placed at `degrees` (-90..90).
void setStereo(SoundParameters& params, int32_t degrees);

// The fields behind the window's check boxes (every switch of the set, the eight harmonic
// switches and "Stereo", that is mono, included), in the window's order.
std::vector<int32_t*> switchFields(SoundParameters& params);

// The first position in minimum..maximum whose field, as fieldAt(position) reads it, reaches
// `target` (maximum when none does). The field must grow with the position, as it does on every
// bar that sets a size, so the range is halved rather than walked.
template <typename FieldAt, typename Value>
int32_t firstPositionReaching(int32_t minimum, int32_t maximum, const FieldAt& fieldAt, Value target)
{
    int32_t low = minimum, high = maximum;
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (fieldAt(middle) < target)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// True when the set is one the controls can produce: the window's refresh leaves it unchanged,
// every flag is 0 or 1, the selectors are within their groups, reserved is 0 and every curve
// point is within what the editor can draw (signed +-32752, unipolar 0..32752).
bool holdsControlValues(const SoundParameters& params);

} // namespace kalvitone::design
