/*
 * Walks an Ogg file in memory page by page, overwriting the serial number and checksum in place.
 * Each page's segment table gives its length, and with it the start of the next page; an empty
 * file succeeds with nothing to do.
 */
#include "platform/OggPages.h"

#include "model/ByteOrder.h"

#include <array>
#include <cstring>

namespace kalvitone::platform {

namespace {

constexpr size_t PageHeaderSize = 27; // up to and including the segment count
constexpr size_t SerialOffset = 14;
constexpr size_t CrcOffset = 22;
constexpr size_t SegmentCountOffset = 26;

constexpr std::array<uint32_t, 256> crcTable()
{
    std::array<uint32_t, 256> table {};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t r = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
        // Entry i is the CRC of the single byte i; entry 1, for example, is 0x04C11DB7.
        table[i] = r;
    }
    return table;
}

constexpr std::array<uint32_t, 256> CrcTable = crcTable();

uint32_t pageCrc(const uint8_t* page, size_t length)
{
    uint32_t crc = 0;
    for (size_t i = 0; i < length; ++i)
        crc = (crc << 8) ^ CrcTable[((crc >> 24) ^ page[i]) & 0xFF];
    return crc;
}

} // namespace

bool setOggSerialNumber(std::vector<uint8_t>& file, uint32_t serial)
{
    size_t at = 0;
    while (at < file.size()) {
        uint8_t* page = file.data() + at;
        const size_t left = file.size() - at;
        if (left < PageHeaderSize || std::memcmp(page, "OggS", 4) != 0)
            return false;
        const size_t segments = page[SegmentCountOffset];
        if (left < PageHeaderSize + segments)
            return false;
        size_t length = PageHeaderSize + segments;
        // Two segments of 255 and 10 bytes make a page of 27 + 2 + 265 = 294 bytes.
        for (size_t i = 0; i < segments; ++i)
            length += page[PageHeaderSize + i];
        if (left < length)
            return false;
        storeLe32(page + SerialOffset, serial);
        // The sum covers the serial number and this field, so the one is stored and the other
        // zeroed first.
        storeLe32(page + CrcOffset, 0);
        storeLe32(page + CrcOffset, pageCrc(page, length));
        at += length;
    }
    return true;
}

} // namespace kalvitone::platform
