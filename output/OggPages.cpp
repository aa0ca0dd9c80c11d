/*
 * Walks an Ogg file in memory page by page and rewrites page headers in place. The walk checks
 * that each page fits before listing it, and the serial number is changed only once the whole file
 * has been walked, so a damaged file is left untouched. A page's checksum is renewed after its
 * other fields are set, since it covers them.
 */
#include "output/OggPages.h"

#include "model/ByteOrder.h"

#include <array>
#include <cstring>

namespace kalvitone {

namespace {

// Entry i is what the byte i alone leaves in the register after its eight bits, which lets pageCrc
// take a whole byte per step.
constexpr std::array<uint32_t, 256> crcTable()
{
    std::array<uint32_t, 256> table {};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t r = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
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

std::optional<std::vector<OggPageSpan>> oggPages(const std::vector<uint8_t>& file)
{
    // An empty file gives an empty list, not nullopt.
    std::vector<OggPageSpan> pages;
    size_t at = 0;
    while (at < file.size()) {
        const uint8_t* page = file.data() + at;
        const size_t left = file.size() - at;
        if (left < OggPageHeaderSize || std::memcmp(page, "OggS", 4) != 0)
            return std::nullopt;
        const size_t segments = page[OggSegmentCountOffset];
        if (left < OggPageHeaderSize + segments)
            return std::nullopt;
        // Segment lengths 255 and 10, for example, make a page of 27 + 2 + 265 = 294 bytes.
        size_t length = OggPageHeaderSize + segments;
        for (size_t i = 0; i < segments; ++i)
            length += page[OggPageHeaderSize + i];
        if (left < length)
            return std::nullopt;
        pages.push_back({at, length});
        at += length;
    }
    return pages;
}

void renewOggPageCrc(uint8_t* page, size_t length)
{
    // The old checksum must be cleared first, or it would be counted into the new one.
    storeLe32(page + OggCrcOffset, 0);
    storeLe32(page + OggCrcOffset, pageCrc(page, length));
}

bool setOggSerialNumber(std::vector<uint8_t>& file, uint32_t serial)
{
    const std::optional<std::vector<OggPageSpan>> pages = oggPages(file);
    if (!pages)
        return false;
    for (const OggPageSpan& span : *pages) {
        storeLe32(file.data() + span.offset + OggSerialOffset, serial);
        renewOggPageCrc(file.data() + span.offset, span.length);
    }
    return true;
}

} // namespace kalvitone
