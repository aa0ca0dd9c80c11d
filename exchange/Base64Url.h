#pragma once
// URL-safe base64 (the alphabet A-Z a-z 0-9 - _) without padding, in its canonical form only:
// every three bytes become four characters, a last one or two bytes two or three characters
// whose unused low bits are zero. Such a text survives links, chat lines and string literals
// unchanged, and each byte string has exactly one text.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalvitone {

std::string encodeBase64Url(std::span<const uint8_t> bytes);

struct Base64UrlDecode {
    std::vector<uint8_t> bytes; // every whole byte the text holds
    // The position of the first character outside the alphabet, if there is one; then `bytes`
    // holds what came before it.
    std::optional<size_t> badCharacter;
    // False when the text is not canonical: a lone last character (length 4n + 1), or unused
    // bits of the last character that are not zero.
    bool canonical = true;
};

// Decodes as far as the text allows; the caller decides what a bad character or a
// non-canonical end means.
Base64UrlDecode decodeBase64Url(std::string_view text);

} // namespace kalvitone
