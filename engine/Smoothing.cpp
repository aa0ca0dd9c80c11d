#include "engine/Effects.h"
#include "engine/VectorKernels.h"

#include <algorithm>
#include <vector>

namespace kalvitone {

namespace {

// Many passes over a long buffer would stream it through the cache once per pass. Instead the
// buffer is smoothed one tile at a time: the tile and `passes` values either side of it are
// copied out, all passes run there (each pass leaves one more value at each edge of the copy
// stale, which the margin absorbs), and the tile's finished values go back. Values 0 and n-1
// never change, so a copy that reaches an end of the buffer keeps its values next to that end
// valid in every pass.
constexpr size_t TileLength = 4096;

// Values of 32-bit magnitude below 2^29: four of them add up without leaving 32 bits, so the
// passes can run in 32-bit arithmetic. Any other buffer runs in 64-bit arithmetic.
constexpr uint32_t Narrow = uint32_t(1) << 29;

// How values are held during the passes: as they are in 32 or 64 bits, or, for values that
// fit 16 bits, offset by 32768 into unsigned 16-bit values (a pass commutes with adding a
// constant, since the weights add up to 4), so that twice as many fit one vector.
template <typename Value>
struct Held {
    static Value in(int32_t v) { return v; }
    static int32_t out(Value v) { return static_cast<int32_t>(v); }
};
template <>
struct Held<uint16_t> {
    static uint16_t in(int32_t v) { return static_cast<uint16_t>(v + 32768); }
    static int32_t out(uint16_t v) { return int32_t(v) - 32768; }
};

template <typename Value>
void smoothByTiles(SampleBuffer& buffer, int32_t passes)
{
    const size_t n = buffer.size();
    const size_t margin = static_cast<size_t>(passes);
    const size_t tile = std::max(TileLength, 16 * margin);
    std::vector<Value> front(std::min(n, tile + 2 * margin));
    std::vector<Value> back(front.size());
    // The unsmoothed values just before the current tile: the previous tile has already been
    // written back over them.
    std::vector<int32_t> before(margin);

    for (size_t start = 0; start < n; start += tile) {
        const size_t stop = std::min(n, start + tile);
        const size_t low = start > margin ? start - margin : 0;
        const size_t high = std::min(n, stop + margin);
        std::transform(before.end() - (start - low), before.end(), front.begin(), Held<Value>::in);
        std::transform(buffer.begin() + start, buffer.begin() + high, front.begin() + (start - low),
                       Held<Value>::in);
        std::copy(front.begin(), front.begin() + (high - low), back.begin());
        if (stop - start >= margin)
            std::copy(buffer.begin() + stop - margin, buffer.begin() + stop, before.begin());

        // Local positions that pass `pass` (1-based) can still compute from valid values: from
        // 1 at the start of the buffer, else one more per pass from the copy's edge.
        const size_t length = high - low;
        for (size_t pass = 1; pass <= margin; ++pass) {
            const size_t begin = low == 0 ? 1 : pass;
            const size_t end = high == n ? length - 1 : length - pass;
            if (begin < end)
                kernels::smoothPass(front.data(), back.data(), begin, end);
            std::swap(front, back);
        }
        for (size_t k = start; k < stop; ++k)
            buffer[k] = Held<Value>::out(front[k - low]);
    }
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
    const uint32_t peak = kernels::peakMagnitude(buffer.data(), n);
    if (peak < 32768)
        smoothByTiles<uint16_t>(buffer, passes);
    else if (peak < Narrow)
        smoothByTiles<int32_t>(buffer, passes);
    else
        smoothByTiles<int64_t>(buffer, passes);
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
