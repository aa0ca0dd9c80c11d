#pragma once
// Loop points in an exported file, so that a player or a game engine that reads them repeats the
// sound without end: one forward loop over every frame of the file.
//
//   Wave          a "smpl" chunk after the last chunk (the layout below)
//   FLAC, Ogg     the comments LOOPSTART=0 and LOOPLENGTH=<frames> (VorbisComments.h)
//
// The "smpl" chunk, 68 bytes, integers little-endian:
//
//   offset  size  field
//        0     4  "smpl"
//        4     4  60, the size of what follows
//        8     4  manufacturer 0
//       12     4  product 0
//       16     4  sample period in nanoseconds: 10^9 / rate, rounded
//       20     4  unity note 60: the sound plays at its own pitch on middle C
//       24     4  pitch fraction 0
//       28     4  SMPTE format 0
//       32     4  SMPTE offset 0
//       36     4  loop count 1
//       40     4  sampler data 0 bytes
//       44     4  the loop's cue point identifier 0
//       48     4  loop type 0: forward
//       52     4  first frame of the loop: 0
//       56     4  last frame of the loop, played before the first again: frames - 1
//       60     4  fraction 0
//       64     4  play count 0: without end
//
// A Wave data chunk of odd size (the engine writes none after it) gets its pad byte before the
// new chunk, as RIFF requires, and the RIFF size grows by both.
//
// Standard C++ only; the samples are not touched.

#include "output/AudioFormat.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kalvitone {

constexpr size_t SmplChunkSize = 68;

// What a Wave file holds, read from its "fmt " and "data" chunks in any order.
struct WaveFrames {
    uint32_t rate = 0;
    uint64_t frames = 0; // the data's size over the block align
};

// The frames of a RIFF/WAVE file of any sample format, or nothing when the bytes are none.
std::optional<WaveFrames> waveFrames(std::span<const uint8_t> wave);

// Adds the loop over all of a file's `frames` to `file`, a whole file of `format`: for Wave the
// file itself says how many frames it has and `frames` must agree. On failure returns a reason
// such as "the file is too long for loop points" and leaves the file as it was.
bool addLoopPoints(std::vector<uint8_t>& file, AudioFormat format, uint64_t frames, std::string& problem);

} // namespace kalvitone
