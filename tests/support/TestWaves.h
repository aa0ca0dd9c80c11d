#pragma once
// Small hand-built wave images for the tests: the 44-byte header the program writes, then the
// samples given. The platform tests choose sample bytes so that none of them is the format's
// silence (sampleBytes), which lets a test find the image in what a device wrote.

#include <cstdint>
#include <string>
#include <vector>

namespace kalvitone::testing {

struct WaveFormat {
    uint32_t rate;
    uint16_t channels;
    uint16_t bits;
    uint8_t silence() const { return bits == 8 ? 0x80 : 0x00; }
    size_t frameBytes() const { return size_t(channels) * bits / 8; }
};

inline void putLe16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

inline void putLe32(std::vector<uint8_t>& out, uint32_t v)
{
    putLe16(out, v & 0xFFFF);
    putLe16(out, v >> 16);
}

inline void putId(std::vector<uint8_t>& out, const char* id)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(id[i]));
}

// The "fmt " chunk of a PCM wave, header included.
inline std::vector<uint8_t> formatChunk(const WaveFormat& f, uint16_t formatTag = 1)
{
    std::vector<uint8_t> out;
    putId(out, "fmt ");
    putLe32(out, 16);
    putLe16(out, formatTag);
    putLe16(out, f.channels);
    putLe32(out, f.rate);
    putLe32(out, uint32_t(f.rate * f.frameBytes()));
    putLe16(out, uint16_t(f.frameBytes()));
    putLe16(out, f.bits);
    return out;
}

// A complete image: RIFF header, "fmt ", "data" with `samples`.
inline std::vector<uint8_t> waveImage(const WaveFormat& f, const std::vector<uint8_t>& samples)
{
    std::vector<uint8_t> out;
    putId(out, "RIFF");
    putLe32(out, uint32_t(36 + samples.size()));
    putId(out, "WAVE");
    const std::vector<uint8_t> fmt = formatChunk(f);
    out.insert(out.end(), fmt.begin(), fmt.end());
    putId(out, "data");
    putLe32(out, uint32_t(samples.size()));
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

// `frames` frames of sample bytes cycling through `first`, `first + step`, ..., leaving out
// the format's silence byte.
inline std::vector<uint8_t> sampleBytes(const WaveFormat& f, size_t frames, uint8_t first, uint8_t step)
{
    std::vector<uint8_t> out;
    uint8_t v = first;
    for (size_t i = 0; i < frames * f.frameBytes(); ++i) {
        while (v == f.silence())
            v = uint8_t(v + step);
        out.push_back(v);
        v = uint8_t(v + step);
    }
    return out;
}

} // namespace kalvitone::testing
