// The export encoders: FLAC gives back exactly the image's samples, Ogg Vorbis keeps the layout
// and the sound, both formats encode the same image to the same bytes, and images that are no
// PCM wave are refused. The encoded bytes are decoded by libsndfile reading from memory.

#include "platform/AudioEncoder.h"
#include "output/OggPages.h"
#include "tests/support/TestWaves.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace kalvitone::platform {
namespace {

using testing::WaveFormat;
using testing::waveImage;

// The samples of an encoded file, decoded on the 16-bit scale (8-bit FLAC decodes as s * 256),
// or on the 32-bit one for `wide`; and its tags.
struct Decoded {
    // Stays false when the file cannot be opened, and becomes true only after a read to the end
    // without error.
    bool ok = false;
    SF_INFO info {};
    // Only one of the two sample vectors is filled, chosen by `wide`; samples of all channels are
    // interleaved in it.
    std::vector<short> samples;
    std::vector<int> wideSamples;
    std::string title;
    std::string software;
};

struct Reader {
    // Not owned: the vector has to outlive the decoding.
    const std::vector<uint8_t>* bytes;
    sf_count_t position = 0;
};

Decoded decode(const std::vector<uint8_t>& bytes, bool wide = false)
{
    // The callbacks are plain C function pointers, so these lambdas can capture nothing. What they
    // share, the bytes and the position, reaches them through the user pointer, which is the
    // Reader given to sf_open_virtual.
    SF_VIRTUAL_IO io {};
    io.get_filelen = [](void* r) { return sf_count_t(static_cast<Reader*>(r)->bytes->size()); };
    io.seek = [](sf_count_t offset, int whence, void* user) {
        Reader& r = *static_cast<Reader*>(user);
        // The offset is relative to the start, the current position or the end, and the new
        // position is returned without being limited to the file's length.
        const sf_count_t base = whence == SEEK_SET   ? 0
                                : whence == SEEK_CUR ? r.position
                                                     : sf_count_t(r.bytes->size());
        r.position = base + offset;
        return r.position;
    };
    io.read = [](void* out, sf_count_t count, void* user) {
        Reader& r = *static_cast<Reader*>(user);
        // A seek may have gone past the end. The maximum with 0 turns a negative remainder into an
        // empty read; otherwise it would become a huge size in memcpy.
        const sf_count_t left = std::max<sf_count_t>(0, sf_count_t(r.bytes->size()) - r.position);
        const sf_count_t n = std::min(count, left);
        std::memcpy(out, r.bytes->data() + r.position, size_t(n));
        r.position += n;
        return n;
    };
    // Accepts no bytes, since the file is opened for reading only.
    io.write = [](const void*, sf_count_t, void*) { return sf_count_t(0); };
    io.tell = [](void* r) { return static_cast<Reader*>(r)->position; };

    // Must live until sf_close, because libsndfile keeps its address for all the callbacks.
    Reader reader {&bytes};
    Decoded decoded;
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &decoded.info, &reader);
    if (file == nullptr)
        return decoded;
    // Read to the end rather than for info.frames: FLAC counts an empty stream's length as
    // unknown.
    for (const auto& [tag, into] :
         {std::pair {SF_STR_TITLE, &decoded.title}, std::pair {SF_STR_SOFTWARE, &decoded.software}})
        if (const char* text = sf_get_string(file, tag))
            *into = text;
    // The read calls count single samples, not frames, and want a whole number of frames; 4096
    // divides evenly for mono and stereo.
    std::array<short, 4096> block;
    std::array<int, 4096> wideBlock;
    sf_count_t got = 0;
    // Exactly one of the two loops runs, as `wide` blocks the other. Reading wide keeps the low 8
    // bits of 24-bit samples, which shorts would lose.
    while (wide && (got = sf_read_int(file, wideBlock.data(), sf_count_t(wideBlock.size()))) > 0)
        decoded.wideSamples.insert(decoded.wideSamples.end(), wideBlock.begin(), wideBlock.begin() + got);
    while (!wide && (got = sf_read_short(file, block.data(), sf_count_t(block.size()))) > 0)
        decoded.samples.insert(decoded.samples.end(), block.begin(), block.begin() + got);
    // A read of 0 may mean the end or a failure; the error state tells them apart and has to be
    // fetched before the file is closed.
    decoded.ok = sf_error(file) == SF_ERR_NO_ERROR;
    sf_close(file);
    return decoded;
}

// `frames` frames of pseudo-random samples that begin with the format's two extremes, so that
// the whole range and every bit pattern of a sample is exercised.
std::vector<uint8_t> noiseSamples(const WaveFormat& f, size_t frames)
{
    std::vector<uint8_t> out(frames * f.frameBytes());
    // A fixed seed gives the same samples in every run, so a failure can be repeated.
    uint32_t state = 12345;
    for (uint8_t& b : out) {
        state = state * 1103515245u + 12345u;
        // Takes bits 16 to 23, because the lowest bits of a generator of this kind repeat after
        // very few steps.
        b = uint8_t(state >> 16);
    }
    // Low byte first, the 16-bit pairs are -32768 and 32767. 8-bit wave samples are unsigned, so
    // their extremes are 0 and 255.
    const std::vector<uint8_t> extremes =
        f.bits == 8 ? std::vector<uint8_t> {0x00, 0xFF} : std::vector<uint8_t> {0x00, 0x80, 0xFF, 0x7F};
    // Overwrites the first two samples, so the output needs room for at least two: 2 bytes at 8
    // bits, 4 at 16.
    std::copy(extremes.begin(), extremes.end(), out.begin());
    return out;
}

// The image's samples on the 16-bit scale, as the decoder gives them.
std::vector<short> samplesOf(const WaveFormat& f, const std::vector<uint8_t>& bytes)
{
    std::vector<short> out;
    // Handles 8 and 16 bits only. Unsigned 8-bit samples have their zero at 128, so 0 becomes
    // -32768 and 255 becomes 127 * 256 = 32512.
    for (size_t i = 0; i < bytes.size(); i += f.bits / 8)
        out.push_back(f.bits == 8 ? short((bytes[i] - 128) * 256) : short(bytes[i] | bytes[i + 1] << 8));
    return out;
}

struct Layout {
    const char* name;
    WaveFormat format;
};

// Every layout the engine makes. 5000 frames: more than one block of the encoder's conversion.
// clang-format off
const Layout layouts[] = {
    {"8-bit mono 11025", {11025, 1, 8}},
    {"8-bit stereo 22050", {22050, 2, 8}},
    {"8-bit mono 44100", {44100, 1, 8}},
    {"16-bit mono 11025", {11025, 1, 16}},
    {"16-bit stereo 22050", {22050, 2, 16}},
    {"16-bit stereo 44100", {44100, 2, 16}},
};
// clang-format on
constexpr size_t Frames = 5000;

// 8-bit images are widened to 16-bit FLAC (some players load 8-bit FLAC as empty).
TEST(AudioEncoder, FlacDecodesToExactlyTheImagesSamplesAtSixteenBits)
{
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.name);
        const std::vector<uint8_t> samples = noiseSamples(l.format, Frames);
        const std::vector<uint8_t> image = waveImage(l.format, samples);
        const EncodeResult flac = encodeAudio(image.data(), image.size(), AudioFormat::Flac);
        ASSERT_TRUE(flac.ok) << flac.problem;
        const Decoded d = decode(flac.bytes);
        ASSERT_TRUE(d.ok);
        // The 16-bit subtype is expected for the 8-bit layouts too, and samplesOf scales their
        // samples to match.
        EXPECT_EQ(d.info.format, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
        EXPECT_EQ(d.info.samplerate, int(l.format.rate));
        EXPECT_EQ(d.info.channels, l.format.channels);
        EXPECT_EQ(d.info.frames, sf_count_t(Frames));
        EXPECT_EQ(d.samples, samplesOf(l.format, samples));
    }
}

TEST(AudioEncoder, A24BitImageBecomes24BitFlacExactlyAndBothFormatsCarryTheirTags)
{
    const WaveFormat f {48000, 2, 24};
    std::vector<uint8_t> samples;
    std::vector<int> expected;
    uint32_t state = 12345;
    for (size_t i = 0; i < 2 * Frames; ++i) {
        state = state * 214013 + 2531011;
        // The first two samples are the most negative and the most positive 24-bit values; the
        // others take the upper 24 bits of the generator's state.
        const uint32_t value = i == 0 ? 0x800000 : i == 1 ? 0x7FFFFF : (state >> 8) & 0xFFFFFF;
        samples.insert(samples.end(), {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16)});
        // Moving the value up 8 bits puts its sign bit at the top of the int: 0x800000 becomes
        // -2147483648 and 0x7FFFFF becomes 2147483392.
        expected.push_back(int(value << 8)); // read back on the 32-bit scale
    }
    const std::vector<uint8_t> image = waveImage(f, samples);
    const EncodeResult flac = encodeAudio(image.data(), image.size(), AudioFormat::Flac, "boom");
    ASSERT_TRUE(flac.ok) << flac.problem;
    const Decoded d = decode(flac.bytes, true);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.info.format, SF_FORMAT_FLAC | SF_FORMAT_PCM_24);
    EXPECT_EQ(d.info.samplerate, 48000);
    EXPECT_EQ(d.wideSamples, expected);
    EXPECT_EQ(d.title, "boom");
    // With a start position of 0, rfind tests only the beginning of the text, so this means
    // "starts with" and leaves the rest of the tag free to change.
    EXPECT_EQ(d.software.rfind("Kalvitone ", 0), 0u) << d.software;

    // For Ogg Vorbis only the tags are compared, since a lossy format does not give back the exact
    // samples.
    const EncodeResult ogg = encodeAudio(image.data(), image.size(), AudioFormat::OggVorbis, "boom");
    ASSERT_TRUE(ogg.ok) << ogg.problem;
    const Decoded o = decode(ogg.bytes);
    ASSERT_TRUE(o.ok);
    EXPECT_EQ(o.title, "boom");
    EXPECT_EQ(o.software.rfind("Kalvitone ", 0), 0u) << o.software;
}

// The ratio of a sine's power to the power of what the encoder changed, in decibels.
double signalToNoise(const std::vector<short>& original, const std::vector<short>& decoded)
{
    double signal = 0, noise = 0;
    // Runs over the original's length, so the decoded samples must be at least as many; the caller
    // asserts their number first.
    for (size_t i = 0; i < original.size(); ++i) {
        signal += double(original[i]) * original[i];
        noise += (double(decoded[i]) - original[i]) * (double(decoded[i]) - original[i]);
    }
    // The floor of 1 avoids a division by zero when nothing was changed. At 30 dB the noise has a
    // thousandth of the signal's power.
    return 10 * std::log10(signal / std::max(noise, 1.0));
}

TEST(AudioEncoder, OggVorbisKeepsTheLayoutAndTheSound)
{
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.name);
        // A 440 Hz tone at half scale, the same in both channels.
        std::vector<uint8_t> samples;
        for (size_t i = 0; i < Frames; ++i) {
            const double v = 0.5 * std::sin(2 * std::numbers::pi * 440 * double(i) / l.format.rate);
            for (int c = 0; c < l.format.channels; ++c) {
                // 8-bit samples swing around 128, from about 64 to 192 at half scale; 16-bit ones
                // swing around 0.
                if (l.format.bits == 8)
                    samples.push_back(uint8_t(128 + std::lround(v * 127)));
                else {
                    // Passing through int16_t and then uint16_t keeps the two's complement bits,
                    // so -1 becomes 0xFFFF and splits into two bytes without sign trouble.
                    const auto s = uint16_t(int16_t(std::lround(v * 32767)));
                    samples.push_back(uint8_t(s));
                    samples.push_back(uint8_t(s >> 8));
                }
            }
        }
        const std::vector<uint8_t> image = waveImage(l.format, samples);
        const EncodeResult ogg = encodeAudio(image.data(), image.size(), AudioFormat::OggVorbis);
        ASSERT_TRUE(ogg.ok) << ogg.problem;
        const Decoded d = decode(ogg.bytes);
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.info.format, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
        EXPECT_EQ(d.info.samplerate, int(l.format.rate));
        EXPECT_EQ(d.info.channels, l.format.channels);
        // Vorbis codes in blocks, but the position stored in the last page trims the padding, so
        // the frame count must be exact even though the samples are not.
        EXPECT_EQ(d.info.frames, sf_count_t(Frames));
        // An assertion, not an expectation: signalToNoise indexes both vectors up to the
        // original's size.
        ASSERT_EQ(d.samples.size(), Frames * l.format.channels);
        EXPECT_GT(signalToNoise(samplesOf(l.format, samples), d.samples), 30.0);
    }
}

TEST(AudioEncoder, TheSameImageEncodesToTheSameBytes)
{
    const WaveFormat f {22050, 2, 16};
    const std::vector<uint8_t> image = waveImage(f, noiseSamples(f, Frames));
    for (AudioFormat format : {AudioFormat::Flac, AudioFormat::OggVorbis}) {
        SCOPED_TRACE(audioFormatExtension(format));
        const EncodeResult first = encodeAudio(image.data(), image.size(), format);
        const EncodeResult second = encodeAudio(image.data(), image.size(), format);
        ASSERT_TRUE(first.ok && second.ok);
        // Ogg pages carry a stream serial number, so a random one, or a time of day in a tag,
        // would make two runs differ here.
        EXPECT_EQ(first.bytes, second.bytes);
    }
}

TEST(AudioEncoder, TheOggSerialNumberIsSetOnWholePagesOnly)
{
    const WaveFormat f {11025, 1, 8};
    const std::vector<uint8_t> image = waveImage(f, noiseSamples(f, Frames));
    std::vector<uint8_t> ogg = encodeAudio(image.data(), image.size(), AudioFormat::OggVorbis).bytes;
    ASSERT_TRUE(setOggSerialNumber(ogg, 0x01020304));
    // The serial number lies at bytes 14 to 17 of a page header, low byte first, so 0x01020304 is
    // stored as 4, 3, 2, 1.
    EXPECT_EQ(std::vector<uint8_t>(ogg.begin() + 14, ogg.begin() + 18), (std::vector<uint8_t> {4, 3, 2, 1}));
    EXPECT_TRUE(decode(ogg).ok); // every page's CRC renewed, or the decoder would drop it

    struct Case {
        const char* name;
        // The fixed part of a page header is 27 bytes, so 20 ends inside it. The first Vorbis page
        // is 27 + 1 + 30 = 58 bytes long, so 40 ends in its body. One byte off the end is noticed
        // only if the last page's length is checked as well.
        std::vector<uint8_t> bytes;
    };
    // clang-format off
    const Case cases[] = {
        {"cut in the first page header", std::vector<uint8_t>(ogg.begin(), ogg.begin() + 20)},
        {"cut in the first page body", std::vector<uint8_t>(ogg.begin(), ogg.begin() + 40)},
        {"cut in the last page", std::vector<uint8_t>(ogg.begin(), ogg.end() - 1)},
        {"no page magic", std::vector<uint8_t>(30, 'x')},
    };
    // clang-format on
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        // setOggSerialNumber edits the vector it is given, which is why the loop takes each case
        // by value.
        EXPECT_FALSE(setOggSerialNumber(c.bytes, 7));
    }
}

TEST(AudioEncoder, AnImageWithoutFramesGivesAFileWithoutSamples)
{
    const WaveFormat f {44100, 2, 16};
    const std::vector<uint8_t> image = waveImage(f, {});
    for (AudioFormat format : {AudioFormat::Flac, AudioFormat::OggVorbis}) {
        SCOPED_TRACE(audioFormatExtension(format));
        const EncodeResult result = encodeAudio(image.data(), image.size(), format);
        ASSERT_TRUE(result.ok) << result.problem;
        const Decoded d = decode(result.bytes);
        EXPECT_TRUE(d.ok);
        EXPECT_EQ(d.info.channels, 2);
        // Checks the samples actually read instead of info.frames, which is not dependable for an
        // empty FLAC stream.
        EXPECT_TRUE(d.samples.empty());
    }
}

TEST(AudioEncoder, WaveIsTheImageUnchangedAndANonWaveIsRefused)
{
    const WaveFormat f {11025, 1, 8};
    const std::vector<uint8_t> image = waveImage(f, noiseSamples(f, 10));
    const EncodeResult wave = encodeAudio(image.data(), image.size(), AudioFormat::Wave);
    ASSERT_TRUE(wave.ok);
    // The wave format passes the whole image through, header included, so the bytes must be equal.
    EXPECT_EQ(wave.bytes, image);

    std::vector<uint8_t> notPcm = image;
    // Byte 20 is the first of the fmt chunk's body, after 12 bytes of RIFF header and 8 of chunk
    // header.
    notPcm[20] = 3; // format tag 3: floating point
    for (AudioFormat format : {AudioFormat::Wave, AudioFormat::Flac, AudioFormat::OggVorbis}) {
        SCOPED_TRACE(audioFormatExtension(format));
        // The second image stops at 30 bytes, inside the fmt chunk. Both are refused for the wave
        // format too, so the image is checked even when there is nothing to encode.
        for (const std::vector<uint8_t>& bad :
             {notPcm, std::vector<uint8_t>(image.begin(), image.begin() + 30)}) {
            const EncodeResult result = encodeAudio(bad.data(), bad.size(), format);
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(result.problem, "not a PCM wave image");
        }
    }
}

TEST(AudioEncoder, FormatsAreFoundByNameAndByFileExtension)
{
    struct Case {
        const char* path;
        std::optional<AudioFormat> format;
    };
    // clang-format off
    const Case cases[] = {
        {"boom.wav", AudioFormat::Wave},
        {"boom.flac", AudioFormat::Flac},
        {"out/boom.ogg", AudioFormat::OggVorbis},
        {"BOOM.FLAC", AudioFormat::Flac},
        {"boom.tar.ogg", AudioFormat::OggVorbis},
        {"boom", std::nullopt},
        {"boom.mp3", std::nullopt},
        {"boom.", std::nullopt},
        {"sounds.flac/boom", std::nullopt}, // a dot in a folder's name is no extension
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Only the text after the last dot of the file name counts, in either case of letters, so
        // boom.tar.ogg is Ogg Vorbis.
        EXPECT_EQ(audioFormatOfPath(c.path), c.format);
    }
    for (AudioFormat format : {AudioFormat::Wave, AudioFormat::Flac, AudioFormat::OggVorbis})
        EXPECT_EQ(audioFormatNamed(audioFormatExtension(format)), format);
    // Unlike a path's extension, a format name must match in case: "FLAC" is refused here although
    // BOOM.FLAC is accepted above.
    EXPECT_EQ(audioFormatNamed("FLAC"), std::nullopt);
    // The codec's name is not accepted in place of the extension.
    EXPECT_EQ(audioFormatNamed("vorbis"), std::nullopt);
}

} // namespace
} // namespace kalvitone::platform
