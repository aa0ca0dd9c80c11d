// Loop comments in the encoders' files: after LOOPSTART and LOOPLENGTH are added, a FLAC or an
// Ogg Vorbis file still decodes to the very samples it held, its encoder's tags are kept, and a
// reader of the comment list written here finds the loop; a comment header too long for one Ogg
// page moves the later pages on without a gap in their numbers; damaged files are refused as
// they were. libsndfile also reads the Wave file's loop as a forward loop over every frame.

#include "output/LoopPoints.h"
#include "output/OggPages.h"
#include "output/VorbisComments.h"
#include "platform/AudioEncoder.h"
#include "tests/support/TestWaves.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace kalvitone::platform {
namespace {

using testing::WaveFormat;

// Builds a Wave image from a fixed pattern, the same on each run. The index runs over interleaved
// samples, so stereo channels differ. Values go from -100 to 99: i = 0 gives -100, i = 1 gives
// -63, and i = 6 gives 222 % 200 - 100 = -78. Eight-bit samples are unsigned around 128, so they
// span 28 to 227; 16-bit ones span -20000 to 19800.
std::vector<uint8_t> toneImage(const WaveFormat& f, size_t frames)
{
    std::vector<uint8_t> samples;
    for (size_t i = 0; i < frames * f.channels; ++i) {
        const int value = int((i * 37) % 200) - 100;
        if (f.bits == 8)
            samples.push_back(uint8_t(128 + value));
        else
            testing::putLe16(samples, uint16_t(int16_t(value * 200)));
    }
    return testing::waveImage(f, samples);
}

// Lets a unique_ptr own a C file; closing a file made by tmpfile also deletes it.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The file's samples as libsndfile decodes them, and its loop when it reads one; empty when it
// cannot open the file.
struct Opened {
    std::vector<short> samples;
    std::optional<SF_INSTRUMENT> instrument;
};
Opened openWithLibsndfile(const std::vector<uint8_t>& bytes)
{
    Opened opened;
    std::unique_ptr<std::FILE, FileCloser> file(std::tmpfile());
    std::fwrite(bytes.data(), 1, bytes.size(), file.get());
    // libsndfile reads through the descriptor and does not see bytes still held in the stdio
    // buffer.
    std::fflush(file.get());
    std::rewind(file.get()); // libsndfile reads from the descriptor's position on
    SF_INFO info {};
    // The 0 tells libsndfile not to close the descriptor, which stays with the unique_ptr;
    // otherwise it would be closed twice.
    SNDFILE* sound = sf_open_fd(fileno(file.get()), SFM_READ, &info, 0);
    if (sound == nullptr)
        return opened;
    opened.samples.resize(size_t(info.frames * info.channels));
    // The vector is cut to what was really decoded, so a file that ends early shows up as a
    // smaller size and not as trailing zeros.
    opened.samples.resize(
        size_t(sf_read_short(sound, opened.samples.data(), sf_count_t(opened.samples.size()))));
    SF_INSTRUMENT instrument {};
    if (sf_command(sound, SFC_GET_INSTRUMENT, &instrument, sizeof instrument) == SF_TRUE)
        opened.instrument = instrument;
    sf_close(sound);
    return opened;
}

uint32_t le32(const uint8_t* p)
{
    // Each byte is widened before the shift: 0x80 moved up 24 bits would not fit in a signed int.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The comments of a list at `list`: the vendor first, then each "NAME=value".
std::vector<std::string> commentList(const uint8_t* list)
{
    std::vector<std::string> out;
    // This is the length of the vendor string, not its text.
    const uint32_t vendor = le32(list);
    out.emplace_back(reinterpret_cast<const char*>(list + 4), vendor);
    const uint8_t* p = list + 4 + vendor;
    const uint32_t count = le32(p);
    p += 4;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t length = le32(p);
        out.emplace_back(reinterpret_cast<const char*>(p + 4), length);
        // Steps over the length field and the text: "LOOPSTART=0" has 11 bytes, so the next entry
        // begins 15 further on.
        p += 4 + length;
    }
    return out;
}

// Walks the metadata blocks that follow the four-byte magic. A block header is one byte, with the
// type in its low seven bits and the last-block mark in the top bit, then a 24-bit length that
// leaves out the header. That length is big-endian, while those inside the comment block (type 4)
// are little-endian.
std::vector<std::string> flacComments(const std::vector<uint8_t>& flac)
{
    for (size_t at = 4; at + 4 <= flac.size();) {
        const size_t length = size_t(flac[at + 1]) << 16 | size_t(flac[at + 2]) << 8 | flac[at + 3];
        if ((flac[at] & 0x7F) == 4)
            return commentList(&flac[at + 4]);
        // Audio frames follow the last metadata block and must not be read as further blocks.
        if (flac[at] & 0x80)
            break;
        at += 4 + length;
    }
    return {};
}

// The Ogg stream's second packet, gathered from the pages after the first.
std::vector<std::string> oggComments(const std::vector<uint8_t>& ogg)
{
    const std::vector<OggPageSpan> pages = oggPages(ogg).value();
    std::vector<uint8_t> packet;
    for (size_t p = 1; p < pages.size(); ++p) {
        const uint8_t* page = &ogg[pages[p].offset];
        // Byte 26 holds the number of segments; their lengths start at byte 27, and the page's
        // data comes right after that table.
        const uint8_t* body = page + 27 + page[26];
        // The body moves on by the segment just read before i is raised; the other way round it
        // would use the next segment's length.
        for (size_t i = 0; i < page[26]; body += page[27 + i], ++i) {
            packet.insert(packet.end(), body, body + page[27 + i]);
            // A segment shorter than 255 ends the packet: 600 bytes are stored as 255, 255 and 90.
            // A packet whose page ends on a full 255 carries on in the next page, so the packet
            // buffer is kept across pages.
            if (page[27 + i] < 255)
                return commentList(packet.data() + 7);
        }
    }
    return {};
}

std::vector<std::string> commentsOf(const std::vector<uint8_t>& file, AudioFormat format)
{
    return format == AudioFormat::Flac ? flacComments(file) : oggComments(file);
}

TEST(LoopComments, FlacAndOggKeepTheirSamplesAndTagsAndGainTheLoop)
{
    struct Case {
        const char* name;
        AudioFormat format;
        WaveFormat wave;
    };
    const Case cases[] = {
        {"FLAC, 8-bit mono", AudioFormat::Flac, {11025, 1, 8}},
        {"FLAC, 16-bit stereo", AudioFormat::Flac, {44100, 2, 16}},
        {"Ogg Vorbis, mono", AudioFormat::OggVorbis, {22050, 1, 16}},
        {"Ogg Vorbis, stereo", AudioFormat::OggVorbis, {44100, 2, 16}},
    };
    constexpr size_t Frames = 9001;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> image = toneImage(c.wave, Frames);
        const EncodeResult encoded = encodeAudio(image.data(), image.size(), c.format);
        ASSERT_TRUE(encoded.ok) << encoded.problem;
        // The file is changed in place, so this copy leaves the encoder's own bytes for
        // comparison.
        std::vector<uint8_t> file = encoded.bytes;
        std::string problem;
        ASSERT_TRUE(addLoopPoints(file, c.format, Frames, problem)) << problem;

        const std::vector<std::string> before = commentsOf(encoded.bytes, c.format);
        std::vector<std::string> expected = before;
        // The loop is counted in frames: the stereo files hold 18002 samples, but their LOOPLENGTH
        // is still 9001. The new entries come after the encoder's own.
        expected.insert(expected.end(), {"LOOPSTART=0", "LOOPLENGTH=9001"});
        EXPECT_EQ(commentsOf(file, c.format), expected);
        // Compared with the decoded original and not with the source image, because Vorbis does
        // not give back the exact samples it was fed.
        EXPECT_EQ(openWithLibsndfile(file).samples, openWithLibsndfile(encoded.bytes).samples);
        // Two files that could not be opened would both give no samples and compare equal; the
        // size check rules that out.
        EXPECT_EQ(openWithLibsndfile(file).samples.size(), Frames * c.wave.channels);
    }
}

TEST(LoopComments, AHeaderLongerThanAPageMovesTheLaterPagesOn)
{
    const WaveFormat f {22050, 1, 16};
    const std::vector<uint8_t> image = toneImage(f, 30000);
    const EncodeResult encoded = encodeAudio(image.data(), image.size(), AudioFormat::OggVorbis);
    ASSERT_TRUE(encoded.ok);
    std::vector<uint8_t> ogg = encoded.bytes;
    // A page holds at most 255 segments of 255 bytes, 65025 in all, so this comment of 70012 bytes
    // has to run over into another page.
    const std::string longComment = "DESCRIPTION=" + std::string(70000, 'x');
    std::string problem;
    ASSERT_TRUE(addVorbisComments(ogg, AudioFormat::OggVorbis, {longComment}, problem)) << problem;

    const std::vector<OggPageSpan> pages = oggPages(ogg).value();
    ASSERT_GT(pages.size(), oggPages(encoded.bytes)->size());
    for (size_t p = 0; p < pages.size(); ++p)
        EXPECT_EQ(le32(&ogg[pages[p].offset + OggSequenceOffset]), p);
    EXPECT_EQ(oggComments(ogg).back(), longComment);
    // The page checksum covers the sequence number and the Ogg library drops pages where it does
    // not match, so equal samples also show that the renumbered pages carry new checksums.
    EXPECT_EQ(openWithLibsndfile(ogg).samples, openWithLibsndfile(encoded.bytes).samples);
}

TEST(LoopComments, DamagedFilesAreRefusedAndLeftAsTheyWere)
{
    const WaveFormat f {22050, 1, 16};
    const std::vector<uint8_t> image = toneImage(f, 3000);
    const std::vector<uint8_t> flac = encodeAudio(image.data(), image.size(), AudioFormat::Flac).bytes;
    const std::vector<uint8_t> ogg = encodeAudio(image.data(), image.size(), AudioFormat::OggVorbis).bytes;
    // Cutting exactly here leaves a first page that is whole in itself, but no comment packet
    // after it.
    const size_t secondPage = oggPages(ogg).value()[1].offset;
    struct Case {
        const char* name;
        AudioFormat format;
        std::vector<uint8_t> bytes;
        const char* problem;
    };
    // The 30 bytes of FLAC end inside the first metadata block, which reaches byte 42: 4 for the
    // magic, 4 for the header and 34 of content. Taking 3 bytes off the Ogg file cuts the body of
    // its last page, so damage far behind the comments is refused too.
    const Case cases[] = {
        {"no FLAC magic", AudioFormat::Flac, std::vector<uint8_t>(ogg.begin(), ogg.begin() + 60),
         "not a FLAC file"},
        {"FLAC cut in its metadata", AudioFormat::Flac, std::vector<uint8_t>(flac.begin(), flac.begin() + 30),
         "the FLAC file's metadata is cut short"},
        {"Ogg with its first page only", AudioFormat::OggVorbis,
         std::vector<uint8_t>(ogg.begin(), ogg.begin() + long(secondPage)), "the Ogg stream is damaged"},
        {"Ogg cut in a page", AudioFormat::OggVorbis, std::vector<uint8_t>(ogg.begin(), ogg.end() - 3),
         "the Ogg stream is damaged"},
        {"Ogg of FLAC bytes", AudioFormat::OggVorbis, flac, "the Ogg stream is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = c.bytes;
        std::string problem;
        EXPECT_FALSE(addLoopPoints(bytes, c.format, 3000, problem));
        EXPECT_EQ(problem, c.problem);
        // A refusal must leave the caller's bytes untouched, since the change is made in place.
        EXPECT_EQ(bytes, c.bytes);
    }
}

TEST(LoopComments, LibsndfileReadsTheWaveLoop)
{
    const WaveFormat f {44100, 2, 16};
    std::vector<uint8_t> wave = toneImage(f, 5000);
    std::string problem;
    ASSERT_TRUE(addLoopPoints(wave, AudioFormat::Wave, 5000, problem)) << problem;
    const Opened opened = openWithLibsndfile(wave);
    // 5000 frames of two channels.
    EXPECT_EQ(opened.samples.size(), 10000u);
    ASSERT_TRUE(opened.instrument);
    // Checked with ASSERT because the lines below read the first loop.
    ASSERT_EQ(opened.instrument->loop_count, 1);
    EXPECT_EQ(opened.instrument->loops[0].mode, SF_LOOP_FORWARD);
    EXPECT_EQ(opened.instrument->loops[0].start, 0u);
    // In a Wave file's sampler chunk, a play count of 0 means that the loop repeats without end.
    EXPECT_EQ(opened.instrument->loops[0].count, 0u);
    EXPECT_EQ(opened.instrument->loops[0].end, 5000u); // libsndfile gives the end past the last frame
}

} // namespace
} // namespace kalvitone::platform
