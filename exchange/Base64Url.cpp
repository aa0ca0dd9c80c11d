#include "exchange/Base64Url.h"

#include <array>

namespace kalvitone {

namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// 0..63 for a character of the alphabet, -1 for any other byte.
constexpr std::array<int8_t, 256> digitValues = [] {
    std::array<int8_t, 256> values {};
    values.fill(-1);
    for (size_t i = 0; i < Alphabet.size(); ++i)
        values[static_cast<uint8_t>(Alphabet[i])] = static_cast<int8_t>(i);
    return values;
}();

} // namespace

std::string encodeBase64Url(std::span<const uint8_t> bytes)
{
    std::string text;
    text.reserve((bytes.size() * 4 + 2) / 3);
    uint32_t bits = 0; // the pending bits, `count` of them, at the low end
    int count = 0;
    for (uint8_t byte : bytes) {
        bits = (bits << 8) | byte;
        count += 8;
        while (count >= 6) {
            count -= 6;
            text += Alphabet[(bits >> count) & 63];
        }
    }
    if (count > 0) // the last character's unused low bits are zero
        text += Alphabet[(bits << (6 - count)) & 63];
    return text;
}

Base64UrlDecode decodeBase64Url(std::string_view text)
{
    Base64UrlDecode result;
    result.bytes.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const int8_t digit = digitValues[static_cast<uint8_t>(text[i])];
        if (digit < 0) {
            result.badCharacter = i;
            return result;
        }
        bits = (bits << 6) | static_cast<uint32_t>(digit);
        count += 6;
        if (count >= 8) {
            count -= 8;
            result.bytes.push_back(static_cast<uint8_t>(bits >> count));
        }
    }
    // Two or four bits may be left over, and must be zero; six mean a lone last character.
    result.canonical = count < 6 && (bits & ((1u << count) - 1)) == 0;
    return result;
}

} // namespace kalvitone
