#pragma once
// The sound text: a whole sound in one short line, to paste into a chat, a link or a string in
// a program's source.
//
//   kvt1:<the 1100-byte sound document, compressed as a zlib stream, in URL-safe base64>
//
// The base64 is canonical (no padding, unused bits zero: Base64Url.h) and the zlib
// stream carries its own Adler-32 check, so a changed character is caught rather than loaded as
// another sound. The starter sounds' texts are 440 to 923 characters long.
//
// Decoding is strict, and checks in this order: the prefix (or a link ending in "#kvt1:..."),
// the alphabet, the stream and its check, the inflated length of exactly 1100 bytes, nothing
// after the stream, canonical base64; the document then goes through the same all-or-nothing
// load as a file (readDocument). Spaces and line ends around the text are ignored; inside it
// they are bad characters. Each refusal is one plain sentence, e.g. "this text is cut short".

#include "model/SoundDocument.h"
#include "model/SoundParameters.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalvitone {

constexpr std::string_view SoundTextPrefix = "kvt1:";

// The text of a document. REQUIRES: document.size() == DocumentSize.
std::string documentToText(std::span<const uint8_t> document);

// The text of the set's document.
std::string soundToText(const SoundParameters& sound);

struct SoundTextDecode {
    bool ok = false;
    std::vector<uint8_t> document; // when ok: DocumentSize bytes, not yet checked as a document
    std::string problem;           // when !ok: one sentence, e.g. "this text is cut short"
};

// The document bytes a text (or a link ending in "#kvt1:...") holds.
SoundTextDecode decodeSoundText(std::string_view text);

// Whether `text` is meant as a sound text rather than, say, a file name: after the spaces
// around it, it starts with "kvt1:" or holds "#kvt1:" (a link). Says nothing about its validity.
bool isSoundText(std::string_view text);

// Decodes `text` and reads its document into `into`, all or nothing: on a problem `into` is
// unchanged.
DocumentReadResult readSoundText(std::string_view text, SoundParameters& into);

} // namespace kalvitone
