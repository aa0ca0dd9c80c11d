#pragma once
// What the C interface's in-process tests share: a kvt_sound owned by a unique_ptr, and a sound's
// saved document and rendered Wave image as byte vectors, each checked as it is made (a save that
// writes more or less than one document, a render that fails, fail the calling test).

#include "kalvitone/kalvitone.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace kalvitone::testing {

struct SoundFree {
    void operator()(kvt_sound* sound) const { kvt_sound_free(sound); }
};
using Sound = std::unique_ptr<kvt_sound, SoundFree>;

// The 1100-byte document of `sound`, saved into a larger buffer so that a save writing past the
// document shows.
inline std::vector<uint8_t> documentOf(const kvt_sound* sound)
{
    std::vector<uint8_t> bytes(KVT_DOCUMENT_SIZE + 10, 0xEE);
    EXPECT_EQ(kvt_sound_save(sound, bytes.data(), bytes.size()), KVT_DOCUMENT_SIZE);
    bytes.resize(KVT_DOCUMENT_SIZE);
    return bytes;
}

// The Wave image kvt_render gives for `sound`, copied out and freed.
inline std::vector<uint8_t> renderOf(const kvt_sound* sound)
{
    void* wave = nullptr;
    size_t size = 0;
    EXPECT_EQ(kvt_render(sound, &wave, &size), 0) << kvt_last_error();
    std::vector<uint8_t> bytes(static_cast<uint8_t*>(wave), static_cast<uint8_t*>(wave) + size);
    kvt_free(wave);
    return bytes;
}

} // namespace kalvitone::testing
