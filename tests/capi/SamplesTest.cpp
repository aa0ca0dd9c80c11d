// Rendering into the caller's buffer: kvt_render_format gives the shape before the render, and
// the 16-bit and float samples are the samples of kvt_render's Wave image in every format.

#include "kalvitone/kalvitone.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace kalvitone::testing {
namespace {

// The parts of a Wave image that the tests compare: three header fields and the sample bytes
// behind the header.
struct Wave {
    int32_t channels = 0, rate = 0, bits = 0;
    std::vector<uint8_t> data;
};

// Reads a little-endian number of up to 4 bytes, starting at its highest byte: the bytes 22 56
// (hex) give 0x56, then 0x5622, which is 22050.
uint32_t le(const std::vector<uint8_t>& bytes, size_t at, int size)
{
    uint32_t v = 0;
    for (int k = size - 1; k >= 0; --k)
        v = v << 8 | bytes[at + size_t(k)];
    return v;
}

// Reads the fields at the fixed offsets of a plain 44-byte PCM header: channels at 22, rate at 24,
// bits at 34, samples from 44. An extra chunk before the samples would shift them and break each
// comparison made from here.
Wave waveOf(const kvt_sound* sound)
{
    void* image = nullptr;
    size_t size = 0;
    EXPECT_EQ(kvt_render(sound, &image, &size), 0) << kvt_last_error();
    std::vector<uint8_t> bytes(static_cast<uint8_t*>(image), static_cast<uint8_t*>(image) + size);
    // The image belongs to the caller and goes back through kvt_free, once its bytes are copied.
    kvt_free(image);
    Wave wave;
    wave.channels = int32_t(le(bytes, 22, 2));
    wave.rate = int32_t(le(bytes, 24, 4));
    wave.bits = int32_t(le(bytes, 34, 2));
    wave.data.assign(bytes.begin() + 44, bytes.end());
    return wave;
}

TEST(LibrarySamples, EqualTheWaveImagesSamplesInEveryFormat)
{
    // Settings are laid over a new sound, so the empty list is the default format. For the index
    // beyond 2 no rate is stated: the test only demands that kvt_render_format, the image and both
    // sample calls agree.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int64_t>> settings;
    };
    const Case cases[] = {
        {"8-bit mono 22050", {}},
        {"16-bit mono 11025", {{"sampleFormat", 1}, {"sampleRateIndex", 0}}},
        {"8-bit stereo 44100, placed left", {{"mono", 0}, {"sampleRateIndex", 2}, {"stereoDirection", -60}}},
        {"16-bit stereo 22050, placed right", {{"mono", 0}, {"sampleFormat", 1}, {"stereoDirection", 45}}},
        {"16-bit stereo 44100 at full level with noise",
         {{"mono", 0}, {"sampleFormat", 1}, {"sampleRateIndex", 2}, {"volume", 32512}, {"noiseOn", 1}}},
        {"8-bit at full level, distorted", {{"volume", 32512}, {"distortionOn", 1}}},
        {"a document's sampleRateIndex beyond 2", {{"sampleRateIndex", 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kvt_sound* sound = kvt_sound_new();
        for (const auto& [name, value] : c.settings)
            ASSERT_EQ(kvt_sound_set(sound, name, value), 0) << name << ": " << kvt_last_error();
        const Wave wave = waveOf(sound);

        uint64_t frames = 0;
        int32_t rate = 0, channels = 0;
        // Asked before rendering, because the frame count sizes the buffers below.
        ASSERT_EQ(kvt_render_format(sound, &frames, &rate, &channels), 0);
        EXPECT_EQ(rate, wave.rate);
        EXPECT_EQ(channels, wave.channels);
        const size_t bytesPerSample = size_t(wave.bits / 8);
        // The data must be exactly this long, with nothing after the last sample: the default
        // sound's 16537 one-byte samples stay an odd number of bytes.
        ASSERT_EQ(frames * size_t(channels) * bytesPerSample, wave.data.size());

        // A frame holds one sample per channel, so stereo needs twice as many elements, while the
        // render calls are still given the number of frames.
        std::vector<int16_t> words(frames * size_t(channels));
        std::vector<float> floats(words.size());
        ASSERT_EQ(kvt_render_int16(sound, words.data(), frames), 0) << kvt_last_error();
        ASSERT_EQ(kvt_render_float(sound, floats.data(), frames), 0) << kvt_last_error();
        // Counting gives one failure per format instead of one for each wrong sample.
        size_t mismatches = 0;
        for (size_t k = 0; k < words.size(); ++k) {
            // 8-bit samples are unsigned around 128, 16-bit ones signed little-endian.
            const int32_t sample =
                bytesPerSample == 1 ? (int32_t(wave.data[k]) - 128) * 256 : int16_t(le(wave.data, 2 * k, 2));
            // Floats can be compared exactly: a 16-bit integer divided by 32768, a power of two,
            // has no rounding in a float. An 8-bit 0 becomes -32768 and -1.0; 255 becomes 32512
            // and 0.9921875.
            if (words[k] != sample || floats[k] != float(sample) / 32768.0f)
                ++mismatches;
        }
        EXPECT_EQ(mismatches, 0u);
        kvt_sound_free(sound);
    }
}

// The ends of the scales: the loudest 8-bit and 16-bit samples map onto -1 .. 1 without passing 1.
TEST(LibrarySamples, FullScaleStaysWithinMinusOneToOne)
{
    for (int64_t format : {0, 1}) {
        SCOPED_TRACE(format);
        kvt_sound* sound = kvt_sound_new();
        for (const auto& [name, value] : std::vector<std::pair<const char*, int64_t>> {
                 {"sampleFormat", format}, {"volume", 32512}, {"distortionOn", 1}, {"boostOn", 1}})
            ASSERT_EQ(kvt_sound_set(sound, name, value), 0) << name;
        uint64_t frames = 0;
        // Rate and channels may be null when only the frame count is wanted. The sound stays mono,
        // so frames is also the number of samples.
        ASSERT_EQ(kvt_render_format(sound, &frames, nullptr, nullptr), 0);
        std::vector<float> floats(frames);
        ASSERT_EQ(kvt_render_float(sound, floats.data(), frames), 0);
        float lowest = 0, highest = 0;
        for (float f : floats)
            lowest = std::min(lowest, f), highest = std::max(highest, f);
        EXPECT_GE(lowest, -1.0f);
        // Strictly below 1, while -1 itself is allowed: the 16-bit range is lopsided, with -32768
        // / 32768 = -1 but 32767 / 32768 just under 1.
        EXPECT_LT(highest, 1.0f);
        EXPECT_LT(lowest, -0.9f) << "the sound does not reach full scale: the test proves nothing";
        kvt_sound_free(sound);
    }
}

TEST(LibrarySamples, ShortBuffersAndNullsAreRefusedAndNothingIsWritten)
{
    kvt_sound* sound = kvt_sound_new();
    uint64_t frames = 0;
    ASSERT_EQ(kvt_render_format(sound, &frames, nullptr, nullptr), 0);
    // The exact product is 16537.5; the half frame is dropped.
    EXPECT_EQ(frames, 16537u); // 22050 * 750 / 1000, one channel

    // Filled with 7 so that a partial write would show. The vector really has room for all the
    // frames; only the count passed is one short.
    std::vector<int16_t> words(frames, 7);
    EXPECT_EQ(kvt_render_int16(sound, words.data(), frames - 1), -1);
    EXPECT_EQ(kvt_last_error_code(), KVT_ERROR_BUFFER_TOO_SMALL);
    // The message has to name the number of frames needed, not just say that the buffer is too
    // small.
    EXPECT_NE(std::string(kvt_last_error()).find("16537"), std::string::npos) << kvt_last_error();
    EXPECT_EQ(words, std::vector<int16_t>(frames, 7));

    // The frame count is right here, which leaves the null pointer as the only reason to refuse.
    EXPECT_EQ(kvt_render_float(sound, nullptr, frames), -1);
    EXPECT_EQ(kvt_last_error_code(), KVT_ERROR_NULL_ARGUMENT);
    EXPECT_EQ(kvt_render_int16(nullptr, words.data(), frames), -1);
    EXPECT_EQ(kvt_last_error_code(), KVT_ERROR_NULL_ARGUMENT);
    EXPECT_EQ(kvt_render_format(nullptr, &frames, nullptr, nullptr), -1);
    EXPECT_EQ(kvt_last_error_code(), KVT_ERROR_NULL_ARGUMENT);

    kvt_sound_free(sound);
}

} // namespace
} // namespace kalvitone::testing
