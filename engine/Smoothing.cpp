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

void fadeSpan(int32_t* values, int64_t start, int64_t stop, int64_t n)
{
    // Sample m is k = m samples from the start and n - 1 - m from the end; the ramp scales it by
    // levelCurve(1016 k) for each k below FadeLength. A sound shorter than 64 samples has
    // overlapping ramps: the gain of the smaller k is applied first, then the other.
    const auto fade = [&](int64_t m) {
        const int64_t nearer = std::min(m, n - 1 - m), farther = std::max(m, n - 1 - m);
        int32_t& v = values[m - start];
        v = static_cast<int32_t>(scaleByLevel(v, levelCurve(static_cast<int32_t>(1016 * nearer))));
        if (farther < FadeLength)
            v = static_cast<int32_t>(scaleByLevel(v, levelCurve(static_cast<int32_t>(1016 * farther))));
    };
    const int64_t headEnd = std::min<int64_t>(stop, FadeLength);
    for (int64_t m = start; m < headEnd; ++m)
        fade(m);
    for (int64_t m = std::max({start, headEnd, n - FadeLength}); m < stop; ++m)
        fade(m);
}

void fadeEdges(SampleBuffer& buffer)
{
    const int64_t n = static_cast<int64_t>(buffer.size());
    fadeSpan(buffer.data(), 0, n, n);
}

} // namespace kalvitone
