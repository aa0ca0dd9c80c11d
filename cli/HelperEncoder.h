#pragma once
// FLAC and Ogg Vorbis files for the tool, encoded by the encoder helper program
// (platform/RenderHelpers.h), so that the tool loads no codec library itself.

#include "platform/AudioFormat.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kalvitone::cli {

struct HelperEncodeResult {
    bool ok = false;
    std::vector<uint8_t> bytes; // the whole file when ok
    std::string problem;        // when !ok: the encoder's reason, or why it could not run
};

// `image`: a complete wave image; `format`: Flac or OggVorbis.
HelperEncodeResult encodeInHelper(const std::vector<uint8_t>& image, platform::AudioFormat format);

} // namespace kalvitone::cli
