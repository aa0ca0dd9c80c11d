#pragma once
// FLAC and Ogg Vorbis files for the tool, encoded by the encoder helper program
// (platform/RenderHelpers.h), so that the tool loads no codec library itself. Its shape is a
// SoundEncoder's (output/SoundEncoder.h): the tool hands it to the one route to a file.

#include "engine/WaveImage.h"
#include "output/AudioFormat.h"
#include "output/SoundEncoder.h"

namespace kalvitone::cli {

// `image`: a complete wave image; `format`: Flac or OggVorbis; `title`: its TITLE tag, or
// empty. When !ok the problem is the encoder's reason, or why it could not run, or that what it
// gave back is empty or does not start as a file of `format` does.
EncodeResult encodeInHelper(const WaveImage& image, AudioFormat format, const std::string& title);

} // namespace kalvitone::cli
