#pragma once
// Little-endian integer coding for the program's file formats, byte by byte, so that no
// struct is ever copied to or from a file and the host's byte order never matters.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kalvitone {

inline void putLe16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void putLe32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

inline void putLe32(std::vector<uint8_t>& out, int32_t v) { putLe32(out, static_cast<uint32_t>(v)); }

inline void storeLe16(uint8_t* at, uint16_t v)
{
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
}

inline void storeLe32(uint8_t* at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(v >> (8 * i));
}

// REQUIRES: at points to at least 2 readable bytes.
inline uint16_t getLe16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

// REQUIRES: at points to at least 4 readable bytes.
inline uint32_t getLe32(const uint8_t* at)
{
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

inline int32_t getLe32Signed(const uint8_t* at) { return static_cast<int32_t>(getLe32(at)); }

// A read position in a block of bytes: the in-memory stand-in for an open file that
// several streams are read from one after another.
struct ByteReader {
    std::span<const uint8_t> bytes;
    size_t position = 0;

    size_t remaining() const { return position < bytes.size() ? bytes.size() - position : 0; }

    // Reads one int32 if four bytes remain; otherwise reads nothing and returns false.
    bool readInt32(int32_t& value)
    {
        if (remaining() < 4)
            return false;
        value = getLe32Signed(bytes.data() + position);
        position += 4;
        return true;
    }
};

} // namespace kalvitone
