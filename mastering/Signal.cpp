#include "mastering/Signal.h"

#include "model/ByteOrder.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace kalvitone::mastering {

double largestMagnitude(const double* samples, size_t count)
{
    // Four running maxima, so that the comparisons of neighbouring samples overlap.
    double peak[4] = {};
    size_t i = 0;
    for (; i + 4 <= count; i += 4)
        for (size_t j = 0; j < 4; ++j)
            peak[j] = std::max(peak[j], std::fabs(samples[i + j]));
    for (; i < count; ++i)
        peak[0] = std::max(peak[0], std::fabs(samples[i]));
    return std::max(std::max(peak[0], peak[1]), std::max(peak[2], peak[3]));
}

Signal signalOfPcm(const uint8_t* data, size_t bytes, int bits, int32_t channels, int32_t rate)
{
    assert((bits == 8 || bits == 16) && (channels == 1 || channels == 2));
    const size_t sampleBytes = size_t(bits) / 8;
    const size_t frameBytes = sampleBytes * size_t(channels);
    const size_t count = bytes / frameBytes * size_t(channels);

    Signal signal;
    signal.rate = rate;
    signal.channels = channels;
    // Written once, without zeroing first: the sound's memory is touched in one pass.
    signal.samples.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = data + i * sampleBytes;
        signal.samples.push_back(bits == 8 ? (double(p[0]) - 128) / 128
                                           : double(int16_t(getLe16(p))) / 32768);
    }
    return signal;
}

Signal signalOfImage(const WaveImage& image)
{
    const uint8_t* header = image.bytes.data();
    assert(image.bytes.size() >= WaveHeaderSize);
    const int32_t channels = getLe16(header + 22);
    const int32_t rate = int32_t(getLe32(header + 24));
    const int bits = getLe16(header + 34);
    return signalOfPcm(header + WaveHeaderSize, image.bytes.size() - WaveHeaderSize, bits, channels, rate);
}

} // namespace kalvitone::mastering
