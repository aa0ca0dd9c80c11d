// Stereo placement, the 44-byte header and the sample encodings of the wave image.

#include "EngineFixture.h"

#include "engine/WaveImage.h"
#include "model/ByteOrder.h"
#include "program/ProgramSound.h"

#include <limits>
#include <numeric>
#include <string>

namespace kalvitone::testing {
namespace {

using WaveImageTest = EngineTest;

// Both bytes are promoted to int before the shift, so nothing is lost: 0x22, 0x56 gives 0x5622,
// which is 22050. There is no range check here, so `at + 1` must lie within the image.
uint16_t le16(const WaveImage& image, size_t at)
{
    return uint16_t(image.bytes[at] | image.bytes[at + 1] << 8);
}
uint32_t le32(const WaveImage& image, size_t at) { return getLe32(image.bytes.data() + at); }
std::string text4(const WaveImage& image, size_t at)
{
    return std::string(image.bytes.begin() + at, image.bytes.begin() + at + 4);
}

// Sample `channel` (0 left, 1 right) of frame `frame` of a two-channel image, or the one
// channel's sample of a one-channel image; 8-bit samples as stored (0..255).
int32_t sampleAt(const WaveImage& image, size_t frame, size_t channel = 0)
{
    // The layout is read back from the image's own header, channels at byte 22 and bits at byte
    // 34, not from soundParameters. A wrong header field would therefore shift every sample read
    // here. In 16-bit stereo, channel 1 of frame 10 is at 44 + (10 * 2 + 1) * 2 = 86.
    const uint32_t channels = le16(image, 22);
    const uint32_t bytes = le16(image, 34) / 8;
    const size_t at = WaveHeaderSize + (frame * channels + channel) * bytes;
    // The int16_t cast restores the sign of a 16-bit word: 0x8000 comes back as -32768, not 32768.
    // A stored byte stays unsigned, so 8-bit silence reads as 128.
    return bytes == 1 ? image.bytes[at] : int16_t(le16(image, at));
}

TEST_F(WaveImageTest, StereoPlacementTable)
{
    // The sign of the delay tells which channel starts late: negative for the right one, positive
    // for the left. Its size is twice the lag in frames, so 78 means 39 frames, as ChannelDelay
    // checks. The gains of -d and d are mirror images, but the delays need not be: at 44100, -90
    // gives -80 and 90 gives 78.
    struct Case {
        int32_t direction;
        int32_t leftGain;
        int32_t rightGain;
        int32_t delay11025;
        int32_t delay22050;
        int32_t delay44100;
    };
    // clang-format off
    const Case cases[] = {
        {-90, 32767, 0, -20, -40, -80}, {-45, 32638, 10878, -10, -20, -40},
        {-30, 32766, 16383, -6, -14, -26}, {-1, 32741, 32022, 0, 0, 0},
        {0, 32767, 32767, 0, 0, 0}, {30, 16383, 32766, 6, 12, 26},
        {45, 10878, 32638, 8, 18, 38}, {90, 0, 32767, 18, 38, 78},
        // Beyond the controls the direction is limited to -90..90.
        {91, 0, 32767, 18, 38, 78}, {std::numeric_limits<int32_t>::max(), 0, 32767, 18, 38, 78},
        {std::numeric_limits<int32_t>::min(), 32767, 0, -20, -40, -80},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        const int32_t delays[] = {c.delay11025, c.delay22050, c.delay44100};
        const int32_t rates[] = {11025, 22050, 44100};
        for (int r = 0; r < 3; ++r) {
            SCOPED_TRACE(rates[r]);
            // The gains are compared again at each rate because only the delay may depend on the
            // rate.
            const StereoPlacement placement = stereoPlacement(c.direction, rates[r]);
            EXPECT_EQ(placement.leftGain, c.leftGain);
            EXPECT_EQ(placement.rightGain, c.rightGain);
            EXPECT_EQ(placement.channelDelay, delays[r]);
        }
    }
}

TEST_F(WaveImageTest, DefaultHeaderBytes)
{
    // 750 ms at 22050 per second is 16537.5 samples, cut to 16537. With one byte each, that gives
    // 44 + 16537 = 16581 bytes in all and a RIFF size of 36 + 16537 = 16573.
    const auto image = buildWaveImage(SampleBuffer(sampleCount(soundParameters), 0), soundParameters);
    ASSERT_TRUE(image);
    // clang-format off
    const std::vector<uint8_t> expected = {
        'R', 'I', 'F', 'F', 0xBD, 0x40, 0x00, 0x00, // 16573
        'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
        16, 0, 0, 0,                                // format chunk size
        1, 0, 1, 0,                                 // PCM, one channel
        0x22, 0x56, 0, 0, 0x22, 0x56, 0, 0,         // 22050 per second, 22050 bytes per second
        1, 0, 8, 0,                                 // block align 1, 8 bits
        'd', 'a', 't', 'a', 0x99, 0x40, 0x00, 0x00, // 16537 data bytes
    };
    // clang-format on
    ASSERT_EQ(image->bytes.size(), 16581u);
    // The size has been asserted by now, so the 44-byte range exists. The header is compared as
    // raw bytes, which also checks the byte order without going through le16 and le32.
    EXPECT_EQ(std::vector<uint8_t>(image->bytes.begin(), image->bytes.begin() + 44), expected);
    EXPECT_TRUE(
        std::all_of(image->bytes.begin() + 44, image->bytes.end(), [](uint8_t b) { return b == 128; }));
}

TEST_F(WaveImageTest, FormatFields)
{
    // The data size is the block align times the frames, and a two-channel image has as many extra
    // frames as the size of the channel delay. For direction -45 at 22050 that is 2 * (16537 + 20)
    // = 33114 bytes. The odd case has 105 ms at 11025, cut from 1157.625 to 1157 samples, and its
    // RIFF size must count no pad byte.
    struct Case {
        const char* name;
        int32_t mono;
        int32_t format;
        int32_t rateIndex;
        int32_t direction;
        int32_t durationMs;
        uint32_t channels, rate, avgBytes, blockAlign, bits, dataBytes;
    };
    // clang-format off
    const Case cases[] = {
        {"defaults", 1, 0, 1, 0, 750, 1, 22050, 22050, 1, 8, 16537},
        {"16-bit mono at 44100", 1, 1, 2, 0, 750, 1, 44100, 88200, 2, 16, 2 * 33075},
        {"8-bit stereo, direction 90 at 44100", 0, 0, 2, 90, 750, 2, 44100, 88200, 2, 8, 2 * (33075 + 78)},
        {"16-bit stereo, direction 90 at 44100", 0, 1, 2, 90, 750, 2, 44100, 176400, 4, 16, 4 * (33075 + 78)},
        {"8-bit stereo, direction -45 at 22050", 0, 0, 1, -45, 750, 2, 22050, 44100, 2, 8, 2 * (16537 + 20)},
        {"odd data size: no pad byte", 1, 0, 0, 0, 105, 1, 11025, 11025, 1, 8, 1157},
        {"the longest sound", 0, 1, 2, 90, 10000, 2, 44100, 176400, 4, 16, 4 * (441000 + 78)},
        // Beyond the controls: mono is a flag, sampleFormat 1 or more is 16-bit, below 1 8-bit.
        {"mono 7 is mono", 7, 0, 1, 0, 750, 1, 22050, 22050, 1, 8, 16537},
        {"format 5 is 16-bit", 1, 5, 1, 0, 750, 1, 22050, 44100, 2, 16, 2 * 16537},
        {"format -3 is 8-bit", 1, -3, 1, 0, 750, 1, 22050, 22050, 1, 8, 16537},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All five fields are set for every case, since soundParameters keeps its values from one
        // pass of the loop to the next.
        soundParameters.mono = c.mono;
        soundParameters.sampleFormat = c.format;
        soundParameters.sampleRateIndex = c.rateIndex;
        soundParameters.stereoDirection = c.direction;
        soundParameters.durationMs = c.durationMs;
        // sampleCount reads the duration and rate just set, so the buffer has to be made after the
        // assignments. Its samples are zero because only the header and the sizes matter here.
        const auto image = buildWaveImage(SampleBuffer(sampleCount(soundParameters), 0), soundParameters);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->bytes.size(), 44 + c.dataBytes);
        EXPECT_EQ(text4(*image, 0), "RIFF");
        // The RIFF size leaves out its own tag and size field, the first 8 bytes, hence 36 and not
        // 44.
        EXPECT_EQ(le32(*image, 4), 36 + c.dataBytes);
        EXPECT_EQ(text4(*image, 8), "WAVE");
        EXPECT_EQ(text4(*image, 12), "fmt ");
        EXPECT_EQ(le32(*image, 16), 16u);
        EXPECT_EQ(le16(*image, 20), 1u);
        EXPECT_EQ(le16(*image, 22), c.channels);
        EXPECT_EQ(le32(*image, 24), c.rate);
        EXPECT_EQ(le32(*image, 28), c.avgBytes);
        EXPECT_EQ(le16(*image, 32), c.blockAlign);
        EXPECT_EQ(le16(*image, 34), c.bits);
        EXPECT_EQ(text4(*image, 36), "data");
        EXPECT_EQ(le32(*image, 40), c.dataBytes);
    }
}

TEST_F(WaveImageTest, SampleEncodings)
{
    // An 8-bit sample is (value + 32768) >> 8, so 16384 gives 49152 >> 8 = 192. In stereo the gain
    // comes first: 16384 * 32767 >> 16 = 8191, and (8191 + 32768) >> 8 = 159. The shift rounds
    // down, which is why -32752 gives 64 while 32752 gives 191. 16-bit samples take no gain.
    // Without the clamp, 40000 would wrap to -25536 in a 16-bit word.
    struct Case {
        const char* name;
        int32_t mono;
        int32_t format;
        SampleBuffer input;
        std::vector<int32_t> expected; // one per slot
    };
    // clang-format off
    const Case cases[] = {
        {"8-bit mono: unsigned around 128", 1, 0, {16384, -16384, 32752, -32752, 0}, {192, 64, 255, 0, 128}},
        {"8-bit stereo: half the amplitude in each channel", 0, 0, {16384, 32752, -32752},
         {159, 159, 191, 191, 64, 64}},
        {"16-bit mono: signed words", 1, 1, {16384, -16384, 32752, -32752}, {16384, -16384, 32752, -32752}},
        {"16-bit stereo: the same word in both", 0, 1, {16384, -32752}, {16384, 16384, -32752, -32752}},
        {"values beyond 16 bits are clamped", 1, 0, {40000, -40000, std::numeric_limits<int32_t>::max()},
         {255, 0, 255}},
        {"and in 16 bits", 1, 1, {40000, -40000, std::numeric_limits<int32_t>::min()}, {32767, -32768, -32768}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        soundParameters.mono = c.mono;
        soundParameters.sampleFormat = c.format;
        // The direction is left as the fixture set it. The expected slots start with the first
        // sample in both channels, so this test needs a direction without a channel delay.
        const auto image = buildWaveImage(c.input, soundParameters);
        ASSERT_TRUE(image);
        // Slots are gathered in stored order, left before right within a frame, so a swap of
        // frames or channels shows as a difference.
        std::vector<int32_t> slots;
        const size_t channels = c.mono ? 1 : 2;
        for (size_t frame = 0; frame < c.input.size(); ++frame)
            for (size_t channel = 0; channel < channels; ++channel)
                slots.push_back(sampleAt(*image, frame, channel));
        EXPECT_EQ(slots, c.expected);
    }
}

// The clip levels are where a clipped sample of the path lands in each channel: a buffer held
// at the clip level (Boost's, or far beyond full scale without it) gives exactly those values,
// and a channel Boost cannot move off silence keeps the format's ends.
TEST_F(WaveImageTest, ClipLevelsAreWhereClippedSamplesLand)
{
    // With 8-bit stereo at 45 and Boost, the left gain 10878 turns 32752 into 5436, and (5436 +
    // 32768) >> 8 = 149. On the low side -32752 becomes -5437, which gives 106. In 16 bits the
    // gain is not applied, so both channels share the same levels.
    struct Case {
        const char* name;
        int32_t format;
        int32_t mono;
        int32_t direction;
        int32_t boost;
        ChannelClipLevels left, right; // right: for two channels only
    };
    // clang-format off
    const Case cases[] = {
        {"16-bit, Boost", 1, 1, 0, 1, {-32752, 32752}, {}},
        {"16-bit stereo, Boost", 1, 0, 45, 1, {-32752, 32752}, {-32752, 32752}},
        {"16-bit, no Boost: the format's ends", 1, 1, 0, 0, {-32768, 32767}, {}},
        {"8-bit, Boost", 0, 1, 0, 1, {0, 255}, {}},
        {"8-bit stereo, Boost: each channel's gain", 0, 0, 45, 1, {106, 149}, {64, 191}},
        {"8-bit stereo aimed fully right, Boost", 0, 0, 90, 1, {0, 255}, {64, 191}},
        {"8-bit stereo, no Boost", 0, 0, 0, 0, {0, 255}, {0, 255}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        soundParameters.sampleFormat = c.format;
        soundParameters.mono = c.mono;
        soundParameters.stereoDirection = c.direction;
        soundParameters.boostOn = c.boost;
        const ImageClipLevels levels = imageClipLevels(soundParameters);
        const ChannelClipLevels* expected[] = {&c.left, &c.right};
        // Without Boost the level must still pass full scale after the 8-bit stereo gain, which
        // about halves it. 1 << 20 becomes 1048576 * 32767 >> 16 = 524272, far above 32767, so it
        // lands on the format's end. A level of 32767 would reach only 191.
        const int32_t clip = c.boost ? 32752 : 1 << 20;
        const auto high = buildWaveImage(SampleBuffer(200, clip), soundParameters);
        const auto low = buildWaveImage(SampleBuffer(200, -clip), soundParameters);
        ASSERT_TRUE(high && low);
        // The right levels of a one-channel case are left empty and must not be compared, so the
        // bound follows mono.
        for (size_t channel = 0; channel < (c.mono ? 1u : 2u); ++channel) {
            EXPECT_EQ(levels.channels[channel].low, expected[channel]->low) << "channel " << channel;
            EXPECT_EQ(levels.channels[channel].high, expected[channel]->high) << "channel " << channel;
            // At direction 90 the left gain is 0, so every 8-bit sample there becomes 128. The
            // levels reported for it are still 0 and 255, which no sample of that channel can
            // reach, so only the levels are checked.
            const bool silentChannel = c.format == 0 && c.direction == 90 && channel == 0;
            if (!silentChannel) {
                // Frame 100 of 200 samples is past the start of both channels: the largest delay
                // in the placement table, 80, is a lag of 40 frames.
                EXPECT_EQ(sampleAt(*high, 100, channel), levels.channels[channel].high);
                EXPECT_EQ(sampleAt(*low, 100, channel), levels.channels[channel].low);
            }
        }
    }
}

// A small ramp 300, 600, ..., so that each frame shows which sample it carries.
SampleBuffer ramp(size_t n)
{
    // Keep n at 109 or below. 300 * 109 = 32700 still fits in 16 bits, while a longer ramp would
    // be clamped in the image, which ChannelDelay's expected values do not model.
    SampleBuffer buffer(n);
    for (size_t i = 0; i < n; ++i)
        buffer[i] = int32_t(300 * (i + 1));
    return buffer;
}

TEST_F(WaveImageTest, ChannelDelay)
{
    // The starts are written out rather than taken from stereoPlacement, so that the image is
    // checked against independent numbers. Only the gains are taken from it.
    struct Case {
        const char* name;
        int32_t format;
        int32_t rateIndex;
        int32_t direction;
        size_t leftStart;  // frame of the left channel's first sample
        size_t rightStart; // frame of the right channel's first sample
        bool leftSilent;   // 8 bits, direction 90: the left gain is 0
    };
    // clang-format off
    const Case cases[] = {
        {"8-bit, 90 at 44100", 0, 2, 90, 39, 0, true},
        {"16-bit, 90 at 44100", 1, 2, 90, 39, 0, false},
        {"16-bit, -45 at 22050", 1, 1, -45, 0, 10, false},
        {"8-bit, -45 at 22050", 0, 1, -45, 0, 10, false},
    };
    // clang-format on
    // Also sounds shorter than the delay, and one of no samples (a document's duration of 0):
    // only a document can make them, and the image still holds the delayed silence.
    for (const size_t n : {size_t(100), size_t(10), size_t(0)}) {
        SCOPED_TRACE("n = " + std::to_string(n));
        const SampleBuffer buffer = ramp(n);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            soundParameters.mono = 0;
            soundParameters.sampleFormat = c.format;
            soundParameters.sampleRateIndex = c.rateIndex;
            soundParameters.stereoDirection = c.direction;
            const StereoPlacement placement = stereoPlacement(c.direction, sampleRate(soundParameters));
            const auto image = buildWaveImage(buffer, soundParameters);
            ASSERT_TRUE(image);

            // One of the two starts is 0 in each case, so the larger one is the lag.
            const size_t delayFrames = std::max(c.leftStart, c.rightStart);
            // The lag counts twice: 100 samples with a lag of 39 make 178 frames. The late channel
            // ends at frame 139, and 39 frames of silence follow in both channels. With no samples
            // at all, 78 silent frames remain.
            const size_t frames = n + 2 * delayFrames;
            ASSERT_EQ(image->bytes.size(), 44 + frames * le16(*image, 32));

            const int32_t silence = c.format == 0 ? 128 : 0;
            // For 30000 at gain 10878, the product shifted down is 4979, and (4979 + 32768) >> 8 =
            // 147. The 16-bit branch ignores the gain, so a left gain of 0 does not silence that
            // channel there.
            const auto encoded = [&](size_t i, int32_t gain) {
                return c.format == 1 ? buffer[i] : int32_t(((int64_t(buffer[i]) * gain >> 16) + 32768) >> 8);
            };
            for (size_t frame = 0; frame < frames; ++frame) {
                SCOPED_TRACE(frame);
                // Each channel plays in a half-open range of n frames. With n = 10 and a left
                // start of 39, the right plays frames 0 to 9, the left 39 to 48, and both are
                // silent in between. With n = 0 neither range holds a frame.
                const bool leftHere = frame >= c.leftStart && frame < c.leftStart + n;
                const bool rightHere = frame >= c.rightStart && frame < c.rightStart + n;
                EXPECT_EQ(sampleAt(*image, frame, 0), leftHere && !c.leftSilent
                                                          ? encoded(frame - c.leftStart, placement.leftGain)
                                                          : silence);
                EXPECT_EQ(sampleAt(*image, frame, 1),
                          rightHere ? encoded(frame - c.rightStart, placement.rightGain) : silence);
            }
        }
    }
}

} // namespace
} // namespace kalvitone::testing
