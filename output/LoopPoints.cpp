/*
 * Makes an exported file say that it repeats from its first frame to its last. addLoopPoints sends
 * Wave to the chunk writer here and the other formats to addVorbisComments. The Wave path first
 * runs waveFrames, which checks that every chunk fits in the file, and the later steps rely on
 * that. The new chunk is built in a buffer of its own, so a refused Wave file stays untouched.
 */
#include "output/LoopPoints.h"

#include "model/ByteOrder.h"
#include "output/VorbisComments.h"

#include <cstring>

namespace kalvitone {

namespace {

constexpr size_t RiffHeaderSize = 12;
constexpr size_t ChunkHeaderSize = 8;
constexpr size_t BlockAlignOffset = 12; // in the "fmt " chunk's body
constexpr size_t RateOffset = 4;
constexpr uint32_t UnityNote = 60;

// The end of the chunk that starts at `at`, with the pad byte after an odd size when it is
// there; 0 when the chunk runs past the end of `wave`.
size_t chunkEnd(std::span<const uint8_t> wave, size_t at, size_t& bodySize)
{
    // `at` must not lie beyond the end of `wave`, or this unsigned subtraction would wrap.
    if (wave.size() - at < ChunkHeaderSize)
        return 0;
    bodySize = getLe32(wave.data() + at + 4);
    // Compares with the room left instead of adding to `at`, so a huge stored size cannot overflow
    // the sum.
    if (wave.size() - at - ChunkHeaderSize < bodySize)
        return 0;
    const size_t end = at + ChunkHeaderSize + bodySize;
    // The stored size leaves out the pad byte: a 5-byte body at 12 ends at 25, and the next chunk
    // starts at 26.
    return (bodySize % 2 == 1 && end < wave.size()) ? end + 1 : end;
}

bool isRiffWave(std::span<const uint8_t> wave)
{
    return wave.size() >= RiffHeaderSize && std::memcmp(wave.data(), "RIFF", 4) == 0 &&
           std::memcmp(wave.data() + 8, "WAVE", 4) == 0;
}

bool addSmplChunk(std::vector<uint8_t>& wave, uint64_t frames, std::string& problem)
{
    // Once this succeeds, chunkEnd cannot return 0 in the walk below, which would send it back to
    // byte 0.
    const std::optional<WaveFrames> read = waveFrames(wave);
    if (!read) {
        problem = "not a Wave file";
        return false;
    }
    if (read->frames != frames || frames == 0) {
        problem =
            frames == 0 ? "a sound without frames has no loop" : "the Wave file's length is not the sound's";
        return false;
    }
    std::vector<uint8_t> chunk;
    chunk.reserve(SmplChunkSize + 1);
    // The file may end with an odd chunk that lacks its pad byte (waveFrames read it whole).
    size_t lastBody = 0, lastStart = RiffHeaderSize;
    for (size_t at = RiffHeaderSize; at < wave.size(); at = chunkEnd(wave, at, lastBody))
        lastStart = at;
    chunkEnd(wave, lastStart, lastBody);
    // The sum equals the file size only when no pad byte follows: a last chunk at 36 with 5 bytes
    // in a 49-byte file needs one.
    if (lastStart + ChunkHeaderSize + lastBody == wave.size() && lastBody % 2 == 1)
        chunk.push_back(0);
    chunk.insert(chunk.end(), {'s', 'm', 'p', 'l'});
    putLe32(chunk, uint32_t(SmplChunkSize - ChunkHeaderSize));
    putLe32(chunk, uint32_t(0));
    putLe32(chunk, uint32_t(0));
    // Adding half the rate rounds to the nearest: 44100 gives 22676, not 22675. waveFrames has
    // already refused a rate of 0.
    putLe32(chunk, uint32_t((1000000000ull + read->rate / 2) / read->rate));
    putLe32(chunk, UnityNote);
    for (int field = 0; field < 3; ++field) // pitch fraction, SMPTE format and offset
        putLe32(chunk, uint32_t(0));
    putLe32(chunk, uint32_t(1));
    putLe32(chunk, uint32_t(0));
    putLe32(chunk, uint32_t(0)); // cue point
    putLe32(chunk, uint32_t(0)); // forward
    putLe32(chunk, uint32_t(0));
    // The last frame is inclusive, so 1000 frames end at 999; the refusal of 0 frames above keeps
    // this from wrapping.
    putLe32(chunk, uint32_t(frames - 1));
    putLe32(chunk, uint32_t(0));
    putLe32(chunk, uint32_t(0));
    wave.insert(wave.end(), chunk.begin(), chunk.end());
    // The RIFF size leaves out its own 8-byte header. It is set after the insertion because that
    // changes the size and may move the buffer.
    storeLe32(wave.data() + 4, uint32_t(wave.size() - 8));
    return true;
}

} // namespace

std::optional<WaveFrames> waveFrames(std::span<const uint8_t> wave)
{
    if (!isRiffWave(wave))
        return std::nullopt;
    std::optional<uint32_t> rate, blockAlign;
    std::optional<uint64_t> dataBytes;
    size_t bodySize = 0;
    for (size_t at = RiffHeaderSize; at < wave.size();) {
        const size_t end = chunkEnd(wave, at, bodySize);
        if (end == 0)
            return std::nullopt;
        const uint8_t* body = wave.data() + at + ChunkHeaderSize;
        // The size test keeps both reads inside the body; the later one ends at byte 14.
        if (std::memcmp(wave.data() + at, "fmt ", 4) == 0 && bodySize >= 16) {
            rate = getLe32(body + RateOffset);
            blockAlign = getLe16(body + BlockAlignOffset);
        } else if (std::memcmp(wave.data() + at, "data", 4) == 0) {
            dataBytes = bodySize;
        }
        at = end;
    }
    // The chunks may come in any order, so completeness is judged only after the walk; a block
    // align of 0 would divide by zero.
    if (!rate || !blockAlign || *blockAlign == 0 || *rate == 0 || !dataBytes)
        return std::nullopt;
    // Counts whole frames only: 10 bytes at a block align of 4 give 2.
    return WaveFrames {*rate, *dataBytes / *blockAlign};
}

bool addLoopPoints(std::vector<uint8_t>& file, AudioFormat format, uint64_t frames, std::string& problem)
{
    // The "smpl" chunk holds the last frame in 32 bits; the same bound applies to every format.
    if (frames > UINT32_MAX) {
        problem = "the sound is too long for loop points";
        return false;
    }
    if (format == AudioFormat::Wave)
        return addSmplChunk(file, frames, problem);
    return addVorbisComments(file, format, {"LOOPSTART=0", "LOOPLENGTH=" + std::to_string(frames)}, problem);
}

} // namespace kalvitone
