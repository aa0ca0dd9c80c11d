// Reading the layout of a wave image: what the sound service will play, and which images it
// refuses instead of reading past their end.

#include "platform/WaveLayout.h"
#include "tests/support/TestWaves.h"

#include <gtest/gtest.h>

#include <functional>

namespace kalvitone::platform {
namespace {

using testing::formatChunk;
using testing::putId;
using testing::putLe32;
using testing::sampleBytes;
using testing::WaveFormat;
using testing::waveImage;

const WaveFormat mono8 {22050, 1, 8};
const WaveFormat stereo16 {44100, 2, 16};

TEST(WaveLayout, ReadsTheFormatAndSamplesOfTheProgramsImages)
{
    struct Case {
        const char* name;
        WaveFormat format;
    };
    // clang-format off
    const Case cases[] = {
        {"8-bit mono 11025", {11025, 1, 8}},
        {"8-bit stereo 22050", {22050, 2, 8}},
        {"16-bit mono 22050", {22050, 1, 16}},
        {"16-bit stereo 44100", {44100, 2, 16}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> samples = sampleBytes(c.format, 100, 1, 2);
        const std::vector<uint8_t> image = waveImage(c.format, samples);
        const auto layout = readWaveLayout(image.data(), image.size());
        ASSERT_TRUE(layout.has_value());
        EXPECT_EQ(layout->rate, c.format.rate);
        EXPECT_EQ(layout->channels, c.format.channels);
        EXPECT_EQ(layout->bits, c.format.bits);
        EXPECT_EQ(layout->samples, image.data() + 44); // in place, not a copy
        EXPECT_EQ(layout->sampleBytes, samples.size());
    }
}

TEST(WaveLayout, FindsChunksInAnyOrderAndSkipsUnknownOnes)
{
    const std::vector<uint8_t> samples = sampleBytes(stereo16, 10, 1, 2);
    std::vector<uint8_t> image;
    putId(image, "RIFF");
    putLe32(image, 0); // a wrong RIFF size is not relied upon
    putId(image, "WAVE");
    putId(image, "LIST"); // an odd-sized chunk is followed by one pad byte
    putLe32(image, 3);
    image.insert(image.end(), {'a', 'b', 'c', 0});
    putId(image, "data");
    putLe32(image, uint32_t(samples.size()));
    const size_t dataAt = image.size();
    image.insert(image.end(), samples.begin(), samples.end());
    const std::vector<uint8_t> fmt = formatChunk(stereo16);
    image.insert(image.end(), fmt.begin(), fmt.end());

    const auto layout = readWaveLayout(image.data(), image.size());
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->channels, 2);
    EXPECT_EQ(layout->samples, image.data() + dataAt);
    EXPECT_EQ(layout->sampleBytes, samples.size());
}

TEST(WaveLayout, KeepsToTheImageAndToWholeFrames)
{
    // A data chunk that claims more than the image holds is played as far as the image goes,
    // in whole frames: 9 bytes of 4-byte frames are two frames.
    std::vector<uint8_t> image = waveImage(stereo16, sampleBytes(stereo16, 2, 1, 2));
    image.push_back(0x11); // one stray byte of a third frame
    image[40] = 0xFF;      // data size: far more than present
    image[41] = 0xFF;
    const auto layout = readWaveLayout(image.data(), image.size());
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->sampleBytes, 8u);
}

TEST(WaveLayout, RefusesWhatItCannotPlay)
{
    const std::vector<uint8_t> good = waveImage(mono8, sampleBytes(mono8, 50, 1, 2));
    using Edit = std::function<void(std::vector<uint8_t>&)>;
    struct Case {
        const char* name;
        Edit edit;
    };
    // clang-format off
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"only the RIFF header", [](auto& b) { b.resize(12); }},
        {"not RIFF", [](auto& b) { b[0] = 'X'; }},
        {"not WAVE", [](auto& b) { b[8] = 'X'; }},
        {"fmt chunk cut short", [](auto& b) { b.resize(30); }},
        {"fmt chunk too small", [](auto& b) { b[16] = 12; }},
        {"no data chunk", [](auto& b) { b[36] = 'x'; }},
        {"float samples", [](auto& b) { b[20] = 3; }},
        {"24-bit samples", [](auto& b) { b[34] = 24; }},
        {"no channels", [](auto& b) { b[22] = 0; }},
        {"three channels", [](auto& b) { b[22] = 3; }},
        {"rate 0", [](auto& b) { b[24] = b[25] = b[26] = b[27] = 0; }},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> image = good;
        c.edit(image);
        EXPECT_FALSE(readWaveLayout(image.data(), image.size()).has_value());
    }
    EXPECT_FALSE(readWaveLayout(nullptr, 100).has_value());
}

TEST(WaveLayout, AnEmptyDataChunkHasNoSamples)
{
    const std::vector<uint8_t> image = waveImage(mono8, {});
    const auto layout = readWaveLayout(image.data(), image.size());
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->sampleBytes, 0u);
}

} // namespace
} // namespace kalvitone::platform
