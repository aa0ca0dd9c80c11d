#pragma once
// Reads where the samples of a complete RIFF/WAVE image in memory are and how they are laid
// out, so that the sound service can play them straight from the image without a copy.
//
// Accepted: PCM (format tag 1), 8-bit unsigned or 16-bit signed little-endian samples, one or
// two channels, 1..384000 frames per second, chunks in any order ("fmt " before or after
// "data"), unknown chunks skipped. Everything else (another encoding, a cut "fmt " chunk, no
// "data" chunk) is refused. A "data" chunk that claims more bytes than the image holds is
// taken as far as the image goes, and only whole frames are played.
//
//   offset  size  field (of the image the program builds; other images may hold more chunks)
//        0     4  "RIFF"
//        4     4  RIFF size = image length - 8
//        8     4  "WAVE"
//       12        chunks: 4-byte id, 4-byte size, the body, one pad byte after an odd body

#include <cstddef>
#include <cstdint>
#include <optional>

namespace kalvitone::platform {

struct WaveLayout {
    uint32_t rate = 0;                // frames per second
    uint16_t channels = 0;            // 1 or 2; two-channel frames hold the left sample first
    uint16_t bits = 0;                // 8 (unsigned, silence 128) or 16 (signed, silence 0)
    const uint8_t* samples = nullptr; // inside the image that was read; not owned
    size_t sampleBytes = 0;           // a whole number of frames, possibly 0

    size_t frameBytes() const { return size_t(channels) * bits / 8; }
};

// The layout of `image` (`length` bytes), or nothing when it is no playable PCM wave.
std::optional<WaveLayout> readWaveLayout(const uint8_t* image, size_t length);

} // namespace kalvitone::platform
