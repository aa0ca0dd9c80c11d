#include "engine/Effects.h"
#include "engine/RangeStages.h"
#include "engine/TiledSmoothing.h"
#include "engine/VectorKernels.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace kalvitone {

namespace {

// REQUIRES: every |value| <= peak.
template <typename Value>
void smoothInPlace(SampleBuffer& buffer, size_t passes, int64_t peak)
{
    using smoothing::Held;
    int32_t* v = buffer.data();
    smoothing::smoothStream<Value>(
        buffer.size(), passes,
        [v](Value* out, size_t from, size_t to) { std::transform(v + from, v + to, out, Held<Value>::in); },
        [v](size_t start, size_t stop, const Value* finished) {
            std::transform(finished, finished + (stop - start), v + start, Held<Value>::out);
        },
        smoothing::interiorFor<Value>(-peak, peak));
}

} // namespace

namespace {

// The three outermost values at each end become 0 once, before any pass (also with no pass);
// returns the passes to run.
size_t silenceEnds(SampleBuffer& buffer, int32_t passes)
{
    const size_t n = buffer.size();
    for (size_t k = 0; k < 3 && k < n; ++k) {
        buffer[k] = 0;
        buffer[n - 1 - k] = 0;
    }
    return n < 3 ? 0 : static_cast<size_t>(std::clamp(passes, 0, MaxSmoothingPasses));
}

} // namespace

void smoothSamples(SampleBuffer& buffer, int32_t passes)
{
    const size_t n = buffer.size();
    const size_t count = silenceEnds(buffer, passes);
    if (count == 0)
        return;

    // A weighted mean of values never leaves their range, so the range before the first pass
    // holds for all of them.
    const int64_t peak = kernels::peakMagnitude(buffer.data(), n);
    smoothing::withWidthFor(-peak, peak,
                            [&](auto held) { smoothInPlace<decltype(held)>(buffer, count, peak); });
}

SmoothingRanges::SmoothingRanges(SampleBuffer& buffer, int32_t passes, const std::vector<size_t>& bounds)
    : buffer_(buffer), passes_(silenceEnds(buffer, passes)), bounds_(bounds)
{
    const size_t n = buffer.size();
    for (size_t r = 0; r + 1 < bounds_.size(); ++r) {
        marginStart_.push_back(margins_.size());
        const size_t first = bounds_[r], last = bounds_[r + 1];
        margins_.insert(margins_.end(),
                        buffer.begin() + static_cast<ptrdiff_t>(first - std::min(first, passes_)),
                        buffer.begin() + static_cast<ptrdiff_t>(first));
        margins_.insert(margins_.end(), buffer.begin() + static_cast<ptrdiff_t>(last),
                        buffer.begin() + static_cast<ptrdiff_t>(std::min(n, last + passes_)));
    }
}

void SmoothingRanges::smooth(int r)
{
    const size_t first = bounds_[static_cast<size_t>(r)], last = bounds_[static_cast<size_t>(r) + 1];
    if (passes_ == 0 || first == last)
        return;
    const int32_t* before = margins_.data() + marginStart_[static_cast<size_t>(r)];
    const int32_t* after = before + std::min(first, passes_);
    const size_t afterCount = std::min(buffer_.size(), last + passes_) - last;
    // The range's own values and its margins bound every value its passes see.
    const int64_t peak = std::max({kernels::peakMagnitude(buffer_.data() + first, last - first),
                                   kernels::peakMagnitude(before, std::min(first, passes_)),
                                   kernels::peakMagnitude(after, afterCount)});
    smoothing::withWidthFor(-peak, peak,
                            [&](auto held) { smoothAs<decltype(held)>(first, last, before, after, peak); });
}

template <typename Value>
void SmoothingRanges::smoothAs(size_t first, size_t last, const int32_t* before, const int32_t* after,
                               int64_t peak)
{
    using smoothing::Held;
    int32_t* v = buffer_.data();
    const size_t beforeLow = first - std::min(first, passes_);
    // The range's own values come from the buffer ahead of the sink; the margins from the copies,
    // since other threads change those samples meanwhile.
    const auto source = [&](Value* out, size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            const int32_t value = i < first ? before[i - beforeLow] : i >= last ? after[i - last] : v[i];
            out[i - from] = Held<Value>::in(value);
        }
    };
    const auto sink = [v](size_t start, size_t stop, const Value* finished) {
        std::transform(finished, finished + (stop - start), v + start, Held<Value>::out);
    };
    smoothing::smoothRange<Value>(buffer_.size(), passes_, first, last, source, sink,
                                  smoothing::interiorFor<Value>(-peak, peak));
}

int32_t fadeLevel(int64_t k)
{
    assert(k >= 0 && k < FadeLength);
    return levelCurve(static_cast<int32_t>(1016 * k));
}

void fadeSpan(int32_t* values, int64_t start, int64_t stop, int64_t n)
{
    // Sample m is k = m samples from the start and n - 1 - m from the end; the ramp scales it by
    // fadeLevel(k) for each k below FadeLength. A sound shorter than 64 samples has
    // overlapping ramps: the gain of the smaller k is applied first, then the other.
    const auto fade = [&](int64_t m) {
        const int64_t nearer = std::min(m, n - 1 - m), farther = std::max(m, n - 1 - m);
        int32_t& v = values[m - start];
        v = static_cast<int32_t>(scaleByLevel(v, fadeLevel(nearer)));
        if (farther < FadeLength)
            v = static_cast<int32_t>(scaleByLevel(v, fadeLevel(farther)));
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
