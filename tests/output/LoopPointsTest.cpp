// Loop points in a Wave file: a reader of its chunks, written here apart from the writer, finds
// one forward loop from the first frame to the last, played without end, after samples that are
// left as they were; an odd data chunk gets its pad byte first; what is no Wave file is refused.

#include "output/LoopPoints.h"
#include "tests/support/TestWaves.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace kalvitone {
namespace {

using testing::WaveFormat;
using testing::waveImage;

uint32_t le32(const std::vector<uint8_t>& b, size_t at)
{
    // Each byte is widened to unsigned before the shift; promoted to a signed int, a high byte of
    // 0x80 or more would not fit after moving 24 bits.
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

struct SampleLoop {
    uint32_t period, unityNote, loops, type, start, end, playCount;
};

struct ReadChunks {
    bool wellFormed = false; // the RIFF size covers the chunks exactly, each padded to even
    std::vector<uint8_t> data;
    std::optional<SampleLoop> loop;
};

ReadChunks readChunks(const std::vector<uint8_t>& wave)
{
    ReadChunks read;
    // The RIFF size leaves out its own 8-byte header, hence the + 8. The length test comes first
    // so that le32 never reads past a tiny file.
    if (wave.size() < 12 || le32(wave, 4) + 8 != wave.size())
        return read;
    // Chunks start after the 12 bytes of RIFF id, size and form type.
    size_t at = 12;
    while (at + 8 <= wave.size()) {
        const uint32_t size = le32(wave, at + 4);
        const size_t body = at + 8;
        // A chunk that claims more bytes than remain ends the walk with wellFormed still false.
        if (body + size > wave.size())
            return read;
        if (std::memcmp(&wave[at], "data", 4) == 0)
            read.data.assign(wave.begin() + long(body), wave.begin() + long(body + size));
        // The smpl body has 36 bytes of header, then 24 per loop, so 60 is the least that holds
        // one loop. Its type, start, end and play count lie at 4, 8, 12 and 20 within that record.
        if (std::memcmp(&wave[at], "smpl", 4) == 0 && size >= 60)
            read.loop = SampleLoop {le32(wave, body + 8),  le32(wave, body + 12), le32(wave, body + 28),
                                    le32(wave, body + 40), le32(wave, body + 44), le32(wave, body + 48),
                                    le32(wave, body + 56)};
        // The pad byte is not counted in the chunk's size: 333 data bytes advance the walk by 334.
        // If a final pad were missing, the position would pass the end and fail the test below.
        at = body + size + size % 2;
    }
    read.wellFormed = at == wave.size();
    return read;
}

TEST(LoopPoints, AWaveFileLoopsOverAllItsFramesWithoutEnd)
{
    struct Case {
        const char* name;
        WaveFormat format;
        size_t frames;
        // One frame's duration, rounded to the nearest nanosecond: 1000000000 / 44100 = 22675.7
        // gives 22676, while 45351.5 for 22050 Hz lies just below the half and gives 45351.
        uint32_t period; // ns
    };
    const Case cases[] = {
        {"16-bit mono", {44100, 1, 16}, 1000, 22676},
        {"16-bit stereo", {22050, 2, 16}, 777, 45351},
        {"8-bit mono, odd data", {11025, 1, 8}, 333, 90703},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> samples = testing::sampleBytes(c.format, c.frames, 3, 7);
        std::vector<uint8_t> wave = waveImage(c.format, samples);
        std::string problem;
        ASSERT_TRUE(addLoopPoints(wave, AudioFormat::Wave, c.frames, problem)) << problem;

        const ReadChunks read = readChunks(wave);
        EXPECT_TRUE(read.wellFormed);
        EXPECT_EQ(read.data, samples);
        ASSERT_TRUE(read.loop);
        EXPECT_EQ(read.loop->period, c.period);
        EXPECT_EQ(read.loop->unityNote, 60u);
        EXPECT_EQ(read.loop->loops, 1u);
        EXPECT_EQ(read.loop->type, 0u); // forward
        EXPECT_EQ(read.loop->start, 0u);
        // The end names the last frame played, not the one after it, so 1000 frames give 999.
        EXPECT_EQ(read.loop->end, c.frames - 1);
        EXPECT_EQ(read.loop->playCount, 0u); // without end
        // The frame count must stay the same after marking, so the added chunk is not mistaken for
        // samples.
        EXPECT_EQ(waveFrames(wave)->frames, c.frames);
    }
}

TEST(LoopPoints, RefusesWhatItCannotMarkAndLeavesItAsItWas)
{
    const WaveFormat f {44100, 1, 16};
    const std::vector<uint8_t> wave = waveImage(f, testing::sampleBytes(f, 100, 1, 3));
    // The headers still state the full length while ten bytes of data are gone.
    std::vector<uint8_t> cutShort(wave.begin(), wave.end() - 10);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        uint64_t frames;
        const char* problem;
    };
    // The order of checks shows here: the 32-bit case also has the wrong length, yet must report
    // that it is too long. With no frames the lengths agree, but an inclusive end of 0 - 1 would
    // wrap.
    const Case cases[] = {
        {"not a Wave file", std::vector<uint8_t>(60, 'x'), 100, "not a Wave file"},
        {"data cut short", cutShort, 100, "not a Wave file"},
        {"another length", wave, 99, "the Wave file's length is not the sound's"},
        {"no frames", waveImage(f, {}), 0, "a sound without frames has no loop"},
        {"beyond 32 bits", wave, uint64_t(1) << 32, "the sound is too long for loop points"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Works on a copy because addLoopPoints edits in place, which keeps the untouched bytes
        // for the comparison at the end.
        std::vector<uint8_t> bytes = c.bytes;
        std::string problem;
        EXPECT_FALSE(addLoopPoints(bytes, AudioFormat::Wave, c.frames, problem));
        EXPECT_EQ(problem, c.problem);
        EXPECT_EQ(bytes, c.bytes);
    }
}

} // namespace
} // namespace kalvitone
