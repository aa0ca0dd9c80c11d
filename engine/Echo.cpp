#include "engine/Effects.h"
#include "engine/VectorKernels.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace kalvitone {

namespace {

// The echoes are added one tile of the sound at a time, all of them before the next tile, so
// that the tile stays in the cache while up to MaxEchoCount echoes are added onto it.
constexpr int64_t EchoTile = 4096;

} // namespace

void applyEcho(SampleBuffer& buffer, const SoundParameters& sound)
{
    const SoundParameters& p = sound;
    const int64_t n = static_cast<int64_t>(buffer.size());

    // A negative delay would put the echoes before the start of the sound: no echo then.
    const int64_t delay = int64_t(sampleRate(p)) * p.echoDelayMs / 1000;
    const int64_t count = std::min<int64_t>(p.echoCount, MaxEchoCount);
    if (delay < 0 || count <= 0)
        return;

    // The level of each echo; later echoes start later still, or (at gain 0) add nothing, so
    // the list ends at the first that cannot change the sound.
    const int64_t mix = p.echoMix;
    std::vector<int32_t> gains;
    for (int64_t k = 1, gain = mix; k <= count && k * delay < n && gain != 0; ++k) {
        gains.push_back(static_cast<int32_t>(gain));
        gain = saturate32((mix * gain) >> 15);
    }
    if (gains.empty())
        return;

    // When the dry peak and every echo at its loudest add up to a 32-bit value, no sum
    // saturates, so the echoes may be added in any order (tile by tile) in 32-bit arithmetic.
    // The faded source is never louder than the dry sound.
    const int64_t dryPeak = kernels::peakMagnitude(buffer.data(), buffer.size());
    int64_t bound = dryPeak;
    for (const int32_t gain : gains)
        bound += ((dryPeak * (gain < 0 ? -int64_t(gain) : gain)) >> 15) + 1;

    if (bound > std::numeric_limits<int32_t>::max() || n < 2 * FadeLength) {
        // Each echo copies the dry sound after its edge fade (echoes never feed later echoes);
        // they are added in turn, each sum saturated. Sounds so short that the two fades overlap
        // come this way too.
        SampleBuffer echoSource = buffer;
        fadeEdges(echoSource);
        for (size_t e = 0; e < gains.size(); ++e) {
            const int64_t offset = int64_t(e + 1) * delay;
            for (int64_t j = 0; j < n - offset; ++j)
                buffer[offset + j] = saturate32(buffer[offset + j] + scaleByLevel(echoSource[j], gains[e]));
        }
        return;
    }

    // Tile by tile from the start, the echoes read the dry sound from a window that holds the
    // faded dry values of the tile and of the `reach` samples before it (the furthest echo),
    // taken before the tile is changed: no copy of the whole sound is needed.
    const int64_t reach = int64_t(gains.size()) * delay;
    const int64_t tile = std::max(EchoTile, reach);
    std::vector<int32_t> window(static_cast<size_t>(std::min(n, tile + reach)));
    int64_t windowLow = 0, windowHigh = 0;
    for (int64_t start = 0; start < n; start += tile) {
        const int64_t stop = std::min(n, start + tile);
        const int64_t low = std::max<int64_t>(0, start - reach);
        std::copy(window.begin() + (low - windowLow), window.begin() + (windowHigh - windowLow), window.begin());
        windowLow = low;
        std::copy(buffer.begin() + start, buffer.begin() + stop, window.begin() + (start - low));
        windowHigh = stop;
        fadeSpan(window.data() + (start - low), start, stop, n);

        for (size_t e = 0; e < gains.size(); ++e) {
            const int64_t offset = int64_t(e + 1) * delay;
            // Output positions start..stop-1 that this echo reaches: offset and beyond.
            const int64_t from = std::max(start, offset);
            if (from < stop)
                kernels::addScaledUpTo(buffer.data() + from, window.data() + (from - offset - low),
                                       static_cast<size_t>(stop - from), gains[e], uint64_t(dryPeak));
        }
    }
}

} // namespace kalvitone
