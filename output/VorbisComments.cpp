/*
 * Adds comments to a tag list and then repairs the container around it. The list code is shared:
 * it finds the end of the list, raises the count and inserts the new entries there. For FLAC the
 * changed block gets a new length and replaces the old one; for Ogg Vorbis the two packets after
 * the first page are gathered, laid out on new pages, and the later pages renumbered. Each path
 * works on copies and changes the caller's file only after its last check, which is what leaves it
 * intact on failure.
 */
#include "output/VorbisComments.h"

#include "model/ByteOrder.h"
#include "output/OggPages.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace kalvitone {

namespace {

// Written only when a FLAC file has no comment block yet; an existing list keeps the vendor string
// it has.
constexpr const char* Vendor = "Kalvitone";

void putComments(std::vector<uint8_t>& out, const std::vector<std::string>& comments)
{
    for (const std::string& comment : comments) {
        putLe32(out, uint32_t(comment.size()));
        out.insert(out.end(), comment.begin(), comment.end());
    }
}

// The end of the comment list that starts at `list` in `bytes`, or 0 when it runs past the end.
size_t commentListEnd(const std::vector<uint8_t>& bytes, size_t list)
{
    // at never passes the end of bytes, so the unsigned subtractions below cannot wrap; list
    // itself must lie within bytes for this to hold.
    size_t at = list;
    const auto skipCounted = [&]() {
        if (bytes.size() - at < 4)
            return false;
        const size_t length = getLe32(bytes.data() + at);
        // Compared with what is left rather than by adding to at, so a huge length in a damaged
        // file cannot overflow the sum.
        if (bytes.size() - at - 4 < length)
            return false;
        at += 4 + length;
        return true;
    };
    if (!skipCounted() || bytes.size() - at < 4)
        return 0;
    const uint32_t count = getLe32(bytes.data() + at);
    at += 4;
    // A count larger than the list really holds ends as soon as the bytes run out, so it needs no
    // limit of its own.
    for (uint32_t i = 0; i < count; ++i)
        if (!skipCounted())
            return 0;
    return at;
}

// The list at `list` with `comments` added: its count raised, the new ones after its end.
bool extendCommentList(std::vector<uint8_t>& bytes, size_t list, const std::vector<std::string>& comments)
{
    const size_t end = commentListEnd(bytes, list);
    if (end == 0)
        return false;
    // The count follows the 4-byte vendor length and the vendor string. It is updated before the
    // insertion below, which may move the buffer and leave this pointer dangling.
    uint8_t* count = bytes.data() + list + 4 + getLe32(bytes.data() + list);
    storeLe32(count, getLe32(count) + uint32_t(comments.size()));
    std::vector<uint8_t> added;
    putComments(added, comments);
    // Inserting at the end of the list rather than of the buffer keeps whatever follows it, such
    // as the framing byte of an Ogg Vorbis header, in last place.
    bytes.insert(bytes.begin() + std::ptrdiff_t(end), added.begin(), added.end());
    return true;
}

// FLAC

constexpr uint8_t FlacLastBlock = 0x80;
constexpr uint8_t FlacStreamInfo = 0;
constexpr uint8_t FlacVorbisComment = 4;
constexpr size_t FlacBlockHeaderSize = 4;
// The largest value the 3-byte length field can hold, 16777215.
constexpr size_t FlacMaxBlockLength = (1u << 24) - 1;

size_t flacBlockLength(const uint8_t* header)
{
    return size_t(header[1]) << 16 | size_t(header[2]) << 8 | header[3];
}

void setFlacBlockLength(uint8_t* header, size_t length)
{
    header[1] = uint8_t(length >> 16);
    header[2] = uint8_t(length >> 8);
    header[3] = uint8_t(length);
}

bool addToFlac(std::vector<uint8_t>& file, const std::vector<std::string>& comments, std::string& problem)
{
    if (file.size() < 4 || std::memcmp(file.data(), "fLaC", 4) != 0) {
        problem = "not a FLAC file";
        return false;
    }
    // Offsets of the blocks' headers. 0 can stand for "not found" because the first block starts
    // at 4, after the signature.
    size_t streamInfo = 0, commentBlock = 0;
    for (size_t at = 4;;) {
        // The block header must fit before its length can be read, hence the order of the two
        // tests. Once both pass, the step to the next block stays within the file.
        if (file.size() - at < FlacBlockHeaderSize ||
            file.size() - at - FlacBlockHeaderSize < flacBlockLength(&file[at])) {
            problem = "the FLAC file's metadata is cut short";
            return false;
        }
        const uint8_t type = file[at] & ~FlacLastBlock;
        // STREAMINFO counts only as the first block, where the format requires it; anywhere else
        // it is treated as absent.
        if (at == 4 && type == FlacStreamInfo)
            streamInfo = at;
        // Only the first comment block is extended; a later one would be left as it is.
        if (type == FlacVorbisComment && commentBlock == 0)
            commentBlock = at;
        if (file[at] & FlacLastBlock)
            break;
        at += FlacBlockHeaderSize + flacBlockLength(&file[at]);
    }
    if (streamInfo == 0) {
        problem = "the FLAC file has no STREAMINFO block";
        return false;
    }

    std::vector<uint8_t> block;
    if (commentBlock != 0) {
        const size_t length = flacBlockLength(&file[commentBlock]);
        // The copy includes the block header, so its type and last-block mark carry over and the
        // list starts at offset 4 in it.
        block.assign(file.begin() + std::ptrdiff_t(commentBlock),
                     file.begin() + std::ptrdiff_t(commentBlock + FlacBlockHeaderSize + length));
        // In FLAC the list has to fill the block exactly, so bytes left over after it count as
        // damage too.
        if (!extendCommentList(block, FlacBlockHeaderSize, comments) ||
            commentListEnd(block, FlacBlockHeaderSize) != block.size()) {
            problem = "the FLAC file's comment block is damaged";
            return false;
        }
    } else {
        // A new block after STREAMINFO, which hands on its last-block mark.
        block = {uint8_t(FlacVorbisComment | (file[streamInfo] & FlacLastBlock)), 0, 0, 0};
        putLe32(block, uint32_t(std::strlen(Vendor)));
        block.insert(block.end(), Vendor, Vendor + std::strlen(Vendor));
        putLe32(block, uint32_t(comments.size()));
        putComments(block, comments);
    }
    if (block.size() - FlacBlockHeaderSize > FlacMaxBlockLength) {
        problem = "the FLAC file's comments are too long";
        return false;
    }
    setFlacBlockLength(block.data(), block.size() - FlacBlockHeaderSize);

    if (commentBlock != 0) {
        // The file still holds the old length here; the new one was set only in the copy.
        const size_t oldEnd = commentBlock + FlacBlockHeaderSize + flacBlockLength(&file[commentBlock]);
        file.erase(file.begin() + std::ptrdiff_t(commentBlock), file.begin() + std::ptrdiff_t(oldEnd));
        file.insert(file.begin() + std::ptrdiff_t(commentBlock), block.begin(), block.end());
    } else {
        const size_t after = streamInfo + FlacBlockHeaderSize + flacBlockLength(&file[streamInfo]);
        // The new block has already taken over the mark, and with two marked blocks a reader would
        // stop at STREAMINFO and take the comments for audio.
        file[streamInfo] &= ~FlacLastBlock;
        file.insert(file.begin() + std::ptrdiff_t(after), block.begin(), block.end());
    }
    return true;
}

// Ogg Vorbis

constexpr uint8_t OggContinued = 1;
constexpr uint8_t VorbisCommentPacket = 3;
constexpr size_t VorbisPacketHeaderSize = 7; // the packet type and "vorbis"
constexpr uint64_t NoGranule = ~uint64_t(0);

// The lacing values of a packet of `length` bytes.
void lacePacket(std::vector<uint8_t>& lacing, size_t length)
{
    // A packet ends with a value below 255, so a multiple of 255 needs a closing 0: 600 bytes give
    // 255, 255, 90, and 510 give 255, 255, 0.
    lacing.insert(lacing.end(), length / 255, 255);
    lacing.push_back(uint8_t(length % 255));
}

// The header pages laid out afresh for `packets`: at most 255 segments a page, the granule
// position 0 on a page where a packet ends, sequence numbers from `firstSequence`.
std::vector<uint8_t> headerPages(const std::vector<std::vector<uint8_t>>& packets, uint32_t serial,
                                 uint32_t firstSequence, uint32_t& pageCount)
{
    // All packets are laced into one run before it is cut into pages, so a packet may start on the
    // page where the one before it ends.
    std::vector<uint8_t> lacing;
    std::vector<uint8_t> body;
    for (const std::vector<uint8_t>& packet : packets) {
        lacePacket(lacing, packet.size());
        body.insert(body.end(), packet.begin(), packet.end());
    }
    std::vector<uint8_t> pages;
    size_t segment = 0, bodyAt = 0;
    pageCount = 0;
    while (segment < lacing.size()) {
        // With 300 lacing values, for example, the first page takes 255 and the second 45.
        const size_t count = std::min(OggMaxSegments, lacing.size() - segment);
        size_t bodyLength = 0;
        bool packetEnds = false;
        for (size_t i = segment; i < segment + count; ++i) {
            bodyLength += lacing[i];
            packetEnds = packetEnds || lacing[i] < 255;
        }
        const size_t pageAt = pages.size();
        pages.insert(pages.end(), {'O', 'g', 'g', 'S', 0});
        // A 255 just before the cut means that its packet goes on here, so this page must be
        // marked as continuing it.
        pages.push_back(segment > 0 && lacing[segment - 1] == 255 ? OggContinued : 0);
        const uint64_t granule = packetEnds ? 0 : NoGranule;
        putLe32(pages, uint32_t(granule));
        putLe32(pages, uint32_t(granule >> 32));
        putLe32(pages, serial);
        putLe32(pages, firstSequence + pageCount);
        putLe32(pages, uint32_t(0));
        pages.push_back(uint8_t(count));
        pages.insert(pages.end(), lacing.begin() + std::ptrdiff_t(segment),
                     lacing.begin() + std::ptrdiff_t(segment + count));
        pages.insert(pages.end(), body.begin() + std::ptrdiff_t(bodyAt),
                     body.begin() + std::ptrdiff_t(bodyAt + bodyLength));
        // The page must be complete by now, as the checksum covers its body as well; the zero
        // written above only holds the field's place.
        renewOggPageCrc(pages.data() + pageAt, pages.size() - pageAt);
        segment += count;
        bodyAt += bodyLength;
        ++pageCount;
    }
    return pages;
}

bool addToOgg(std::vector<uint8_t>& file, const std::vector<std::string>& comments, std::string& problem)
{
    const std::optional<std::vector<OggPageSpan>> pages = oggPages(file);
    if (!pages || pages->size() < 2) {
        problem = "the Ogg stream is damaged";
        return false;
    }
    // The comment and setup headers: the first two packets after the first page, which end a
    // page of their own.
    std::vector<std::vector<uint8_t>> packets(1);
    // Page 0 holds the identification header and is copied unchanged; its successors are read
    // until two packets have ended.
    size_t nextPage = 1;
    while (packets.size() < 3) {
        if (nextPage == pages->size()) {
            problem = "the Ogg stream ends inside its headers";
            return false;
        }
        const uint8_t* page = file.data() + (*pages)[nextPage].offset;
        const size_t segments = page[OggSegmentCountOffset];
        const uint8_t* data = page + OggPageHeaderSize + segments;
        for (size_t i = 0; i < segments; ++i) {
            // Two packets are complete once a third has been started. A further segment would
            // belong to audio on the same page, which the new layout could not keep in place.
            if (packets.size() == 3) {
                problem = "the Ogg stream's setup header shares its page";
                return false;
            }
            const uint8_t length = page[OggPageHeaderSize + i];
            packets.back().insert(packets.back().end(), data, data + length);
            data += length;
            // A packet whose last value on this page is 255 stays open and is continued by the
            // next page's segments.
            if (length < 255)
                packets.emplace_back();
        }
        ++nextPage;
    }
    // Drops the empty packet that was started when the setup header ended.
    packets.pop_back();

    std::vector<uint8_t>& comment = packets[0];
    if (comment.size() < VorbisPacketHeaderSize || comment[0] != VorbisCommentPacket ||
        std::memcmp(&comment[1], "vorbis", 6) != 0 ||
        !extendCommentList(comment, VorbisPacketHeaderSize, comments)) {
        problem = "the Ogg stream's comment header is damaged";
        return false;
    }

    const uint8_t* second = file.data() + (*pages)[1].offset;
    uint32_t pageCount = 0;
    // The new pages take the serial number and the first sequence number of the page they replace,
    // so they join on to page 0.
    const std::vector<uint8_t> header = headerPages(packets, getLe32(second + OggSerialOffset),
                                                    getLe32(second + OggSequenceOffset), pageCount);
    // New header pages less old ones. If one page became two, each later page moves up by 1; if
    // there are fewer now, the value wraps and adding it still lowers the numbers, as uint32_t
    // arithmetic is modular.
    const uint32_t shift = pageCount - uint32_t(nextPage - 1);

    const size_t headerStart = (*pages)[1].offset;
    std::vector<uint8_t> out(file.begin(), file.begin() + std::ptrdiff_t(headerStart));
    out.insert(out.end(), header.begin(), header.end());
    for (size_t p = nextPage; p < pages->size(); ++p) {
        const size_t at = out.size();
        const OggPageSpan& span = (*pages)[p];
        out.insert(out.end(), file.begin() + std::ptrdiff_t(span.offset),
                   file.begin() + std::ptrdiff_t(span.offset + span.length));
        // Without a shift the copied pages are already right, checksums included.
        if (shift != 0) {
            storeLe32(&out[at + OggSequenceOffset], getLe32(&out[at + OggSequenceOffset]) + shift);
            renewOggPageCrc(&out[at], span.length);
        }
    }
    file = std::move(out);
    return true;
}

} // namespace

bool addVorbisComments(std::vector<uint8_t>& file, AudioFormat format,
                       const std::vector<std::string>& comments, std::string& problem)
{
    // With assertions compiled out, a format other than Flac goes down the Ogg path.
    assert(format == AudioFormat::Flac || format == AudioFormat::OggVorbis);
    return format == AudioFormat::Flac ? addToFlac(file, comments, problem)
                                       : addToOgg(file, comments, problem);
}

} // namespace kalvitone
