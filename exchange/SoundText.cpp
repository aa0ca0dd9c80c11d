#include "exchange/SoundText.h"

#include "exchange/Base64Url.h"

#include <zlib.h>

#include <cassert>
#include <new>

namespace kalvitone {

namespace {

constexpr std::string_view Spaces = " \t\r\n";
constexpr std::string_view LinkMark = "#kvt1:"; // a link's fragment
static_assert(LinkMark.substr(1) == SoundTextPrefix);

std::string_view trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(Spaces);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Spaces) - first + 1);
}

SoundTextDecode refused(std::string problem) { return {false, {}, std::move(problem)}; }

// Inflates a zlib stream that must hold exactly one document and nothing after it.
SoundTextDecode inflateDocument(std::span<const uint8_t> stream)
{
    // One byte more than a document, so that a longer stream shows itself.
    std::vector<uint8_t> out(DocumentSize + 1);
    z_stream z {};
    if (inflateInit(&z) != Z_OK)
        return refused("there is not enough memory to read this text");
    z.next_in = const_cast<Bytef*>(stream.data()); // zlib's interface; the input is only read
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    // Block by block, so that the end of the last block is seen: the bits that pad it to a
    // whole byte are read by no one and must be zero, as base64's unused bits must, so that a
    // changed character there is caught too.
    int status = Z_OK;
    bool padChecked = false;
    while (status == Z_OK && z.avail_out > 0 && (z.avail_in > 0 || !padChecked)) {
        const uInt before = z.avail_in;
        status = inflate(&z, Z_BLOCK);
        const bool lastBlockDone = (z.data_type & 64) && (z.data_type & 128);
        if (status == Z_OK && lastBlockDone && !padChecked) {
            const int padBits = z.data_type & 7;
            if (padBits > 0 && (z.next_in[-1] >> (8 - padBits)) != 0) {
                inflateEnd(&z);
                return refused("this text is damaged");
            }
            padChecked = true;
        }
        if (status == Z_OK && z.avail_in == before && !lastBlockDone)
            break; // no progress: the input has run out
    }
    const size_t produced = out.size() - z.avail_out;
    const size_t unread = z.avail_in;
    inflateEnd(&z);

    if (status == Z_MEM_ERROR)
        return refused("there is not enough memory to read this text");
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
        return refused("this text is damaged"); // a bad header, bad data or a failed check
    if (produced > DocumentSize)
        return refused("this text holds more than a sound document");
    if (status != Z_STREAM_END)
        return refused("this text is cut short");
    if (produced != DocumentSize)
        return refused("this text holds " + std::to_string(produced) + " bytes, not a " +
                       std::to_string(DocumentSize) + "-byte sound document");
    if (unread > 0)
        return refused("this text has more after the end of its sound");
    out.resize(DocumentSize);
    return {true, std::move(out), {}};
}

} // namespace

std::string documentToText(std::span<const uint8_t> document)
{
    assert(document.size() == DocumentSize);
    // Level 9: the shortest text; the same document always gives the same text.
    uLongf size = compressBound(static_cast<uLong>(document.size()));
    std::vector<uint8_t> stream(size);
    const int status =
        compress2(stream.data(), &size, document.data(), static_cast<uLong>(document.size()), 9);
    // Cannot fail: the buffer has the bound's size, and the level is valid. Out of memory is
    // thrown, as any allocation's.
    if (status == Z_MEM_ERROR)
        throw std::bad_alloc();
    assert(status == Z_OK);
    stream.resize(size);
    return std::string(SoundTextPrefix) + encodeBase64Url(stream);
}

std::string soundToText(const SoundParameters& sound) { return documentToText(writeDocument(sound)); }

bool isSoundText(std::string_view text)
{
    text = trimmed(text);
    return text.starts_with(SoundTextPrefix) || text.find(LinkMark) != std::string_view::npos;
}

SoundTextDecode decodeSoundText(std::string_view text)
{
    text = trimmed(text);
    if (text.empty())
        return refused("the text is empty");
    if (!text.starts_with(SoundTextPrefix)) {
        // A link: the text is its fragment.
        const size_t mark = text.rfind(LinkMark);
        if (mark != std::string_view::npos)
            text = text.substr(mark + 1);
        else if (SoundTextPrefix.starts_with(text))
            return refused("this text is cut short");
        else
            return refused("this is not a Kalvitone sound text");
    }
    const std::string_view body = text.substr(SoundTextPrefix.size());
    if (body.empty())
        return refused("this text is cut short");

    const Base64UrlDecode decoded = decodeBase64Url(body);
    if (decoded.badCharacter) {
        const char c = body[*decoded.badCharacter];
        const size_t position = SoundTextPrefix.size() + *decoded.badCharacter + 1;
        std::string shown = c > ' ' && c < 127 ? std::string("'") + c + "'" : "a space or control character";
        if (static_cast<unsigned char>(c) >= 128)
            shown = "a character outside ASCII";
        return refused("this text holds " + shown + " at character " + std::to_string(position) +
                       ", which no sound text has");
    }
    SoundTextDecode document = inflateDocument(decoded.bytes);
    if (document.ok && !decoded.canonical)
        return refused("this text is damaged");
    return document;
}

DocumentReadResult readSoundText(std::string_view text, SoundParameters& into)
{
    const SoundTextDecode decoded = decodeSoundText(text);
    if (!decoded.ok)
        return {false, decoded.problem};
    DocumentReadResult read = readDocument(decoded.document, into);
    if (!read.ok)
        read.problem = "this text holds no sound document: " + read.problem;
    return read;
}

} // namespace kalvitone
