// What the waveform strip reads from an image: length, size, peak, clipped samples and the
// outline of each channel.

#include "ui/WaveSummary.h"
#include "tests/support/TestWaves.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kalvitone;

namespace {

using kalvitone::testing::WaveFormat;
using kalvitone::testing::waveImage;

std::vector<uint8_t> samples16(std::initializer_list<int16_t> values)
{
    std::vector<uint8_t> bytes;
    for (int16_t v : values)
        kalvitone::testing::putLe16(bytes, uint16_t(v));
    return bytes;
}

// The ends of each format, as an image without Boost clips.
const ImageClipLevels formatEnds8 {{{0, 255}, {0, 255}}};
const ImageClipLevels formatEnds16 {{{-32768, 32767}, {-32768, 32767}}};

} // namespace

TEST(WaveSummary, EightBitMono)
{
    // 128 is silence; 0 and 255 are the clipped ends; 64 is half scale down.
    const auto image = waveImage(WaveFormat {11025, 1, 8}, {128, 64, 0, 255, 128, 192});
    const auto summary = summarizeWave(image, formatEnds8);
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
    const auto image = waveImage(WaveFormat {44100, 2, 16},
                                 samples16({0, -16384, 8192, -16384, 16384, -16384, 32512, -16384}));
    const auto summary = summarizeWave(image, formatEnds16);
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

TEST(WaveSummary, ClippedSamplesCountAtEachChannelsLevel)
{
    // Boost's level in 16 bits, and a stereo image whose channels clip at different values.
    const auto boosted = waveImage(WaveFormat {44100, 1, 16}, samples16({32752, -32752, 32751, 32767, 0}));
    EXPECT_EQ(summarizeWave(boosted, ImageClipLevels {{{-32752, 32752}, {}}})->clippedSamples, 3u);
    EXPECT_EQ(summarizeWave(boosted, formatEnds16)->clippedSamples, 1u);
    const auto stereo = waveImage(WaveFormat {11025, 2, 8}, {191, 191, 159, 159, 64, 96});
    EXPECT_EQ(summarizeWave(stereo, ImageClipLevels {{{64, 191}, {96, 159}}})->clippedSamples, 5u);
}

TEST(WaveSummary, SilenceAndRefusedImages)
{
    const auto silent =
        summarizeWave(waveImage(WaveFormat {22050, 1, 16}, samples16({0, 0, 0})), formatEnds16);
    ASSERT_TRUE(silent);
    EXPECT_FALSE(silent->peakDbfs());
    EXPECT_FALSE(summarizeWave({'R', 'I', 'F', 'F'}, formatEnds8));
    EXPECT_TRUE(channelOutline(waveImage(WaveFormat {11025, 1, 8}, {}), 0, 4).empty());
}
