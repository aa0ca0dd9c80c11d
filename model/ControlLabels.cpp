// The label texts of the scroll bars and the number formats they use. Texts are UTF-8.

#include "model/ControlTable.h"

#include <cstdio>

namespace kalvitone {

std::string FormatGrouped(int32_t n)
{
    // Recursive, as the labels have always grouped: only a positive thousands part gets a
    // separator, so a negative number (a stereo direction, -90..-1) prints plainly.
    if (n / 1000 > 0) {
        char group[8];
        std::snprintf(group, sizeof group, "%03d", n % 1000);
        return FormatGrouped(n / 1000) + "," + group;
    }
    return std::to_string(n);
}

std::string FormatPercent(int32_t v)
{
    // floor(v * 100 / 32768): a level's share of full scale, so the top of a bar shows 99%.
    return FormatGrouped(static_cast<int32_t>((int64_t(v) * 100) >> 15)) + "%";
}

std::string labelText(int32_t barId, int32_t position, const SoundParameters& params)
{
    if (barId >= BarId::HarmonicMultiplier0 && barId < BarId::HarmonicMultiplier0 + HarmonicCount) {
        const int64_t n = params.harmonicMultiplier[static_cast<size_t>(barId - BarId::HarmonicMultiplier0)];
        return n >= 0 ? std::to_string(n) : "1/" + std::to_string(-n);
    }
    if (barId >= BarId::HarmonicVolume0 && barId < BarId::HarmonicVolume0 + HarmonicCount)
        return FormatPercent(params.harmonicVolume[static_cast<size_t>(barId - BarId::HarmonicVolume0)]);

    switch (barId) {
    case BarId::BaseFrequency: return FormatGrouped(params.baseFrequency) + " Hz";
    case BarId::Duration: {
        char text[64];
        std::snprintf(text, sizeof text, "%1.3f Sec", params.durationMs * 0.001);
        return text;
    }
    case BarId::StereoDirection: return FormatGrouped(params.stereoDirection) + "\u00B0";
    case BarId::FmMin: return FormatGrouped(params.fmMinPercent) + "%";
    case BarId::FmMax: return FormatGrouped(params.fmMaxPercent) + "%";
    case BarId::Volume: return FormatPercent(params.volume);
    case BarId::NoiseMix: return FormatPercent(params.noiseMix);
    case BarId::EchoMix: return FormatPercent(params.echoMix);
    case BarId::FmAutoRange: return FormatPercent(position); // the position itself, 0..32512
    case BarId::NoiseFilter: return FormatGrouped(params.noiseFilter);
    case BarId::NoiseRate: return FormatGrouped(params.noiseRate);
    case BarId::EchoCount: return FormatGrouped(params.echoCount);
    case BarId::EchoDelay: return FormatGrouped(params.echoDelayMs);
    case BarId::OutputFilter: return FormatGrouped(params.outputFilter);
    case BarId::FmAutoRate: return FormatGrouped(params.fmAutoRate);
    default: return {};
    }
}

} // namespace kalvitone
