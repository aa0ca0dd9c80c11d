#pragma once
// What an encoder of the formats beyond Wave gives back, and the shape of the encoder a caller
// hands to the output routes (SoundOutput.h). The codecs are not linked here: the window encodes
// in its own process (platform/AudioEncoder.h), the tool in a helper program
// (cli/HelperEncoder.h), and the C library writes Wave only.

#include "engine/WaveImage.h"
#include "output/AudioFormat.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kalvitone {

struct EncodeResult {
    bool ok = false;
    std::vector<uint8_t> bytes; // the whole file when ok
    std::string problem;        // when !ok, e.g. "not a PCM wave image"
};

// Encodes a complete wave image (8-, 16- or 24-bit PCM, or 32-bit float) as a file of `format`
// (Flac or OggVorbis), in memory, with `title` as its TITLE tag (none when empty).
using SoundEncoder =
    std::function<EncodeResult(const WaveImage& image, AudioFormat format, const std::string& title)>;

} // namespace kalvitone
