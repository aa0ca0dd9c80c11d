#include "engine/Effects.h"

#include <algorithm>

namespace kalvitone {

void applyDistortion(SampleBuffer& buffer)
{
    // Magnitudes of 32768 and more index the level table modulo 32768 and fold loud passages.
    for (int32_t& sample : buffer)
        sample = levelCurve(sample);
}

void normalizePeak(SampleBuffer& buffer)
{
    int64_t peak = 0;
    for (const int32_t sample : buffer)
        peak = std::max(peak, sample < 0 ? -int64_t(sample) : int64_t(sample));
    if (peak == 0)
        return;
    // Truncating division: every value keeps its sign and the peak becomes exactly MaxLevel.
    for (int32_t& sample : buffer)
        sample = static_cast<int32_t>(int64_t(sample) * MaxLevel / peak);
}

void applyVolume(SampleBuffer& buffer, int32_t level)
{
    const int64_t g = levelCurve(level);
    if (soundParameters.boostOn) {
        // Four times the gain, clipped hard.
        for (int32_t& sample : buffer)
            sample = static_cast<int32_t>(std::clamp<int64_t>((sample * g) >> 13, -BoostClip, BoostClip));
    } else {
        for (int32_t& sample : buffer)
            sample = saturate32(scaleByLevel(sample, g));
    }
}

} // namespace kalvitone
