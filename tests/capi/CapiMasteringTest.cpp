// The level and format options and the measure through the shared library: the options struct
// read by its size, the steps' bytes and levels, and the refusals that name the field.

#include "kalvitone/kalvitone.h"
#include "tests/capi/SoundHandles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace kalvitone::testing {
namespace {

// Sounds are made through the C interface, then rendered and measured under different options. The
// helpers turn its out-parameters into plain values: an owning handle, a byte vector, a filled
// levels struct. Each test builds its own sound, so no handle is shared between tests. The size
// member of both structs has to be set before a call, because the library takes from it how much
// of the struct it may read or write. Renders are compared byte for byte, while measured levels
// get a tolerance.
Sound starter(const char* name)
{
    Sound sound(kvt_sound_new());
    EXPECT_EQ(kvt_sound_load_starter(sound.get(), name), 0) << kvt_last_error();
    return sound;
}

// Tests start from this initialised struct and switch on just the steps they check, so a
// difference in the result comes from those steps.
kvt_render_options noOptions()
{
    kvt_render_options options;
    kvt_render_options_init(&options);
    return options;
}

// The library hands out the image as its own allocation, so it is copied and then given back
// through kvt_free. Since wave and size start as null and 0, a refused call that leaves them alone
// yields an empty vector.
std::vector<uint8_t> renderWith(const kvt_sound* sound, const kvt_render_options* options)
{
    void* wave = nullptr;
    size_t size = 0;
    EXPECT_EQ(kvt_render_with(sound, options, &wave, &size), 0) << kvt_last_error();
    std::vector<uint8_t> bytes(static_cast<uint8_t*>(wave), static_cast<uint8_t*>(wave) + size);
    kvt_free(wave);
    return bytes;
}

kvt_levels measure(const kvt_sound* sound, const kvt_render_options* options)
{
    kvt_levels levels;
    // Without this the library would read an indeterminate size, as the struct is otherwise
    // uninitialised here.
    levels.size = sizeof levels;
    EXPECT_EQ(kvt_sound_measure(sound, options, &levels), 0) << kvt_last_error();
    return levels;
}

// Copying avoids an unaligned read. The bytes are taken in host order, which matches WAVE fields
// on a little-endian machine, and the four bytes from at must lie inside the vector.
uint32_t word(const std::vector<uint8_t>& bytes, size_t at)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

TEST(LibraryMastering, WithNothingOnTheBytesAreKvtRendersWhateverSizeTheCallerKnows)
{
    const Sound sound = starter("coin-bright");
    const std::vector<uint8_t> plain = renderOf(sound.get());
    kvt_render_options none = noOptions();
    EXPECT_EQ(renderWith(sound.get(), nullptr), plain);
    EXPECT_EQ(renderWith(sound.get(), &none), plain);
    // An older caller knows only the size: every later field is off.
    kvt_render_options sizeOnly = noOptions();
    sizeOnly.size = sizeof sizeOnly.size;
    sizeOnly.use_loudness = 1; // beyond its size, so not read
    sizeOnly.loudness_lufs = -18;
    EXPECT_EQ(renderWith(sound.get(), &sizeOnly), plain);
    // A later caller's struct whose new fields are all off.
    struct Later {
        // The known options come first, so a pointer to them is also the start of the longer
        // struct. Zero in the extra bytes is accepted; the last test puts 1 there and is refused.
        kvt_render_options known;
        int64_t newField;
    } later {noOptions(), 0};
    later.known.size = sizeof later;
    EXPECT_EQ(renderWith(sound.get(), &later.known), plain);
}

TEST(LibraryMastering, TheStepsReachTheirTargetsAndTheMeasureSaysSo)
{
    const Sound sound = starter("click-button");
    kvt_render_options options = noOptions();
    options.use_loudness = 1;
    options.loudness_lufs = -32; // within reach: at -30 its true peak would pass -1 dBTP
    options.use_trim = 1;
    options.trim_dbfs = -60;
    options.rate = 48000;
    options.bits = 24;
    const std::vector<uint8_t> file = renderWith(sound.get(), &options);
    ASSERT_GT(file.size(), 44u);
    // In the WAVE header the sample rate is the 32-bit word at byte 24, and the bits per sample
    // start at byte 34.
    EXPECT_EQ(word(file, 24), 48000u);
    EXPECT_EQ(file[34], 24);
    EXPECT_EQ(renderWith(sound.get(), &options), file); // the same bytes every time

    const kvt_levels plain = measure(sound.get(), nullptr);
    // The untouched sound lies near -34 LUFS, so the -32 asked for above is a real change of about
    // 2 dB.
    EXPECT_NEAR(plain.integrated_lufs, -34, 0.5);
    EXPECT_GT(plain.trailing_quiet_ms, 100);
    EXPECT_EQ(plain.quiet_dbfs, -60);
    const kvt_levels mastered = measure(sound.get(), &options);
    EXPECT_NEAR(mastered.integrated_lufs, -32, 0.01);
    EXPECT_LE(mastered.true_peak_dbtp, -1);
    EXPECT_LT(mastered.trailing_quiet_ms, 10);
    // What follows the 44-byte header is mono at 3 bytes a sample: 14400 bytes would be 4800
    // samples, or 100 ms at 48000 Hz.
    EXPECT_NEAR(mastered.duration_ms, 1000.0 * (file.size() - 44) / 3 / 48000, 0.001);

    kvt_render_options floats = noOptions();
    floats.bits = 32;
    const std::vector<uint8_t> floatFile = renderWith(sound.get(), &floats);
    EXPECT_EQ(floatFile[20], 3); // IEEE float
    // The float header is 14 bytes longer: 2 for the format extension size and 12 for the fact
    // chunk. Each 2-byte sample becomes 4 bytes, so 1000 data bytes would give 58 + 2000.
    EXPECT_EQ(floatFile.size(), 58 + (renderOf(sound.get()).size() - 44) / 2 * 4);
}

TEST(LibraryMastering, ASmallLevelsStructGetsOnlyTheFieldsThatFit)
{
    const Sound sound = starter("coin-bright");
    kvt_levels levels;
    // The fill pattern makes a write beyond the declared size visible in the comparison at the
    // end.
    std::memset(&levels, 0xAB, sizeof levels);
    // The size ends just before true_peak_dbtp, so that field is the first one the library has to
    // leave alone.
    levels.size = offsetof(kvt_levels, true_peak_dbtp);
    ASSERT_EQ(kvt_sound_measure(sound.get(), nullptr, &levels), 0) << kvt_last_error();
    EXPECT_EQ(levels.size, offsetof(kvt_levels, true_peak_dbtp));
    EXPECT_NEAR(levels.integrated_lufs, measure(sound.get(), nullptr).integrated_lufs, 1e-9);
    uint8_t untouched[sizeof levels - offsetof(kvt_levels, true_peak_dbtp)];
    std::memset(untouched, 0xAB, sizeof untouched);
    EXPECT_EQ(std::memcmp(&levels.true_peak_dbtp, untouched, sizeof untouched), 0);
}

TEST(LibraryMastering, SilenceMeasuresMinusInfinity)
{
    Sound sound(kvt_sound_new());
    ASSERT_EQ(kvt_sound_set(sound.get(), "volume", 0), 0);
    const kvt_levels levels = measure(sound.get(), nullptr);
    // isinf is also true for plus infinity, hence the separate check of the sign.
    EXPECT_TRUE(std::isinf(levels.integrated_lufs) && levels.integrated_lufs < 0);
    EXPECT_TRUE(std::isinf(levels.true_peak_dbtp) && levels.true_peak_dbtp < 0);
}

TEST(LibraryMastering, AnOptionOutOfRangeIsRefusedByNameAndNothingIsHandedOut)
{
    struct Case {
        // The lambdas capture nothing, so they convert to plain function pointers. Each one spoils
        // a single option of a fresh struct.
        void (*set)(kvt_render_options&);
        const char* reason;
    };
    const Case cases[] = {
        {[](kvt_render_options& o) { o.size = 0; }, "options.size 0 is too small"},
        {[](kvt_render_options& o) { o.use_loudness = 1, o.loudness_lufs = 3; },
         "loudness_lufs 3 is not from -60 to 0"},
        {[](kvt_render_options& o) { o.use_loudness = 1, o.loudness_lufs = NAN; }, "loudness_lufs nan"},
        {[](kvt_render_options& o) { o.use_true_peak = 1, o.true_peak_dbtp = -61; }, "true_peak_dbtp -61"},
        {[](kvt_render_options& o) { o.use_peak = 1, o.peak_dbfs = 0.5; }, "peak_dbfs 0.5"},
        {[](kvt_render_options& o) { o.use_trim = 1, o.trim_dbfs = 0; },
         "trim_dbfs 0 is not from -120 to below 0"},
        {[](kvt_render_options& o) { o.rate = 4000; }, "rate 4000 is not 0 or from 8000 to 192000"},
        {[](kvt_render_options& o) { o.bits = 12; }, "bits 12 is not 0, 8, 16, 24 or 32"},
    };
    const Sound sound = starter("coin-bright");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        kvt_render_options options = noOptions();
        c.set(options);
        // The out-parameters start with recognisable values, so even a refused call that wrote
        // null and 0 would be noticed.
        void* wave = &options;
        size_t size = 7;
        EXPECT_EQ(kvt_render_with(sound.get(), &options, &wave, &size), -1);
        EXPECT_EQ(kvt_last_error_code(), KVT_ERROR_OUT_OF_RANGE);
        EXPECT_NE(std::string(kvt_last_error()).find(c.reason), std::string::npos) << kvt_last_error();
        EXPECT_EQ(wave, &options);
        EXPECT_EQ(size, 7u);
        // Zeroed first, so a duration of 0 after the refusal shows that no measurement was stored.
        kvt_levels levels {};
        levels.size = sizeof levels;
        EXPECT_EQ(kvt_sound_measure(sound.get(), &options, &levels), -1);
        EXPECT_EQ(levels.duration_ms, 0);
    }

    struct Later {
        kvt_render_options known;
        int32_t newField;
    } later {noOptions(), 1};
    later.known.size = sizeof later;
    void* wave = nullptr;
    size_t size = 0;
    EXPECT_EQ(kvt_render_with(sound.get(), &later.known, &wave, &size), -1);
    EXPECT_NE(std::string(kvt_last_error()).find("fields this library does not know"), std::string::npos);
    EXPECT_EQ(kvt_render_with(sound.get(), nullptr, nullptr, &size), -1);
    EXPECT_EQ(kvt_last_error_code(), KVT_ERROR_NULL_ARGUMENT);
    EXPECT_EQ(kvt_sound_measure(sound.get(), nullptr, nullptr), -1);
    EXPECT_EQ(kvt_last_error_code(), KVT_ERROR_NULL_ARGUMENT);
}

} // namespace
} // namespace kalvitone::testing
