/*
 * Reduces a rendered wave image to the numbers and per-column extents that a waveform display
 * needs. Both entry points parse the image afresh through readWaveLayout and return an empty
 * result when it yields no layout. They share one sample decoder, so peaks and outlines use the
 * same scale. Nothing is kept between calls.
 */
#include "ui/WaveSummary.h"

#include "platform/WaveLayout.h"

#include <algorithm>
#include <cmath>

namespace kalvitone {

namespace {

// The sample at byte `offset` of the layout's samples on the -1..1 scale, and whether it sits
// at an end of its format's range.
struct Sample {
    float value;
    bool clipped;
};

Sample sampleAt(const platform::WaveLayout& layout, size_t offset)
{
    if (layout.bits == 8) {
        const int raw = layout.samples[offset];
        // 8-bit samples are unsigned with silence at 128, so 0 gives -1.0 and 255 gives 127/128,
        // about 0.992.
        return { float(raw - 128) / 128.0f, raw == 0 || raw == 255 };
    }
    // Low byte first; the cast through int16_t restores the sign, so bytes 00 80 become -32768 and
    // a value of -1.0.
    const auto raw = int16_t(uint16_t(layout.samples[offset] | (layout.samples[offset + 1] << 8)));
    return { float(raw) / 32768.0f, raw == -32768 || raw == 32767 };
}

} // namespace

std::optional<double> WaveSummary::peakDbfs() const
{
    // The logarithm of zero has no finite value, so silence is reported as no level.
    if (peak <= 0)
        return std::nullopt;
    return 20.0 * std::log10(peak);
}

std::optional<WaveSummary> summarizeWave(const std::vector<uint8_t>& image)
{
    const auto layout = platform::readWaveLayout(image.data(), image.size());
    if (!layout)
        return std::nullopt;
    WaveSummary summary;
    summary.rate = layout->rate;
    summary.channels = layout->channels;
    summary.bits = layout->bits;
    summary.imageBytes = image.size();
    const size_t sampleBytes = layout->bits / 8;
    summary.frames = layout->sampleBytes / layout->frameBytes();
    // Walks the samples of all channels in stored order, so the peak and the clipped count cover
    // the channels together.
    for (size_t offset = 0; offset < layout->sampleBytes; offset += sampleBytes) {
        const Sample sample = sampleAt(*layout, offset);
        summary.peak = std::max(summary.peak, double(std::fabs(sample.value)));
        if (sample.clipped)
            ++summary.clippedSamples;
    }
    return summary;
}

std::vector<WaveExtent> channelOutline(const std::vector<uint8_t>& image, int channel, int columns)
{
    const auto layout = platform::readWaveLayout(image.data(), image.size());
    if (!layout || channel < 0 || channel >= layout->channels || columns <= 0)
        return {};
    const size_t frameBytes = layout->frameBytes();
    const size_t frames = layout->sampleBytes / frameBytes;
    if (frames == 0)
        return {};
    // Samples of one frame lie side by side; channel 1 of a 16-bit sound starts 2 bytes into each
    // frame.
    const size_t channelOffset = size_t(channel) * (layout->bits / 8);
    std::vector<WaveExtent> outline(static_cast<size_t>(columns));
    for (size_t column = 0; column < outline.size(); ++column) {
        // Frames first..last - 1, at least one.
        const size_t first = column * frames / outline.size();
        // Ten frames in four columns give 0-1, 2-4, 5-6 and 7-9. With three frames in six columns
        // the quotients can coincide, and first + 1 keeps each column from being empty.
        const size_t last = std::max(first + 1, (column + 1) * frames / outline.size());
        // Starts inverted so that the first sample read replaces both ends.
        WaveExtent extent { 1.0f, -1.0f };
        for (size_t frame = first; frame < last && frame < frames; ++frame) {
            const float value = sampleAt(*layout, frame * frameBytes + channelOffset).value;
            extent.low = std::min(extent.low, value);
            extent.high = std::max(extent.high, value);
        }
        outline[column] = extent;
    }
    return outline;
}

} // namespace kalvitone
