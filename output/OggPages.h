#pragma once
// The pages of an Ogg file in memory: finding them, renewing their checksums, and the fixed
// stream serial number every file gets. The Vorbis encoder picks a serial number at random for
// each file it starts; setting a fixed one makes the same sound always encode to the same bytes.
//
//   page offset  size  field
//             0     4  "OggS"
//             4     1  version 0
//             5     1  header type flags: 1 continues a packet of the page before, 2 first
//                      page of the stream, 4 last page
//             6     8  granule position (all ones on a page where no packet ends)
//            14     4  stream serial number (little-endian)
//            18     4  page sequence number
//            22     4  CRC-32 of the whole page with this field zero (polynomial 0x04C11DB7,
//                      initial value 0, most significant bit first, no final inversion)
//            26     1  segment count n
//            27     n  segment lengths ("lacing values"); the body is their sum. A packet is
//                      the bodies of a run of segments of 255 bytes and one shorter segment
//                      (possibly empty) that ends it, and may go on over the next page.
//
// Standard C++ only.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace kalvitone {

constexpr size_t OggPageHeaderSize = 27; // up to and including the segment count
constexpr size_t OggSerialOffset = 14;
constexpr size_t OggSequenceOffset = 18;
constexpr size_t OggCrcOffset = 22;
constexpr size_t OggSegmentCountOffset = 26;
constexpr size_t OggMaxSegments = 255;

struct OggPageSpan {
    size_t offset = 0; // of "OggS" in the file
    size_t length = 0; // header, segment table and body
};

// Every page of `file` in order, or nothing when the bytes are not a whole sequence of pages.
std::optional<std::vector<OggPageSpan>> oggPages(const std::vector<uint8_t>& file);

// Sets the CRC field of the whole page at `page`, `length` bytes, from its other bytes.
void renewOggPageCrc(uint8_t* page, size_t length);

// Sets the serial number of every page and renews each page's CRC. Returns false, leaving the
// file as it was, when the bytes are not a whole sequence of pages.
bool setOggSerialNumber(std::vector<uint8_t>& file, uint32_t serial);

} // namespace kalvitone
