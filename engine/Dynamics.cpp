#include "engine/Effects.h"
#include "engine/VectorKernels.h"

#include <algorithm>

namespace kalvitone {

namespace {

// Peaks below this divide by one multiplication: the quotient (|x| * MaxLevel) / peak is
// exact as (|x| * ceil(2^48 * MaxLevel / peak)) >> 48 when |x| <= peak and peak^2 <= 2^48,
// since the rounded-up factor then adds less than 1 / peak to the quotient.
constexpr int64_t FastPeakLimit = int64_t(1) << 24;

} // namespace

void applyDistortion(SampleBuffer& buffer)
{
    // A magnitude of 32768 or above wraps its table index back into 0..32767, which folds loud
    // passages over.
    kernels::levelCurveInPlace(buffer.data(), buffer.size(), levelTable().data());
}

void normalizePeak(SampleBuffer& buffer)
{
    const int64_t peak = kernels::peakMagnitude(buffer.data(), buffer.size());
    if (peak == 0)
        return;
    // Truncating division: every value keeps its sign and the peak becomes exactly MaxLevel.
    if (peak < FastPeakLimit) {
        const uint64_t factor = ((uint64_t(MaxLevel) << 48) + uint64_t(peak) - 1) / uint64_t(peak);
        kernels::divideByPeak(buffer.data(), buffer.size(), factor);
        return;
    }
    for (int32_t& sample : buffer)
        sample = static_cast<int32_t>(int64_t(sample) * MaxLevel / peak);
}

void applyVolume(SampleBuffer& buffer, int32_t level, bool boost)
{
    const int64_t g = levelCurve(level);
    // After the normalisation every sample is within +-MaxLevel, so with any gain the controls
    // give each product fits 32 bits; the kernel is used whenever that holds.
    const int64_t peak = kernels::peakMagnitude(buffer.data(), buffer.size());
    if (peak * (g < 0 ? -g : g) < (int64_t(1) << 31)) {
        kernels::scaleAndClip(buffer.data(), buffer.size(), static_cast<int32_t>(g), boost ? 13 : 15,
                              boost ? BoostClip : INT32_MAX);
        return;
    }
    if (boost) {
        // Four times the gain, clipped hard.
        for (int32_t& sample : buffer)
            sample = static_cast<int32_t>(std::clamp<int64_t>((sample * g) >> 13, -BoostClip, BoostClip));
    } else {
        for (int32_t& sample : buffer)
            sample = saturate32(scaleByLevel(sample, g));
    }
}

} // namespace kalvitone
