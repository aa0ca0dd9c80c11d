#include "engine/Effects.h"
#include "engine/RangeStages.h"
#include "engine/VectorKernels.h"

#include <algorithm>

namespace kalvitone {

namespace {

// Peaks below this divide by one multiplication: the quotient (|x| * MaxLevel) / peak is
// exact as (|x| * ceil(2^48 * MaxLevel / peak)) >> 48 when |x| <= peak and peak^2 <= 2^48,
// since the rounded-up factor then adds less than 1 / peak to the quotient.
constexpr int64_t FastPeakLimit = int64_t(1) << 24;

} // namespace

void applyDistortion(SampleBuffer& buffer) { distortSpan(buffer.data(), buffer.size()); }

void distortSpan(int32_t* samples, size_t count)
{
    // A magnitude of 32768 or above wraps its table index back into 0..32767, which folds loud
    // passages over.
    kernels::levelCurveInPlace(samples, count, levelTable().data());
}

void normalizePeak(SampleBuffer& buffer)
{
    const int64_t peak = kernels::peakMagnitude(buffer.data(), buffer.size());
    if (peak != 0)
        divideSpanByPeak(buffer.data(), buffer.size(), peak);
}

void divideSpanByPeak(int32_t* samples, size_t count, int64_t peak)
{
    // Truncating division: every value keeps its sign and the peak becomes exactly MaxLevel.
    if (peak < FastPeakLimit) {
        const uint64_t factor = ((uint64_t(MaxLevel) << 48) + uint64_t(peak) - 1) / uint64_t(peak);
        kernels::divideByPeak(samples, count, factor);
        return;
    }
    for (size_t i = 0; i < count; ++i)
        samples[i] = static_cast<int32_t>(int64_t(samples[i]) * MaxLevel / peak);
}

void applyVolume(SampleBuffer& buffer, int32_t level, bool boost)
{
    scaleSpanByVolume(buffer.data(), buffer.size(), level, boost);
}

void scaleSpanByVolume(int32_t* samples, size_t count, int32_t level, bool boost)
{
    const int64_t g = levelCurve(level);
    // After the normalisation every sample is within +-MaxLevel, so with any gain the controls
    // give each product fits 32 bits; the kernel is used whenever that holds.
    const int64_t peak = kernels::peakMagnitude(samples, count);
    if (peak * (g < 0 ? -g : g) < (int64_t(1) << 31)) {
        kernels::scaleAndClip(samples, count, static_cast<int32_t>(g), boost ? 13 : 15,
                              boost ? BoostClip : INT32_MAX);
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        int32_t& sample = samples[i];
        if (boost) // four times the gain, clipped hard
            sample = static_cast<int32_t>(std::clamp<int64_t>((sample * g) >> 13, -BoostClip, BoostClip));
        else
            sample = saturate32(scaleByLevel(sample, g));
    }
}

} // namespace kalvitone
