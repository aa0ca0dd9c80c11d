// The resample to another rate. A 1 kHz sine, made at each of the engine's rates and rounded to
// 16 bits as the engine would write it, resampled to 48 kHz: its frequency measures
// 1000 +/- 1 Hz, and nothing else in the spectrum of the result reaches -90 dB against the tone
// (no alias or image of it). A 1 kHz sine document rendered at 44.1 kHz has components of its
// own up to about -72 dB; resampled to 48 kHz, no 50 Hz band of its spectrum is higher than the
// render's own by more than 0.5 dB unless it stays under -90 dB: the resample adds nothing audible.

#include "mastering/Resample.h"
#include "engine/RenderPipeline.h"
#include "mastering/SampleFormat.h"
#include "tests/mastering/FrequencyContent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kalvitone::mastering {
namespace {

using testing::Spectrum;
using testing::spectrumOf;

double decibelsOf(double ratio) { return 20 * std::log10(std::max(ratio, 1e-300)); }

TEST(Resample, ASineKeepsItsFrequencyAndGainsNoAliasAt48k)
{
    for (const int32_t rate : {11025, 22050, 44100}) {
        SCOPED_TRACE(rate);
        Signal sine;
        sine.rate = rate;
        sine.channels = 1;
        sine.samples.resize(size_t(rate) * 2);
        for (size_t i = 0; i < sine.samples.size(); ++i)
            sine.samples[i] = 0.5 * std::sin(2 * std::numbers::pi * 1000 * double(i) / rate);
        roundToFormat(sine, SampleFormat::Signed16);

        const ResampleResult result = resampled(sine, 48000);
        ASSERT_TRUE(result.ok) << result.problem;
        EXPECT_EQ(result.signal.rate, 48000);
        EXPECT_EQ(result.signal.frames(), 96000u);
        // Half a second in, clear of the ends.
        const Spectrum spectrum = spectrumOf(result.signal, 65536, 24000, 65536);
        EXPECT_NEAR(spectrum.peakHz(), 1000, 1);
        const double peak = spectrum.peak();
        double worst = -300;
        for (size_t i = 0; i < spectrum.magnitude.size(); ++i)
            if (std::fabs(double(i) * spectrum.binHz - 1000) > 20)
                worst = std::max(worst, decibelsOf(spectrum.magnitude[i] / peak));
        EXPECT_LT(worst, -90);
    }
}

// The largest magnitude in each 50 Hz band up to 22 kHz, against the spectrum's peak.
std::vector<double> bandLevels(const Spectrum& spectrum)
{
    const double peak = spectrum.peak();
    std::vector<double> bands(440, -300);
    for (size_t i = 0; i < spectrum.magnitude.size(); ++i) {
        const size_t band = size_t(double(i) * spectrum.binHz / 50);
        if (band < bands.size())
            bands[band] = std::max(bands[band], decibelsOf(spectrum.magnitude[i] / peak));
    }
    return bands;
}

TEST(Resample, ASineDocumentAt48kHasNothingAudibleTheRenderLacks)
{
    SoundParameters sound;
    sound.resetToDefaults();
    sound.sampleRateIndex = 2;
    sound.sampleFormat = 1;
    sound.baseFrequency = 1000;
    sound.durationMs = 3000;
    RenderContext context;
    const Signal render = signalOfImage(renderFreshImage(sound, context));
    ResampleResult result = resampled(render, 48000);
    ASSERT_TRUE(result.ok) << result.problem;
    roundToFormat(result.signal, SampleFormat::Signed24);

    // The same 1.49 s, half a second in, at both rates, with bins fine enough to compare.
    const Spectrum before = spectrumOf(render, 65536, 22050, 262144);
    const Spectrum after = spectrumOf(result.signal, 71332, 24000, 262144);
    EXPECT_NEAR(after.peakHz(), 1000, 1);
    const std::vector<double> a = bandLevels(before), b = bandLevels(after);
    for (size_t band = 0; band < a.size(); ++band) {
        SCOPED_TRACE(band * 50);
        EXPECT_LE(b[band], std::max(a[band], -90.0) + 0.5);
    }
}

TEST(Resample, LengthFollowsTheRatioAndEqualRatesChangeNothing)
{
    Signal stereo;
    stereo.rate = 22050;
    stereo.channels = 2;
    stereo.samples.assign(2 * 2205, 0.25);
    const ResampleResult up = resampled(stereo, 44100);
    ASSERT_TRUE(up.ok);
    EXPECT_EQ(up.signal.channels, 2);
    EXPECT_EQ(up.signal.frames(), 4410u);

    const ResampleResult same = resampled(stereo, 22050);
    ASSERT_TRUE(same.ok);
    EXPECT_EQ(same.signal.samples, stereo.samples);
}

} // namespace
} // namespace kalvitone::mastering
