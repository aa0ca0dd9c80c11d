#include "engine/Effects.h"

#include <algorithm>

namespace kalvitone {

void multiplySamples(SampleBuffer& buffer, const SampleBuffer& factors)
{
    const size_t n = std::min(buffer.size(), factors.size());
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
    if (n < 3)
        return;

    passes = std::clamp(passes, 0, MaxSmoothingPasses);
    for (int32_t pass = 0; pass < passes; ++pass) {
        // Each value from the values as they were before this pass: `before` holds the old
        // value of the left neighbour, which the loop has already replaced. The two outermost
        // values stay 0.
        int64_t before = buffer[0];
        for (size_t k = 1; k + 1 < n; ++k) {
            const int64_t here = buffer[k];
            // A weighted mean of three int32 values: it fits 32 bits again.
            buffer[k] = static_cast<int32_t>((before + 2 * here + buffer[k + 1]) >> 2);
            before = here;
        }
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
