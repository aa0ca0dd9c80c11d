#include "engine/WaveImage.h"

#include "engine/Effects.h"
#include "engine/VectorKernels.h"
#include "model/ByteOrder.h"

#include <algorithm>
#include <new>
#include <utility>

namespace kalvitone {

using kernels::signedWord;
using kernels::unsignedByte;

StereoPlacement stereoPlacement(int32_t direction, int32_t rate)
{
    const int64_t d = std::clamp(direction, -MaxStereoDirection, MaxStereoDirection);
    if (d == 0)
        return {32767, 32767, 0};

    const int64_t aR = (d + 90) * 32767 / 180;
    const int64_t aL = (90 - d) * 32767 / 180;
    // 2^22 over the louder share, so that the louder channel comes out at about 32767.
    const int64_t q = 4194304 / std::max(aR, aL);
    // Truncated toward zero, then down to an even slot count (toward minus infinity).
    const int64_t t = int64_t(rate) * d / 50000;
    return {static_cast<int32_t>((q * aL) >> 7), static_cast<int32_t>((q * aR) >> 7),
            static_cast<int32_t>(t & ~int64_t(1))};
}

WaveShape waveShape(const SoundParameters& sound, size_t length)
{
    const int32_t rate = sampleRate(sound);
    const int32_t channels = sound.mono ? 1 : 2;
    const int64_t delay = channels == 2 ? stereoPlacement(sound.stereoDirection, rate).channelDelay : 0;
    return {channels, rate, sound.sampleFormat >= 1 ? 2 : 1,
            length + static_cast<size_t>(delay < 0 ? -delay : delay)};
}

ImageClipLevels imageClipLevels(const SoundParameters& sound)
{
    const bool wide = waveShape(sound, 0).bytesPerSample == 2;
    const ChannelClipLevels ends = wide ? ChannelClipLevels {-32768, 32767} : ChannelClipLevels {0, 255};
    if (!sound.boostOn)
        return {{ends, ends}};
    constexpr ChannelClipLevels boosted {-BoostClip, BoostClip};
    if (wide) // 16-bit samples of either channel are the buffer's values
        return {{boosted, boosted}};
    const auto byteLevels = [&](int64_t gain) {
        const ChannelClipLevels levels {unsignedByte((-BoostClip * gain) >> 16),
                                        unsignedByte((BoostClip * gain) >> 16)};
        return levels.low == levels.high ? ends : levels;
    };
    if (sound.mono)
        return {{{unsignedByte(-BoostClip), unsignedByte(BoostClip)}, ends}};
    const StereoPlacement placement = stereoPlacement(sound.stereoDirection, sampleRate(sound));
    return {{byteLevels(placement.leftGain), byteLevels(placement.rightGain)}};
}

std::unique_ptr<WaveImage> buildWaveImage(const SampleBuffer& buffer, const SoundParameters& sound)
{
    return buildWaveImage(buffer, sound, nullptr);
}

std::unique_ptr<WaveImage> buildWaveImage(const SampleBuffer& buffer, const SoundParameters& sound,
                                          std::unique_ptr<WaveImage> recycled)
{
    const SoundParameters& p = sound;
    const size_t n = buffer.size();
    const WaveShape shape = waveShape(p, n);
    const int32_t rate = shape.rate;

    const uint32_t channels = static_cast<uint32_t>(shape.channels);
    const uint32_t bytesPerSample = static_cast<uint32_t>(shape.bytesPerSample);
    const uint32_t blockAlign = channels * bytesPerSample;
    const StereoPlacement placement =
        channels == 2 ? stereoPlacement(p.stereoDirection, rate) : StereoPlacement {32767, 32767, 0};
    const size_t leftDelay = placement.channelDelay > 0 ? size_t(placement.channelDelay) : 0;
    const size_t rightDelay = placement.channelDelay < 0 ? size_t(-placement.channelDelay) : 0;
    const size_t dataBytes = shape.frames * blockAlign;

    std::unique_ptr<WaveImage> image = std::move(recycled);
    if (image && image->bytes.capacity() < WaveHeaderSize + dataBytes)
        std::vector<uint8_t>().swap(image->bytes);
    if (!image)
        image.reset(new (std::nothrow) WaveImage);
    if (!image)
        return nullptr;
    try {
        image->bytes.assign(WaveHeaderSize + dataBytes, 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }

    uint8_t* header = image->bytes.data();
    const auto tag = [&](size_t at, const char(&text)[5]) { std::copy(text, text + 4, header + at); };
    tag(0, "RIFF");
    storeLe32(header + 4, static_cast<uint32_t>(36 + dataBytes));
    tag(8, "WAVE");
    tag(12, "fmt ");
    storeLe32(header + 16, 16);
    storeLe16(header + 20, 1); // PCM
    storeLe16(header + 22, static_cast<uint16_t>(channels));
    storeLe32(header + 24, static_cast<uint32_t>(rate));
    storeLe32(header + 28, static_cast<uint32_t>(rate) * blockAlign);
    storeLe16(header + 32, static_cast<uint16_t>(blockAlign));
    storeLe16(header + 34, static_cast<uint16_t>(8 * bytesPerSample));
    tag(36, "data");
    storeLe32(header + 40, static_cast<uint32_t>(dataBytes));

    uint8_t* data = header + WaveHeaderSize;
    const int32_t* v = buffer.data();
    if (channels == 1 && bytesPerSample == 1) {
        kernels::toBytes(data, v, n);
    } else if (channels == 1) {
        kernels::toWords(data, v, n);
    } else if (bytesPerSample == 2) {
        // 16 bits: the placement is made by the delay alone, both channels at full level. The
        // data is already 0 (silence). In frames, one channel starts `late` frames after the
        // other: frames before that carry only the early channel, frames after the end of the
        // buffer only the late one, and the frames between carry both.
        const size_t late = (leftDelay + rightDelay) / 2;
        const bool leftLate = leftDelay > 0;
        const size_t both = n > late ? n - late : 0;
        for (size_t f = 0; f < std::min(late, n); ++f)
            storeLe16(data + 4 * f + (leftLate ? 2 : 0), signedWord(v[f]));
        // Only where both sound: for a buffer no longer than the delay, v + late would point
        // beyond its end (or offset the null pointer of an empty one).
        if (both > 0 && leftLate)
            kernels::toWordPairs(data + 4 * late, v, v + late, both);
        else if (both > 0)
            kernels::toWordPairs(data + 4 * late, v + late, v, both);
        for (size_t i = both; i < n; ++i)
            storeLe16(data + 4 * (i + late) + (leftLate ? 0 : 2), signedWord(v[i]));
    } else if (bytesPerSample == 1) {
        // Shifting by 16 rather than 15 halves each channel against a mono sound's amplitude.
        std::fill(data, data + dataBytes, uint8_t(128));
        for (size_t i = 0; i < n; ++i) {
            data[2 * i + leftDelay] = unsignedByte((int64_t(buffer[i]) * placement.leftGain) >> 16);
            data[2 * i + 1 + rightDelay] = unsignedByte((int64_t(buffer[i]) * placement.rightGain) >> 16);
        }
    }
    return image;
}

} // namespace kalvitone
