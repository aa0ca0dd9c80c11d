#pragma once
// Rewriting the stream serial number of every page of an Ogg file in memory. The Vorbis encoder
// picks a serial number at random for each file it starts; setting a fixed one makes the same
// sound always encode to the same bytes.
//
//   page offset  size  field
//             0     4  "OggS"
//             4     1  version 0
//             5     1  header type flags
//             6     8  granule position
//            14     4  stream serial number (little-endian)
//            18     4  page sequence number
//            22     4  CRC-32 of the whole page with this field zero (polynomial 0x04C11DB7,
//                      initial value 0, most significant bit first, no final inversion)
//            26     1  segment count n
//            27     n  segment lengths; the body is their sum
//
// Standard C++ only.

#include <cstdint>
#include <vector>

namespace kalvitone::platform {

// Sets the serial number of every page and renews each page's CRC. Returns false, leaving the
// remaining pages as they were, when the bytes stop being a whole sequence of pages.
bool setOggSerialNumber(std::vector<uint8_t>& file, uint32_t serial);

} // namespace kalvitone::platform
