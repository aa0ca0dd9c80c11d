#pragma once
// Adding comments ("NAME=value") to the tags of a FLAC or an Ogg Vorbis file in memory, after the
// ones its encoder wrote. Both formats keep their tags as one comment list:
//
//   size  field (integers little-endian)
//      4  vendor length v
//      v  vendor string
//      4  comment count k
//         k times: 4-byte length m, then m bytes "NAME=value" (UTF-8)
//
// FLAC keeps the list as the VORBIS_COMMENT metadata block (type 4) among the blocks after
// "fLaC"; each block starts with one byte (bit 7: the last block, bits 0-6: the type) and its
// length in 3 bytes, big-endian. A file without the block gets one after STREAMINFO.
// Ogg Vorbis keeps it as the second packet of the stream, the comment header: the byte 3 and
// "vorbis" before the list and a framing byte 1 after it. The pages that hold it and the setup
// header after it are laid out again (output/OggPages.h) and every later page renumbered.
//
// Standard C++ only; the samples are not touched.

#include "output/AudioFormat.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kalvitone {

// Adds `comments` to `file`, a whole file of `format` (Flac or OggVorbis). On failure returns a
// reason such as "the FLAC file has no STREAMINFO block" and leaves the file as it was.
// REQUIRES: format is Flac or OggVorbis.
bool addVorbisComments(std::vector<uint8_t>& file, AudioFormat format,
                       const std::vector<std::string>& comments, std::string& problem);

} // namespace kalvitone
