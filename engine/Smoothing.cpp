#include "engine/Effects.h"
#include "engine/TiledSmoothing.h"
#include "engine/VectorKernels.h"

#include <algorithm>
#include <vector>

namespace kalvitone {

namespace {

template <typename Value>
void smoothInPlace(SampleBuffer& buffer, size_t passes)
{
    using smoothing::Held;
    int32_t* v = buffer.data();
    smoothing::smoothStream<Value>(
        buffer.size(), passes,
        [v](Value* out, size_t from, size_t to) { std::transform(v + from, v + to, out, Held<Value>::in); },
        [v](size_t start, size_t stop, const Value* finished) {
            std::transform(finished, finished + (stop - start), v + start, Held<Value>::out);
        });
}

} // namespace

void multiplySamples(SampleBuffer& buffer, const SampleBuffer& factors)
{
    const size_t n = std::min(buffer.size(), factors.size());
    // Each result fits 32 bits when the two peaks multiply to less than 2^46: the kernel then
    // needs no saturation.
    const uint64_t peaks = uint64_t(kernels::peakMagnitude(buffer.data(), n)) *
                           kernels::peakMagnitude(factors.data(), n);
    if (peaks < (uint64_t(1) << 46)) {
        kernels::multiplyByFactors(buffer.data(), factors.data(), n);
        return;
    }
    for (size_t i = 0; i < n; ++i)
        buffer[i] = saturate32(scaleByLevel(buffer[i], factors[i]));
}

void smoothSamples(SampleBuffer& buffer, int32_t passes)
{
    const size_t n = buffer.size();

    // The three outermost values at each end become 0 once, before any pass (also with no pass).
    for (size_t k = 0; k < 3 && k < n; ++k) {
        buffer[k] = 0;
        buffer[n - 1 - k] = 0;
    }
    passes = std::clamp(passes, 0, MaxSmoothingPasses);
    if (n < 3 || passes == 0)
        return;

    // A weighted mean of values never leaves their range, so the range before the first pass
    // holds for all of them.
    const int64_t peak = kernels::peakMagnitude(buffer.data(), n);
    switch (smoothing::widthFor(-peak, peak)) {
    case smoothing::Width::Narrow16:
        smoothInPlace<uint16_t>(buffer, static_cast<size_t>(passes));
        break;
    case smoothing::Width::Plain32:
        smoothInPlace<int32_t>(buffer, static_cast<size_t>(passes));
        break;
    case smoothing::Width::Wide64:
        smoothInPlace<int64_t>(buffer, static_cast<size_t>(passes));
        break;
    }
}

void fadeEdges(SampleBuffer& buffer)
{
    const int64_t n = static_cast<int64_t>(buffer.size());
    for (int32_t k = 0; k < FadeLength; ++k) {
        const int32_t g = levelCurve(1016 * k);
        // A sound shorter than 64 samples has overlapping ramps; one shorter than 32 has only the
        // samples that exist.
        if (k < n)
            buffer[k] = static_cast<int32_t>(scaleByLevel(buffer[k], g));
        if (n - 1 - k >= 0)
            buffer[n - 1 - k] = static_cast<int32_t>(scaleByLevel(buffer[n - 1 - k], g));
    }
}

} // namespace kalvitone
