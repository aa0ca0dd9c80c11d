// The steps the recipes share.

#include "design/ControlValues.h"
#include "design/CurveDrawing.h"
#include "design/Recipes.h"

#include <algorithm>

namespace kalvitone::design::recipes {

void startClear(SoundParameters& p, int32_t volumePercent)
{
    p.sampleRateIndex = 2;
    p.sampleFormat = 1;
    p.mono = 1;
    p.envelopeOn = 1;
    setVolume(p, volumePercent);
}

void setPitchRange(SoundParameters& p, int32_t lowHz, int32_t highHz)
{
    setFrequency(p, highHz);
    // Taken from the stored base frequency, so that must be set first. The division rounds down:
    // 300 under 880 gives 34. A result of 0 is raised to 1, a low end above the base is held at
    // 100, and a base of 0 cannot divide.
    const int32_t minPercent =
        std::clamp(int32_t(int64_t(lowHz) * 100 / std::max(1, p.baseFrequency)), 1, 100);
    setFmBounds(p, minPercent, 100);
    p.fmOn = 1;
    p.fmLogOn = 0;
}

void drawWave(CurveTable& table, Wave wave)
{
    static constexpr int32_t sine[] = {1};
    switch (wave) {
    case Wave::Square: table.makeSquare(); break;
    case Wave::Sawtooth: table.makeSawtooth(); break;
    case Wave::Triangle: table.makeTriangle(); break;
    case Wave::Pulse25: drawPulse(table, 16); break;
    case Wave::Pulse12: drawPulse(table, 8); break;
    case Wave::Sine: drawPartials(table, sine); break;
    }
}

// Writes the waveform and nothing else; turning the noise on is left to the caller.
void drawNoiseCarrier(SoundParameters& p) { drawConstant(p.waveTable, ShapePeak); }

} // namespace kalvitone::design::recipes
