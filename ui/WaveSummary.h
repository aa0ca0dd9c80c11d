#pragma once
// What the waveform strip says about a rendered sound: its length, size, peak level, clipped
// samples, and the outline of each channel, read from the complete RIFF/WAVE image.
//
// Sample values are taken on a scale where full scale is 1.0: 8-bit samples as (s - 128) / 128,
// 16-bit samples as s / 32768. A sample at the clip level of its channel or beyond counts as
// clipped: the levels of the path that made the image (engine/WaveImage.h's imageClipLevels:
// Boost's clip level, else the ends of the format, where a sound pushed past full scale sits).

#include "engine/WaveImage.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace kalvitone {

struct WaveExtent {
    float low = 0;  // the lowest sample of a stretch, -1..1
    float high = 0; // the highest
};

struct WaveSummary {
    uint32_t rate = 0;
    uint16_t channels = 0;
    uint16_t bits = 0;
    size_t frames = 0;
    size_t imageBytes = 0;     // the whole image, header included
    double peak = 0;           // the largest magnitude of any sample, 0..1
    size_t clippedSamples = 0; // over all channels

    double seconds() const { return rate == 0 ? 0.0 : double(frames) / rate; }
    // 20 log10(peak); nothing for a silent sound.
    std::optional<double> peakDbfs() const;
};

// The summary of `image`, its clipped samples counted at `clip`, or nothing when it is no
// playable PCM wave.
std::optional<WaveSummary> summarizeWave(const std::vector<uint8_t>& image, const ImageClipLevels& clip);

// Channel `channel` of `image` cut into `columns` equal stretches of frames, each with its
// lowest and highest sample. Empty for an image that is no PCM wave, a channel it lacks, or no
// columns; a sound with fewer frames than columns repeats its frames across them.
std::vector<WaveExtent> channelOutline(const std::vector<uint8_t>& image, int channel, int columns);

} // namespace kalvitone
