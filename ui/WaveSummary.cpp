/*
 * Takes sample values straight from the bytes of a wave image, at the places readWaveLayout()
 * finds. summarizeWave() passes once over all samples for the peak and the clipped count, while
 * channelOutline() walks the frames of one channel, column by column. Both parse the image anew at
 * each call and keep no state.
 */
#include "ui/WaveSummary.h"

#include "platform/WaveLayout.h"

#include <algorithm>
#include <cmath>

namespace kalvitone {

namespace {

// The sample at byte `offset` of the layout's samples as stored (0..255, or -32768..32767).
int32_t rawSampleAt(const platform::WaveLayout& layout, size_t offset)
{
    if (layout.bits == 8)
        return layout.samples[offset];
    // 16-bit samples are stored low byte first: bytes 00 80 make 0x8000, which is -32768. The
    // caller's offset must leave both bytes inside the samples.
    return int16_t(uint16_t(layout.samples[offset] | (layout.samples[offset + 1] << 8)));
}

// A stored sample on the -1..1 scale.
float sampleValue(const platform::WaveLayout& layout, int32_t raw)
{
    // 8-bit samples are unsigned with silence at 128, so 0 gives -1 and 255 gives about 0.992.
    return layout.bits == 8 ? float(raw - 128) / 128.0f : float(raw) / 32768.0f;
}

} // namespace

std::optional<double> WaveSummary::peakDbfs() const
{
    // The logarithm of 0 is minus infinity, so silence is answered separately; a peak of 0.5 gives
    // about -6.0.
    if (peak <= 0)
        return std::nullopt;
    return 20.0 * std::log10(peak);
}

std::optional<WaveSummary> summarizeWave(const std::vector<uint8_t>& image, const ImageClipLevels& clip)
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
    const size_t channels = layout->channels == 2 ? 2 : 1;
    size_t channel = 0;
    for (size_t offset = 0; offset < layout->sampleBytes; offset += sampleBytes) {
        const int32_t raw = rawSampleAt(*layout, offset);
        summary.peak = std::max(summary.peak, double(std::fabs(sampleValue(*layout, raw))));
        const ChannelClipLevels& levels = clip.channels[channel];
        // Compared as stored, before scaling, so the clip levels must be on the raw scale of the
        // image's bit depth.
        if (raw <= levels.low || raw >= levels.high)
            ++summary.clippedSamples;
        // Channels are interleaved, so in stereo this alternates 0, 1, 0, 1 and each sample meets
        // its own channel's levels.
        channel = (channel + 1) % channels;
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
    const size_t channelOffset = size_t(channel) * (layout->bits / 8);
    std::vector<WaveExtent> outline(static_cast<size_t>(columns));
    for (size_t column = 0; column < outline.size(); ++column) {
        // Frames first..last - 1, at least one.
        const size_t first = column * frames / outline.size();
        // 10 frames in 4 columns give stretches of 2, 3, 2 and 3 frames. With 3 frames in 6
        // columns the division alone would leave some stretches empty; first + 1 makes them show
        // frames 0, 0, 1, 1, 2, 2.
        const size_t last = std::max(first + 1, (column + 1) * frames / outline.size());
        // Starts inside out so that the first sample sets both ends; each column has at least one
        // frame, so none stays that way.
        WaveExtent extent { 1.0f, -1.0f };
        for (size_t frame = first; frame < last && frame < frames; ++frame) {
            const size_t offset = frame * frameBytes + channelOffset;
            const float value = sampleValue(*layout, rawSampleAt(*layout, offset));
            extent.low = std::min(extent.low, value);
            extent.high = std::max(extent.high, value);
        }
        outline[column] = extent;
    }
    return outline;
}

} // namespace kalvitone
