#include "engine/Oscillator.h"

#include <cassert>
#include <limits>

namespace kalvitone {

std::array<int32_t, 4096> expandedWave {};

namespace {

// phase + advance as a 32-bit accumulator: two's-complement wrap-around instead of overflow.
// Only advances far beyond any frequency the controls produce ever wrap.
int32_t advancePhase(int32_t phase, int64_t advance)
{
    return static_cast<int32_t>(static_cast<uint32_t>(phase) + static_cast<uint32_t>(advance));
}

int64_t magnitude(int64_t v) { return v < 0 ? -v : v; }

} // namespace

int32_t harmonicPeriod(int32_t multiplier, int32_t rate)
{
    int64_t period = 0;
    if (multiplier < 0)
        period = int64_t(rate) * -int64_t(multiplier);
    else if (multiplier > 0)
        period = rate / multiplier;
    return period <= std::numeric_limits<int32_t>::max() ? static_cast<int32_t>(period) : 0;
}

void expandWaveTable()
{
    const auto& points = soundParameters.waveTable.values;
    for (int32_t j = 0; j < 4096; ++j) {
        const int32_t k = j >> 6;
        const int64_t f = j & 63;
        const int64_t from = points[k];
        const int64_t to = points[(k + 1) & 63];
        // Lies between the two points, so it fits 32 bits whatever the points are.
        expandedWave[j] = static_cast<int32_t>(from + (((to - from) * f) >> 6));
    }
}

int32_t waveAt(int32_t& phase, int32_t period)
{
    assert(period > 0);
    if (phase > period) {
        phase -= period;
        // Far beyond one period (an advance larger than the period): one remainder gives the
        // same phase, in (0, period], as subtracting the period again and again.
        if (phase > period)
            phase = (phase - 1) % period + 1;
    }
    // 64-bit product: phase * 4096 exceeds 32 bits for long periods (837900 at 44100 x 19).
    // The AND keeps the low 12 bits of the two's-complement quotient, so a slightly negative
    // phase still reads the table.
    const int64_t index = (int64_t(phase) * 4096) / period;
    return expandedWave[static_cast<size_t>(index & 4095)];
}

void addTone(SampleBuffer& buffer, int32_t period, int32_t amplitude)
{
    const int64_t advance = soundParameters.baseFrequency;
    int32_t phase = 0;
    for (int32_t& sample : buffer) {
        sample = saturate32(sample + scaleByLevel(waveAt(phase, period), amplitude));
        phase = advancePhase(phase, advance);
    }
}

FrequencyModulation FrequencyModulation::fromSettings()
{
    const SoundParameters& p = soundParameters;
    // Each quotient is truncated on its own; a document's extreme values are held to 32 bits.
    const int64_t base = p.baseFrequency;
    FrequencyModulation fm;
    fm.minStep = saturate32(base * p.fmMinPercent / 100);
    fm.span = saturate32(base * p.fmMaxPercent / 100 - fm.minStep);
    // The divisor is 1, 2 or 4, so the Auto triangle runs at about the same speed at every rate.
    // 64-bit, so that no fmAutoRate makes the position or its turn overflow.
    fm.autoStep = int64_t(p.fmAutoRate) / (sampleRate() / 11025);
    fm.autoPosition = 0;
    return fm;
}

int64_t FrequencyModulation::nextAdvance(int32_t i, int32_t n)
{
    const SoundParameters& p = soundParameters;
    int32_t e = p.fmTable.valueAt(i, n);
    if (p.fmLogOn)
        e = levelCurve(e);
    // A shift by 14: fmTable 16384 already reaches fmMaxPercent.
    int64_t h = saturate32((int64_t(e) * span) >> 14);

    if (p.fmAutoOn) {
        const int64_t swing = saturate32((int64_t(p.fmAutoRange) * autoPosition) >> 15);
        h = saturate32(h + ((swing * h) >> 12));
        if (autoPosition > 4096)
            autoStep = -magnitude(autoStep);
        else if (autoPosition < -4096)
            autoStep = magnitude(autoStep);
        autoPosition += autoStep;
    }
    return h + minStep;
}

void addModulatedTone(SampleBuffer& buffer, int32_t period, int32_t amplitude)
{
    const int32_t n = static_cast<int32_t>(buffer.size());
    FrequencyModulation fm = FrequencyModulation::fromSettings();
    int32_t phase = 0;
    for (int32_t i = 0; i < n; ++i) {
        buffer[i] = saturate32(buffer[i] + scaleByLevel(waveAt(phase, period), amplitude));
        phase = advancePhase(phase, fm.nextAdvance(i, n));
    }
}

} // namespace kalvitone
