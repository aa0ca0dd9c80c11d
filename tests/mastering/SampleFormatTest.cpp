// The sample formats of a written sound: the rounding rule, lossless widening, and the Wave
// files of each format, down to the header bytes of the float layout.

#include "mastering/SampleFormat.h"
#include "engine/RenderPipeline.h"
#include "mastering/Signal.h"
#include "mastering/WaveFile.h"
#include "model/ByteOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

namespace kalvitone::mastering {
namespace {

// Takes the samples by value and moves them in, so a caller can pass a list or keep its own copy.
// With one channel, each sample is also one frame.
Signal monoSignal(std::vector<double> samples, int32_t rate = 44100)
{
    Signal signal;
    signal.rate = rate;
    signal.channels = 1;
    signal.samples = std::move(samples);
    return signal;
}

// The table gives the rule as input and exact result. Sixteen bits reach from -32768 to 32767
// steps, so 1.0 rounds to step 32768, is cut to 32767 and is counted, while -1.0 is step -32768
// and fits. Float has no such steps: it keeps 1.5 and only loses what single precision cannot
// hold.
TEST(SampleFormat, RoundsToTheNearestStepWithHalvesAwayFromZeroAndLimitsAtFullScale)
{
    struct Case {
        const char* name;
        SampleFormat format;
        double x;
        double rounded;
        // The number of samples that had to be cut back into the range, which roundToFormat
        // returns; rounding inside the range does not count.
        size_t limited;
    };
    // A step is one over two to the power of bits minus one. As powers of two, the steps and their
    // small multiples are exact in a double, so the results can be compared with EXPECT_EQ instead
    // of a tolerance.
    const double s16 = 1.0 / 32768, s8 = 1.0 / 128, s24 = 1.0 / 8388608;
    // clang-format off
    const Case cases[] = {
        {"16: a step stays",              SampleFormat::Signed16,  3 * s16,          3 * s16,     0},
        {"16: below half a step, down",   SampleFormat::Signed16,  2.49 * s16,       2 * s16,     0},
        {"16: half up, away from zero",   SampleFormat::Signed16,  2.5 * s16,        3 * s16,     0},
        {"16: half down, away from zero", SampleFormat::Signed16,  -2.5 * s16,       -3 * s16,    0},
        {"16: 1.0 is one step too far",   SampleFormat::Signed16,  1.0,              1 - s16,     1},
        {"16: -1.0 fits",                 SampleFormat::Signed16,  -1.0,             -1.0,        0},
        {"16: far beyond, limited",       SampleFormat::Signed16,  -3.0,             -1.0,        1},
        {"8: half a step, away",          SampleFormat::Unsigned8, 0.5 * s8,         s8,          0},
        {"8: top",                        SampleFormat::Unsigned8, 1.2,              1 - s8,      1},
        {"24: a 16-bit step is exact",    SampleFormat::Signed24,  s16,              s16,         0},
        {"24: its own half step",         SampleFormat::Signed24,  1.5 * s24,        2 * s24,     0},
        {"float keeps beyond full scale", SampleFormat::Float32,   1.5,              1.5,         0},
        {"float to single precision",     SampleFormat::Float32,   0.1,              double(0.1f), 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Signal signal = monoSignal({c.x});
        // roundToFormat rewrites the signal in place, so this call has to come before the sample
        // is looked at.
        EXPECT_EQ(roundToFormat(signal, c.format), c.limited);
        EXPECT_EQ(signal.samples[0], c.rounded);
    }
}

// The rounding is worked out without the library's round: around every kind of half step (one
// ulp below, at and above it, near zero and at both ends of the range) it must agree with it.
TEST(SampleFormat, RoundingAgreesWithRoundingHalvesAwayFromZeroAroundEveryHalfStep)
{
    for (const SampleFormat format :
         {SampleFormat::Unsigned8, SampleFormat::Signed16, SampleFormat::Signed24}) {
        // Steps from zero to full scale: 128, 32768 or 8388608. Float32 is left out of the loop
        // because it has no fixed step.
        const double scale = std::ldexp(1.0, bitsPerSample(format) - 1);
        std::vector<double> xs;
        // The last three values probe the ends. At 16 bits, 32766.5 rounds to 32767 and still
        // fits; 32767.5 rounds to 32768, which is too far above zero but fits below it; 32768.5 is
        // beyond both ends.
        for (const double steps : {0.0, 0.5, 1.5, 2.5, 1000.5, scale - 1.5, scale - 0.5, scale + 0.5}) {
            for (const double sign : {1.0, -1.0}) {
                const double x = sign * steps / scale;
                // All values lie well inside -2 to 2, so the neighbours really are one ulp to
                // either side. The one below half a step matters: adding 0.5 to it gives exactly
                // 1.0 in a double, so rounding by floor(x + 0.5) would go up where 0 is right.
                xs.insert(xs.end(), {std::nextafter(x, -2.0), x, std::nextafter(x, 2.0)});
            }
        }
        Signal signal = monoSignal(xs);
        size_t expectedLimited = 0;
        std::vector<double> expected;
        for (const double x : xs) {
            const double step = std::round(x * scale);
            const double clamped = std::clamp(step, -scale, scale - 1);
            // Adds one when the clamp moved the step, the same count that roundToFormat returns.
            expectedLimited += clamped != step;
            expected.push_back(clamped / scale);
        }
        SCOPED_TRACE(bitsPerSample(format));
        EXPECT_EQ(roundToFormat(signal, format), expectedLimited);
        // Exact comparison works since dividing a whole step by a power of two loses nothing. A
        // tiny negative input gives -0.0 here, which compares equal to 0.0.
        EXPECT_EQ(signal.samples, expected);
    }
}

TEST(SampleFormat, PackedSamplesAreLittleEndianWithUnsignedEightBits)
{
    // Traced through the formats, 0.5 is 64 + 128 = 0xC0 in 8 bits, 0x4000 in 16 and 0x400000 in
    // 24. The last sample is -1 in 16 bits and -256, or 0xFFFF00, in 24, but far less than half an
    // 8-bit step, so there it becomes the middle value 0x80.
    const Signal signal = monoSignal({-1.0, 0.5, -1.0 / 32768});
    EXPECT_EQ(packSamples(signal, SampleFormat::Unsigned8), (std::vector<uint8_t> {0x00, 0xC0, 0x80}));
    EXPECT_EQ(packSamples(signal, SampleFormat::Signed16),
              (std::vector<uint8_t> {0x00, 0x80, 0x00, 0x40, 0xFF, 0xFF}));
    EXPECT_EQ(packSamples(signal, SampleFormat::Signed24),
              (std::vector<uint8_t> {0x00, 0x00, 0x80, 0x00, 0x00, 0x40, 0x00, 0xFF, 0xFF}));
    // The three values are exact in single precision, so the expected bytes are simply their bit
    // patterns, lowest byte first.
    std::vector<uint8_t> floats;
    for (const float f : {-1.0f, 0.5f, -1.0f / 32768})
        putLe32(floats, std::bit_cast<uint32_t>(f));
    EXPECT_EQ(packSamples(signal, SampleFormat::Float32), floats);
}

// Engine images of every layout: read, then written in their own format, they are the same
// bytes; widened to 24 bits or float, every sample is the same value.
TEST(SampleFormat, EngineImagesComeBackByteForByteAndWidenWithoutLoss)
{
    struct Case {
        const char* name;
        int32_t sampleFormat, rateIndex, mono, direction;
    };
    // clang-format off
    const Case cases[] = {
        {"8-bit mono 11025",          0, 0, 1, 0},
        {"8-bit stereo 22050 at 30",  0, 1, 0, 30},
        {"16-bit mono 44100",         1, 2, 1, 0},
        {"16-bit stereo 44100 at -45", 1, 2, 0, -45},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundParameters sound;
        sound.resetToDefaults();
        sound.sampleFormat = c.sampleFormat;
        sound.sampleRateIndex = c.rateIndex;
        sound.mono = c.mono;
        sound.stereoDirection = c.direction;
        sound.durationMs = 333; // an odd frame count at 11025 and 44100
        RenderContext context;
        const WaveImage image = renderFreshImage(sound, context);
        const Signal signal = signalOfImage(image);
        const SampleFormat own = formatOfBits(c.sampleFormat == 0 ? 8 : 16);
        // Compares the whole file, so the rate, the channel count and the header must survive the
        // trip as well as the samples.
        EXPECT_EQ(waveFileOf(signal, own), image.bytes);

        for (const SampleFormat wider : {SampleFormat::Signed24, SampleFormat::Float32}) {
            Signal widened = signal;
            // A multiple of 1/128 or 1/32768 is also a multiple of 1/8388608 and fits the 24-bit
            // significand of a float, so there is nothing to round or limit.
            EXPECT_EQ(roundToFormat(widened, wider), 0u);
            EXPECT_EQ(widened.samples, signal.samples);
        }
    }
}

// A block long enough to be converted in several pieces, the last one partial, and ending in
// a partial frame: every sample is read from its own bytes whatever the number of threads.
TEST(SampleFormat, PcmOfSeveralPiecesIsReadSampleBySampleOnAnyNumberOfThreads)
{
    std::vector<uint8_t> bytes(2 * 150001);
    // Neighbouring bytes differ by 221 or 222 modulo 256, so an 8-bit sample read one byte off
    // shows up as wrong.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 7919 >> 3);
    for (const int bits : {8, 16}) {
        for (const int32_t channels : {1, 2}) {
            const size_t frameBytes = size_t(bits / 8 * channels);
            // Dividing first drops the partial frame. Of the 300002 bytes, 16-bit stereo uses
            // 75000 frames of 4 bytes and leaves 2 over; the other three layouts come out even.
            const size_t count = bytes.size() / frameBytes * size_t(channels);
            for (const int threads : {1, 3}) {
                SCOPED_TRACE(std::to_string(bits) + " bits, " + std::to_string(channels) + " channels, " +
                             std::to_string(threads) + " threads");
                const Signal signal = signalOfPcm(bytes.data(), bytes.size(), bits, channels, 22050, threads);
                ASSERT_EQ(signal.samples.size(), count);
                // Mismatches are counted and checked once, so a shifted piece gives one failure
                // and not many thousands.
                size_t wrong = 0;
                for (size_t i = 0; i < count; ++i) {
                    // Eight-bit samples are unsigned around 128, so 0 is -1.0 and 255 is 127/128.
                    // The 16-bit value goes through int16_t to get its sign: 0x8000 becomes -1.0.
                    const double expected = bits == 8 ? (double(bytes[i]) - 128) / 128
                                                      : double(int16_t(getLe16(&bytes[2 * i]))) / 32768;
                    wrong += signal.samples[i] != expected;
                }
                EXPECT_EQ(wrong, 0u);
            }
        }
    }
}

TEST(WaveFile, FloatAndTwentyFourBitHeadersFollowTheirLayouts)
{
    Signal signal;
    signal.rate = 48000;
    signal.channels = 2;
    signal.samples = {0.25, -0.25, 0.5, -0.5, 0, 0}; // three frames
    const std::vector<uint8_t> file = waveFileOf(signal, SampleFormat::Float32);
    // Six samples of 4 bytes make 24 bytes of data. The size is asserted because the checks below
    // read at fixed offsets.
    ASSERT_EQ(file.size(), FloatWaveHeaderSize + 24);
    const auto text = [&](size_t at) {
        return std::string(file.begin() + long(at), file.begin() + long(at) + 4);
    };
    EXPECT_EQ(text(0), "RIFF");
    // The RIFF size leaves out its own 8-byte start: 58 + 24 - 8 = 74.
    EXPECT_EQ(getLe32(&file[4]), 50u + 24);
    EXPECT_EQ(text(8), "WAVE");
    EXPECT_EQ(text(12), "fmt ");
    // The format chunk is 18 bytes long, not 16, because it ends with the 2-byte size of an
    // extension, 0 at offset 36. That moves the next chunk to offset 38.
    EXPECT_EQ(getLe32(&file[16]), 18u);
    EXPECT_EQ(getLe16(&file[20]), 3); // IEEE float
    EXPECT_EQ(getLe16(&file[22]), 2);
    EXPECT_EQ(getLe32(&file[24]), 48000u);
    EXPECT_EQ(getLe32(&file[28]), 48000u * 8);
    EXPECT_EQ(getLe16(&file[32]), 8);
    EXPECT_EQ(getLe16(&file[34]), 32);
    EXPECT_EQ(getLe16(&file[36]), 0);
    EXPECT_EQ(text(38), "fact");
    EXPECT_EQ(getLe32(&file[42]), 4u);
    // The fact chunk counts frames, not samples: 3 for the 6 stereo values.
    EXPECT_EQ(getLe32(&file[46]), 3u);
    EXPECT_EQ(text(50), "data");
    EXPECT_EQ(getLe32(&file[54]), 24u);
    EXPECT_EQ(std::bit_cast<float>(getLe32(&file[58 + 4])), -0.25f);

    // The 24-bit file has the plain header with no fact chunk, so its data size is at offset 40.
    // Six samples of 3 bytes make 18, and a stereo frame is 6 bytes.
    const std::vector<uint8_t> pcm24 = waveFileOf(signal, SampleFormat::Signed24);
    ASSERT_EQ(pcm24.size(), WaveHeaderSize + 18);
    EXPECT_EQ(getLe32(&pcm24[4]), 36u + 18);
    EXPECT_EQ(getLe16(&pcm24[20]), 1); // PCM
    EXPECT_EQ(getLe32(&pcm24[28]), 48000u * 6);
    EXPECT_EQ(getLe16(&pcm24[32]), 6);
    EXPECT_EQ(getLe16(&pcm24[34]), 24);
    EXPECT_EQ(getLe32(&pcm24[40]), 18u);
}

} // namespace
} // namespace kalvitone::mastering
