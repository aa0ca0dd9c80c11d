// Fuzzes the C interface with any bytes a caller may hand it: kvt_sound_load_table, then
// kvt_sound_load, save, load again, set a field named by the input, and render, as an image
// and as samples.
//
// Checked for every input, besides the sanitizers' own checks:
// - a refused table or document returns -1 with its code and a reason and leaves the sound as
//   it was;
// - an accepted one saves as 1100 bytes that load again into the same sound;
// - kvt_sound_set of any 32-bit value under any field name succeeds, and a failing call
//   (a name the input spells) changes nothing;
// - a render (held to the work budget of the render target) is a well-formed Wave image, a
//   copy of the sound renders the same bytes, kvt_render_format gives the image's shape and
//   kvt_render_int16 its samples, and a buffer a frame short is refused.

#include "engine/WaveImage.h"
#include "fuzz/FuzzSupport.h"
#include "kalvitone/kalvitone.h"
#include "libkalvitone/SoundHandle.h"
#include "model/ByteOrder.h"
#include "model/SoundDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace kalvitone;

namespace {

std::vector<uint8_t> saved(const kvt_sound* sound)
{
    std::vector<uint8_t> bytes(KVT_DOCUMENT_SIZE);
    KALVITONE_FUZZ_CHECK(kvt_sound_save(sound, bytes.data(), bytes.size()) == KVT_DOCUMENT_SIZE);
    return bytes;
}

std::vector<uint8_t> rendered(const kvt_sound* sound)
{
    void* wave = nullptr;
    size_t size = 0;
    KALVITONE_FUZZ_CHECK(kvt_render(sound, &wave, &size) == 0);
    std::vector<uint8_t> bytes(static_cast<uint8_t*>(wave), static_cast<uint8_t*>(wave) + size);
    kvt_free(wave);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kvt_sound* sound = kvt_sound_new();
    KALVITONE_FUZZ_CHECK(sound);
    const std::vector<uint8_t> before = saved(sound);

    // The input as a table file, into the curve its first byte names (3: none).
    const int curve = size > 0 ? data[0] % 4 : 0;
    if (kvt_sound_load_table(sound, curve, data, size) != 0) {
        KALVITONE_FUZZ_CHECK(kvt_last_error_code() ==
                             (curve == 3 ? KVT_ERROR_OUT_OF_RANGE : KVT_ERROR_NOT_A_TABLE));
        KALVITONE_FUZZ_CHECK(saved(sound) == before);
    }

    if (kvt_sound_load(sound, data, size) != 0) {
        KALVITONE_FUZZ_CHECK(kvt_last_error()[0] != '\0');
        KALVITONE_FUZZ_CHECK(saved(sound) == before);
        kvt_sound_free(sound);
        return 0;
    }

    const std::vector<uint8_t> document = saved(sound);
    kvt_sound* again = kvt_sound_new();
    KALVITONE_FUZZ_CHECK(kvt_sound_load(again, document.data(), document.size()) == 0);
    KALVITONE_FUZZ_CHECK(saved(again) == document);
    kvt_sound_free(again);

    // Bytes after the document name a field and give it a value.
    if (size >= DocumentSize + 5) {
        const uint8_t* extra = data + DocumentSize;
        const char* name = kvt_field_name(extra[0] % kvt_field_count());
        KALVITONE_FUZZ_CHECK(kvt_sound_set(sound, name, static_cast<int32_t>(getLe32(extra + 1))) == 0);
        const std::vector<uint8_t> set = saved(sound);
        const std::string spelled(reinterpret_cast<const char*>(extra + 5), size - DocumentSize - 5);
        int64_t value = 0;
        if (kvt_sound_set(sound, spelled.c_str(), 1) != 0) {
            KALVITONE_FUZZ_CHECK(saved(sound) == set);
            KALVITONE_FUZZ_CHECK(kvt_sound_get(sound, spelled.c_str(), &value) == -1);
        }
    }

    fuzz::fitWorkBudget(sound->set);
    const std::vector<uint8_t> image = rendered(sound);
    fuzz::checkWaveImage(WaveImage {image});
    kvt_sound* copy = kvt_sound_copy(sound);
    KALVITONE_FUZZ_CHECK(copy && rendered(copy) == image);
    kvt_sound_free(copy);

    uint64_t frames = 0;
    int32_t rate = 0, channels = 0;
    KALVITONE_FUZZ_CHECK(kvt_render_format(sound, &frames, &rate, &channels) == 0);
    const uint32_t bits = getLe16(image.data() + 34);
    KALVITONE_FUZZ_CHECK(uint32_t(channels) == getLe16(image.data() + 22) &&
                         uint32_t(rate) == getLe32(image.data() + 24));
    KALVITONE_FUZZ_CHECK(frames * uint64_t(channels) * (bits / 8) == image.size() - WaveHeaderSize);
    std::vector<int16_t> samples(frames * uint64_t(channels));
    KALVITONE_FUZZ_CHECK(kvt_render_int16(sound, samples.data(), frames) == 0);
    for (size_t k = 0; k < samples.size(); ++k) {
        const uint8_t* at = image.data() + WaveHeaderSize + (bits / 8) * k;
        KALVITONE_FUZZ_CHECK(samples[k] == (bits == 8 ? int16_t((at[0] - 128) * 256) : int16_t(getLe16(at))));
    }
    if (frames > 0) {
        KALVITONE_FUZZ_CHECK(kvt_render_float(sound, reinterpret_cast<float*>(samples.data()), frames - 1) ==
                             -1);
        KALVITONE_FUZZ_CHECK(kvt_last_error_code() == KVT_ERROR_BUFFER_TOO_SMALL);
    }
    kvt_sound_free(sound);
    return 0;
}
