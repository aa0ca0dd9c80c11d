/*
 * Turns the option struct a C caller fills in into the OutputOptions that rendering and measuring
 * work from. The struct is first copied into this library's own layout, guided by the size it
 * carries, and only that copy is read for option values. Each step that is switched on then has
 * its value checked and stored, and the first bad value ends the conversion with a Failure. Steps
 * left off keep whatever a default OutputOptions holds. The size must be set before any of this,
 * which is what kvt_render_options_init does along with zeroing the rest.
 */
#include "MasteringOptions.h"

#include "Boundary.h"

#include "mastering/Resample.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace kalvitone::capi {

namespace {

// A number as the range's text shows it: "-60", "0.5".
std::string shown(double value)
{
    // %g keeps six significant digits and drops trailing zeros, so -60.0 gives "-60" and 192000
    // stays "192000"; its longest results fit well within 32 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The failure for `field`'s `value`, e.g. "loudness_lufs 3 is not from -60 to 0".
[[noreturn]] void failRange(const char* field, double value, const std::string& range)
{
    throw Failure {KVT_ERROR_OUT_OF_RANGE, std::string(field) + " " + shown(value) + " is not " + range};
}

// The caller's options in this library's layout: what their `size` covers, the rest off.
kvt_render_options knownFields(const kvt_render_options& given)
{
    // Starting from an initialised struct is what turns off the fields a smaller caller does not
    // cover, since the copy at the end overwrites only the front part.
    kvt_render_options known;
    kvt_render_options_init(&known);
    if (given.size < sizeof given.size)
        throw Failure {KVT_ERROR_OUT_OF_RANGE, "options.size " + std::to_string(given.size) +
                                                   " is too small; set it with kvt_render_options_init"};
    if (given.size > sizeof known) {
        // A later header's fields: this library cannot do what they ask, so they must be off.
        const unsigned char* later = reinterpret_cast<const unsigned char*>(&given) + sizeof known;
        // With 80 bytes known and a given size of 96, bytes 80 to 95 are looked at. One non-zero
        // byte is enough to refuse the struct, padding included.
        for (size_t i = 0; i < given.size - sizeof known; ++i)
            if (later[i] != 0)
                throw Failure {KVT_ERROR_OUT_OF_RANGE,
                               "options.size " + std::to_string(given.size) +
                                   " holds fields this library does not know; it knows " +
                                   std::to_string(sizeof known) + " bytes"};
    }
    // This also overwrites known.size with the caller's size, so the result's size tells what was
    // given and not how large the copy is.
    std::memcpy(&known, &given, std::min(given.size, sizeof known));
    return known;
}

double level(const char* field, double value)
{
    // Written as a negated "inside" test so that NaN is refused too: every ordered comparison with
    // NaN is false, and a plain "below or above" test would let it through.
    if (!(value >= mastering::LowestTargetDb && value <= mastering::HighestTargetDb))
        failRange(field, value,
                  "from " + shown(mastering::LowestTargetDb) + " to " + shown(mastering::HighestTargetDb));
    return value;
}

} // namespace

OutputOptions outputOptionsOf(const kvt_render_options* given)
{
    OutputOptions output;
    if (!given)
        return output;
    const kvt_render_options o = knownFields(*given);
    mastering::MasteringOptions& m = output.mastering;
    // A level is checked only when its switch is on, so an odd number left behind a switch of 0
    // causes no failure.
    if (o.use_loudness)
        m.levels.loudnessLufs = level("loudness_lufs", o.loudness_lufs);
    if (o.use_true_peak)
        m.levels.truePeakDbtp = level("true_peak_dbtp", o.true_peak_dbtp);
    if (o.use_peak)
        m.levels.samplePeakDbfs = level("peak_dbfs", o.peak_dbfs);
    if (o.use_trim) {
        // Negated for NaN as in level(). The upper end is exclusive: -0.5 passes and 0 is refused.
        if (!(o.trim_dbfs >= mastering::LowestQuietDb && o.trim_dbfs < 0))
            failRange("trim_dbfs", o.trim_dbfs, "from " + shown(mastering::LowestQuietDb) + " to below 0");
        m.trimDb = o.trim_dbfs;
    }
    // Only 0 means "keep the rate"; a negative rate enters the block and fails the lower bound.
    if (o.rate != 0) {
        if (o.rate < mastering::MinResampleRate || o.rate > mastering::MaxResampleRate)
            failRange("rate", o.rate,
                      "0 or from " + shown(mastering::MinResampleRate) + " to " +
                          shown(mastering::MaxResampleRate));
        m.rate = o.rate;
    }
    // 0 leaves the default sampleFormat in place. Any number without a case, 12 for instance, ends
    // in failRange, which does not return.
    switch (o.bits) {
    case 0: break;
    case 8: output.sampleFormat = mastering::SampleFormat::Unsigned8; break;
    case 16: output.sampleFormat = mastering::SampleFormat::Signed16; break;
    case 24: output.sampleFormat = mastering::SampleFormat::Signed24; break;
    case 32: output.sampleFormat = mastering::SampleFormat::Float32; break;
    default: failRange("bits", o.bits, "0, 8, 16, 24 or 32");
    }
    return output;
}

} // namespace kalvitone::capi

extern "C" {

void kvt_render_options_init(kvt_render_options* options)
{
    if (!options)
        return;
    std::memset(options, 0, sizeof *options); // padding too, so that a copy compares equal
    options->size = sizeof *options;
}

} // extern "C"
