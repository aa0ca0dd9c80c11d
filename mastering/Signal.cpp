#include "mastering/Signal.h"

#include "engine/WorkerPool.h"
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

namespace {

// Converts samples first .. end - 1 of `data` into `out`.
void convertSamples(const uint8_t* data, int bits, size_t first, size_t end, double* out)
{
    if (bits == 8) {
        for (size_t i = first; i < end; ++i)
            out[i] = (double(data[i]) - 128) / 128;
    } else {
        for (size_t i = first; i < end; ++i)
            out[i] = double(int16_t(getLe16(data + 2 * i))) / 32768;
    }
}

} // namespace

Signal signalOfPcm(const uint8_t* data, size_t bytes, int bits, int32_t channels, int32_t rate, int threads)
{
    assert((bits == 8 || bits == 16) && (channels == 1 || channels == 2));
    const size_t sampleBytes = size_t(bits) / 8;
    const size_t frameBytes = sampleBytes * size_t(channels);
    const size_t count = bytes / frameBytes * size_t(channels);

    Signal signal;
    signal.rate = rate;
    signal.channels = channels;
    signal.samples.resize(count);
    // Pieces of a fixed length, so that the split depends on the sound alone; a piece is small
    // enough that even a short sound gives every thread some work, large enough that handing
    // it out costs little beside converting it.
    constexpr size_t PieceSamples = size_t(1) << 16;
    const size_t pieces = (count + PieceSamples - 1) / PieceSamples;
    double* out = signal.samples.data();
    workers::runTasks(int(pieces), threads > 0 ? threads : workers::defaultThreadCount(), [&](int task) {
        const size_t first = size_t(task) * PieceSamples;
        convertSamples(data, bits, first, std::min(count, first + PieceSamples), out);
    });
    return signal;
}

Signal signalOfImage(const WaveImage& image, int threads)
{
    const uint8_t* header = image.bytes.data();
    assert(image.bytes.size() >= WaveHeaderSize);
    const int32_t channels = getLe16(header + 22);
    const int32_t rate = int32_t(getLe32(header + 24));
    const int bits = getLe16(header + 34);
    return signalOfPcm(header + WaveHeaderSize, image.bytes.size() - WaveHeaderSize, bits, channels, rate,
                       threads);
}

} // namespace kalvitone::mastering
