#include "engine/Effects.h"
#include "engine/RangeStages.h"
#include "engine/VectorKernels.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace kalvitone {

namespace {

// The echoes are added one tile of the sound at a time, all of them before the next tile, so
// that the tile stays in the cache while up to MaxEchoCount echoes are added onto it.
constexpr int64_t EchoTile = 4096;

// The delay of the echoes in samples: negative for no echo at all.
int64_t echoDelay(const SoundParameters& p) { return int64_t(sampleRate(p)) * p.echoDelayMs / 1000; }

// The level of each echo of a sound of n samples; later echoes start later still, or (at gain
// 0) add nothing, so the list ends at the first that cannot change the sound. Empty for none.
std::vector<int32_t> echoGains(const SoundParameters& p, int64_t n)
{
    const int64_t delay = echoDelay(p);
    const int64_t count = std::min<int64_t>(p.echoCount, MaxEchoCount);
    std::vector<int32_t> gains;
    if (delay < 0 || count <= 0)
        return gains;
    const int64_t mix = p.echoMix;
    for (int64_t k = 1, gain = mix; k <= count && k * delay < n && gain != 0; ++k) {
        gains.push_back(static_cast<int32_t>(gain));
        gain = saturate32((mix * gain) >> 15);
    }
    return gains;
}

// When the dry peak and every echo at its loudest add up to a 32-bit value, no sum saturates,
// so the echoes may be added in any order (tile by tile) in 32-bit arithmetic. The faded
// source is never louder than the dry sound. Sounds so short that the two fades overlap take
// the plain way too.
bool addsWithoutSaturation(const std::vector<int32_t>& gains, int64_t dryPeak, int64_t n)
{
    int64_t bound = dryPeak;
    for (const int32_t gain : gains)
        bound += ((dryPeak * (gain < 0 ? -int64_t(gain) : gain)) >> 15) + 1;
    return bound <= std::numeric_limits<int32_t>::max() && n >= 2 * FadeLength;
}

// Adds every echo to samples start..stop-1, reading the faded dry value of position j at
// dry[j - dryLow]. REQUIRES: addsWithoutSaturation, and dry holds every position an echo reads.
void addEchoTile(int32_t* samples, int64_t start, int64_t stop, const int32_t* dry, int64_t dryLow,
                 const std::vector<int32_t>& gains, int64_t delay, int64_t dryPeak)
{
    for (size_t e = 0; e < gains.size(); ++e) {
        const int64_t offset = int64_t(e + 1) * delay;
        // Output positions start..stop-1 that this echo reaches: offset and beyond.
        const int64_t from = std::max(start, offset);
        if (from < stop)
            kernels::addScaledUpTo(samples + from, dry + (from - offset - dryLow),
                                   static_cast<size_t>(stop - from), gains[e], uint64_t(dryPeak));
    }
}

} // namespace

void applyEcho(SampleBuffer& buffer, const SoundParameters& sound)
{
    const int64_t n = static_cast<int64_t>(buffer.size());
    const int64_t delay = echoDelay(sound);
    const std::vector<int32_t> gains = echoGains(sound, n);
    if (gains.empty())
        return;

    const int64_t dryPeak = kernels::peakMagnitude(buffer.data(), buffer.size());
    if (!addsWithoutSaturation(gains, dryPeak, n)) {
        // Each echo copies the dry sound after its edge fade (echoes never feed later echoes);
        // they are added in turn, each sum saturated.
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
        std::copy(window.begin() + (low - windowLow), window.begin() + (windowHigh - windowLow),
                  window.begin());
        windowLow = low;
        std::copy(buffer.begin() + start, buffer.begin() + stop, window.begin() + (start - low));
        windowHigh = stop;
        fadeSpan(window.data() + (start - low), start, stop, n);
        addEchoTile(buffer.data(), start, stop, window.data(), low, gains, delay, dryPeak);
    }
}

EchoRanges::EchoRanges(const SoundParameters& sound, size_t n)
    : n_(static_cast<int64_t>(n)), delay_(echoDelay(sound)), gains_(echoGains(sound, n_))
{
}

int64_t EchoRanges::copyDry(const SampleBuffer& buffer, size_t first, size_t last, int32_t* dry) const
{
    std::copy(buffer.begin() + static_cast<ptrdiff_t>(first), buffer.begin() + static_cast<ptrdiff_t>(last),
              dry + first);
    fadeSpan(dry + first, int64_t(first), int64_t(last), n_);
    return kernels::peakMagnitude(buffer.data() + first, last - first);
}

bool EchoRanges::separable(int64_t dryPeak)
{
    dryPeak_ = dryPeak;
    return addsWithoutSaturation(gains_, dryPeak, n_);
}

void EchoRanges::add(SampleBuffer& buffer, const int32_t* dry, size_t first, size_t last) const
{
    for (int64_t start = int64_t(first); start < int64_t(last); start += EchoTile)
        addEchoTile(buffer.data(), start, std::min(int64_t(last), start + EchoTile), dry, 0, gains_, delay_,
                    dryPeak_);
}

} // namespace kalvitone
