// What the waveform strip reads from an image: length, size, peak, clipped samples and the
// outline of each channel.

#include "ui/WaveSummary.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kalvitone;

namespace {

void putLe(std::vector<uint8_t>& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(uint8_t(value >> (8 * i)));
}

// A PCM image with a 44-byte header around `samples` (raw bytes).
std::vector<uint8_t> waveImage(uint16_t channels, uint16_t bits, uint32_t rate, const std::vector<uint8_t>& samples)
{
    std::vector<uint8_t> image;
    for (char c : std::string("RIFF"))
        image.push_back(uint8_t(c));
    putLe(image, uint32_t(36 + samples.size()), 4);
    for (char c : std::string("WAVEfmt "))
        image.push_back(uint8_t(c));
    putLe(image, 16, 4);
    putLe(image, 1, 2);
    putLe(image, channels, 2);
    putLe(image, rate, 4);
    putLe(image, rate * channels * bits / 8, 4);
    putLe(image, channels * bits / 8, 2);
    putLe(image, bits, 2);
    for (char c : std::string("data"))
        image.push_back(uint8_t(c));
    putLe(image, uint32_t(samples.size()), 4);
    image.insert(image.end(), samples.begin(), samples.end());
    return image;
}

std::vector<uint8_t> samples16(std::initializer_list<int16_t> values)
{
    std::vector<uint8_t> bytes;
    for (int16_t v : values)
        putLe(bytes, uint16_t(v), 2);
    return bytes;
}

} // namespace

TEST(WaveSummary, EightBitMono)
{
    // 128 is silence; 0 and 255 are the clipped ends; 64 is half scale down.
    const auto image = waveImage(1, 8, 11025, { 128, 64, 0, 255, 128, 192 });
    const auto summary = summarizeWave(image);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->frames, 6u);
    EXPECT_EQ(summary->imageBytes, 50u);
    EXPECT_EQ(summary->clippedSamples, 2u);
    EXPECT_DOUBLE_EQ(summary->peak, 1.0);
    EXPECT_DOUBLE_EQ(*summary->peakDbfs(), 0.0);
    EXPECT_NEAR(summary->seconds(), 6.0 / 11025, 1e-12);
}

TEST(WaveSummary, SixteenBitStereoChannelsApart)
{
    // Left rises, right stays at half scale below; nothing clips.
    const auto image = waveImage(2, 16, 44100, samples16({ 0, -16384, 8192, -16384, 16384, -16384, 32512, -16384 }));
    const auto summary = summarizeWave(image);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->frames, 4u);
    EXPECT_EQ(summary->clippedSamples, 0u);
    EXPECT_NEAR(*summary->peakDbfs(), 20 * std::log10(32512.0 / 32768), 1e-9);

    const auto left = channelOutline(image, 0, 2);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_FLOAT_EQ(left[0].low, 0.0f);
    EXPECT_FLOAT_EQ(left[0].high, 0.25f);
    EXPECT_FLOAT_EQ(left[1].low, 0.5f);
    const auto right = channelOutline(image, 1, 8); // more columns than frames
    ASSERT_EQ(right.size(), 8u);
    for (const WaveExtent& e : right)
        EXPECT_FLOAT_EQ(e.high, -0.5f);
    EXPECT_TRUE(channelOutline(image, 2, 4).empty());
}

TEST(WaveSummary, SilenceAndRefusedImages)
{
    const auto silent = summarizeWave(waveImage(1, 16, 22050, samples16({ 0, 0, 0 })));
    ASSERT_TRUE(silent);
    EXPECT_FALSE(silent->peakDbfs());
    EXPECT_FALSE(summarizeWave({ 'R', 'I', 'F', 'F' }));
    EXPECT_TRUE(channelOutline(waveImage(1, 8, 11025, {}), 0, 4).empty());
}
