#pragma once
// The Wave file of a finished signal in any of the sample formats (SampleFormat.h).
//
// Integer formats (8, 16 and 24 bits) have the engine's own 44-byte PCM header
// (engine/WaveImage.h), so an 8- or 16-bit signal gives the bytes the engine's image would.
// 32-bit float is IEEE float (format tag 3) with the 18-byte format chunk and the "fact" chunk
// that formats other than PCM carry:
//
//   offset  size  field
//        0     4  "RIFF"
//        4     4  50 + dataBytes
//        8     4  "WAVE"
//       12     4  "fmt "
//       16     4  18
//       20     2  3 (IEEE float)
//       22     2  channels
//       24     4  sample rate
//       28     4  rate * block align
//       32     2  block align = channels * 4
//       34     2  32
//       36     2  0 (no extension)
//       38     4  "fact"
//       42     4  4
//       46     4  frames
//       50     4  "data"
//       54     4  dataBytes
//       58        frames of little-endian floats, left sample first
//
// As in the engine's images, no pad byte follows odd data (only 8- and 24-bit mono can be odd).

#include "mastering/SampleFormat.h"
#include "mastering/Signal.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kalvitone::mastering {

constexpr size_t FloatWaveHeaderSize = 58;

// The whole file. Samples not yet rounded to `format` are rounded as roundToFormat would.
std::vector<uint8_t> waveFileOf(const Signal& signal, SampleFormat format);

} // namespace kalvitone::mastering
