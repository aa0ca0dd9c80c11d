#pragma once
// Signal: a finished sound as the mastering steps work on it, after the engine has built its
// wave image and before the file is written. Interleaved frames of one or two channels, each
// sample a double on the full scale of 1.0: a 16-bit sample s is s / 32768, an 8-bit sample v
// is (v - 128) / 128. Reading an image is exact (every 8- and 16-bit value is a double), so a
// signal no step has changed writes back to the very same samples (SampleFormat.h).

#include "engine/WaveImage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kalvitone::mastering {

struct Signal {
    int32_t rate = 0;            // frames per second
    int32_t channels = 0;        // 1 or 2; a two-channel frame holds the left sample first
    std::vector<double> samples; // frames() * channels of them

    size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    double durationMs() const { return rate > 0 ? 1000.0 * double(frames()) / rate : 0; }
};

// The largest magnitude of `count` samples (0 for none): the sample peak on the full scale of
// 1.0.
double largestMagnitude(const double* samples, size_t count);
inline double samplePeakOf(const Signal& signal)
{
    return largestMagnitude(signal.samples.data(), signal.samples.size());
}

// The samples of a PCM block of `bytes` bytes: 8-bit unsigned or 16-bit signed little-endian,
// `channels` interleaved. A partial frame at the end is left out. The block is converted in
// pieces of a fixed length on up to `threads` threads (0: the engine's default count); each
// sample is converted on its own, so the samples are the same for every count.
// REQUIRES: bits is 8 or 16; channels is 1 or 2.
Signal signalOfPcm(const uint8_t* data, size_t bytes, int bits, int32_t channels, int32_t rate,
                   int threads = 1);

// The samples of an image the engine built (its header at the offsets of engine/WaveImage.h),
// converted as signalOfPcm does.
Signal signalOfImage(const WaveImage& image, int threads = 1);

} // namespace kalvitone::mastering
