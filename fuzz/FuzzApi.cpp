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
//   kvt_render_int16 its samples, and a buffer a frame short is refused;
// - the input's last bytes as kvt_render_options (in range or not): a refusal is
//   KVT_ERROR_OUT_OF_RANGE with *wave untouched; a file is a well-formed Wave file of the
//   rate and sample size asked for, and kvt_sound_measure of the same options gives its length.

#include "engine/WaveImage.h"
#include "fuzz/FuzzSupport.h"
#include "kalvitone/kalvitone.h"
#include "libkalvitone/SoundHandle.h"
#include "model/ByteOrder.h"
#include "model/SoundDocument.h"

#include <cmath>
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

// Options from up to 8 bytes: which steps are on, and their values, some of them beyond their
// ranges so that the refusals are reached too.
kvt_render_options optionsOf(const uint8_t* bytes, size_t count)
{
    uint8_t b[8] = {};
    std::memcpy(b, bytes, count < sizeof b ? count : sizeof b);
    kvt_render_options options;
    kvt_render_options_init(&options);
    options.use_loudness = b[0] & 1;
    options.loudness_lufs = -int(b[1] % 64);
    options.use_true_peak = (b[0] >> 1) & 1;
    options.true_peak_dbtp = -0.25 * b[2] + 1;
    options.use_peak = (b[0] >> 2) & 1;
    options.peak_dbfs = -0.5 * b[3];
    options.use_trim = (b[0] >> 3) & 1;
    options.trim_dbfs = -int(b[4]);
    const int32_t rates[] = {0, 0, 8000, 11025, 22050, 48000, 96000, 192000, 4000, 200000};
    options.rate = (b[0] >> 4) & 1 ? rates[b[5] % 10] : 0;
    const int32_t bits[] = {0, 8, 16, 24, 32, 12};
    options.bits = bits[b[6] % 6];
    return options;
}

// A RIFF/WAVE file of the shape the options ask for: its chunk sizes add up to its length, its
// rate and sample size are the ones asked for (or the sound's own, `plain`'s).
void checkMasteredFile(const std::vector<uint8_t>& file, const kvt_render_options& options,
                       const std::vector<uint8_t>& plain)
{
    KALVITONE_FUZZ_CHECK(file.size() >= WaveHeaderSize && std::memcmp(file.data(), "RIFF", 4) == 0 &&
                         std::memcmp(file.data() + 8, "WAVE", 4) == 0);
    KALVITONE_FUZZ_CHECK(getLe32(file.data() + 4) == file.size() - 8);
    const uint32_t rate = options.rate != 0 ? uint32_t(options.rate) : getLe32(plain.data() + 24);
    const uint32_t bits = options.bits != 0 ? uint32_t(options.bits) : getLe16(plain.data() + 34);
    KALVITONE_FUZZ_CHECK(getLe32(file.data() + 24) == rate && getLe16(file.data() + 34) == bits);
    const size_t header = bits == 32 ? 58 : WaveHeaderSize;
    KALVITONE_FUZZ_CHECK(file.size() >= header && getLe32(file.data() + header - 4) == file.size() - header);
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

    const kvt_render_options options = optionsOf(data + size - (size < 8 ? size : 8), size < 8 ? size : 8);
    void* wave = nullptr;
    size_t waveSize = 0;
    if (kvt_render_with(sound, &options, &wave, &waveSize) != 0) {
        KALVITONE_FUZZ_CHECK(kvt_last_error_code() == KVT_ERROR_OUT_OF_RANGE && wave == nullptr);
    } else {
        const std::vector<uint8_t> file(static_cast<uint8_t*>(wave), static_cast<uint8_t*>(wave) + waveSize);
        kvt_free(wave);
        checkMasteredFile(file, options, image);
        kvt_levels levels;
        levels.size = sizeof levels;
        KALVITONE_FUZZ_CHECK(kvt_sound_measure(sound, &options, &levels) == 0);
        const size_t header = options.bits == 32 ? 58 : WaveHeaderSize;
        const uint32_t frameBytes = getLe16(file.data() + 32);
        const double fileFrames = double(file.size() - header) / frameBytes;
        KALVITONE_FUZZ_CHECK(std::fabs(levels.duration_ms - 1000.0 * fileFrames / getLe32(file.data() + 24)) <
                             1e-6);
    }
    kvt_sound_free(sound);
    return 0;
}
