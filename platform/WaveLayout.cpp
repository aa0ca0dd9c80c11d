/*
 * Walks the chunk list once, noting the format fields and where the data lies; rate, channels and
 * bits are checked only after the walk, since either chunk may come first. The walk ends once both
 * are found, so later chunks are not looked at. The result points into the caller's image.
 */
#include "platform/WaveLayout.h"

#include <cstring>

namespace kalvitone::platform {

namespace {

uint32_t le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

bool hasId(const uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

constexpr size_t RiffHeaderSize = 12; // "RIFF", size, "WAVE"
constexpr size_t ChunkHeaderSize = 8; // id, size
constexpr size_t PcmFormatSize = 16;  // the part of "fmt " that PCM needs
constexpr uint16_t PcmFormatTag = 1;
constexpr uint32_t HighestRate = 384000;

} // namespace

std::optional<WaveLayout> readWaveLayout(const uint8_t* image, size_t length)
{
    if (image == nullptr || length < RiffHeaderSize || !hasId(image, "RIFF") || !hasId(image + 8, "WAVE"))
        return std::nullopt;

    WaveLayout layout;
    bool haveFormat = false;
    bool haveData = false;
    size_t dataOffset = 0;
    size_t dataBytes = 0;

    size_t at = RiffHeaderSize;
    // The subtraction cannot wrap: the walk moves on only when declared < available, so even with
    // a pad byte `at` is at most length.
    while (length - at >= ChunkHeaderSize && !(haveFormat && haveData)) {
        const uint8_t* chunk = image + at;
        const size_t body = at + ChunkHeaderSize;
        const size_t declared = le32(chunk + 4);
        const size_t available = length - body;
        if (hasId(chunk, "fmt ") && !haveFormat) {
            if (declared < PcmFormatSize || available < PcmFormatSize)
                return std::nullopt;
            const uint8_t* f = image + body;
            if (le16(f) != PcmFormatTag)
                return std::nullopt;
            layout.channels = le16(f + 2);
            layout.rate = le32(f + 4);
            layout.bits = le16(f + 14);
            haveFormat = true;
        } else if (hasId(chunk, "data") && !haveData) {
            dataOffset = body;
            dataBytes = declared < available ? declared : available;
            haveData = true;
        }
        if (declared >= available)
            break; // this chunk runs to (or past) the end of the image
        // Bodies are padded to even length: 3 bytes at offset 20 put the next header at 24.
        at = body + declared + (declared & 1);
    }

    if (!haveFormat || !haveData)
        return std::nullopt;
    if (layout.channels < 1 || layout.channels > 2 || (layout.bits != 8 && layout.bits != 16) ||
        layout.rate < 1 || layout.rate > HighestRate)
        return std::nullopt;

    layout.samples = image + dataOffset;
    // Must follow the checks above, which rule out a zero frame size as divisor. 10 bytes of
    // 16-bit stereo (4-byte frames) give 8.
    layout.sampleBytes = dataBytes - dataBytes % layout.frameBytes();
    return layout;
}

} // namespace kalvitone::platform
