// The steps in order on engine renders: a sound no option changes comes back as it was; a
// loudness target is met, or its ceiling kept, as measured on the rounded samples; the trim
// works on the resampled sound before the gain, so a resampled, trimmed sound still starts and
// ends at zero and the threshold is that of the render.

#include "mastering/Mastering.h"
#include "engine/RenderPipeline.h"
#include "mastering/WaveFile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kalvitone::mastering {
namespace {

Signal render(int32_t sampleFormat, int32_t volume, bool boost, int32_t mono = 1)
{
    SoundParameters sound;
    sound.resetToDefaults();
    sound.sampleFormat = sampleFormat;
    sound.volume = volume;
    sound.boostOn = boost;
    sound.mono = mono;
    RenderContext context;
    return signalOfImage(renderFreshImage(sound, context));
}

TEST(Mastering, WithoutOptionsTheSamplesStayAsRendered)
{
    SoundParameters sound;
    sound.resetToDefaults();
    RenderContext context;
    const WaveImage image = renderFreshImage(sound, context);
    const MasteredSound mastered = masterSignal(signalOfImage(image), {}, SampleFormat::Unsigned8);
    ASSERT_TRUE(mastered.ok) << mastered.problem;
    EXPECT_EQ(waveFileOf(mastered.signal, mastered.format), image.bytes);
    EXPECT_EQ(mastered.gain.gainDb, 0);
}

TEST(Mastering, MeetsTheLoudnessOrKeepsTheCeilingInTheWrittenSamples)
{
    struct Case {
        const char* name;
        Signal plain;
        SampleFormat format;
        double lufs;
        bool held;
    };
    const Case cases[] = {
        {"8-bit sound written at 16 bits", render(0, 20224, false), SampleFormat::Signed16, -18, false},
        {"8-bit sound kept at 8 bits", render(0, 20224, false), SampleFormat::Unsigned8, -18, false},
        {"16-bit stereo to 24 bits", render(1, 20224, false, 0), SampleFormat::Signed24, -23, false},
        {"loud boosted sound to float", render(1, 32512, true), SampleFormat::Float32, -14, false},
        {"a target the ceiling holds back", render(1, 20224, false), SampleFormat::Signed16, -3, true},
        {"the same at 8 bits", render(0, 20224, false), SampleFormat::Unsigned8, -3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MasteringOptions options;
        options.levels.loudnessLufs = c.lufs;
        const MasteredSound m = masterSignal(c.plain, options, c.format);
        ASSERT_TRUE(m.ok) << m.problem;
        EXPECT_EQ(m.gain.heldByCeiling(options.levels), c.held);
        if (!c.held) {
            EXPECT_NEAR(m.after.integratedLufs, c.lufs, 0.1);
        }
        EXPECT_LE(m.after.truePeakDbtp, DefaultTruePeakCeiling);
        EXPECT_EQ(m.limitedSamples, 0u);
    }
}

TEST(Mastering, TrimsTheRenderBeforeTheGain)
{
    // A sound whose tail lies between -70 and -60 dBFS: cut as the render has it, although the
    // gain of +30 dB would lift the tail far above the threshold.
    Signal plain;
    plain.rate = 44100;
    plain.channels = 1;
    plain.samples.assign(4410, 0.01);
    plain.samples.insert(plain.samples.end(), 4410, 0.0005);
    MasteringOptions options;
    options.gainDb = 30;
    options.trimDb = -60;
    const MasteredSound m = masterSignal(plain, options, SampleFormat::Float32);
    ASSERT_TRUE(m.ok);
    EXPECT_EQ(m.signal.frames(), 4410u);
    EXPECT_NEAR(m.signal.samples[2000], 0.01 * std::pow(10.0, 1.5), 1e-6);
}

TEST(Mastering, AResampledTrimmedSoundStartsAndEndsAtZero)
{
    MasteringOptions options;
    options.rate = 48000;
    options.trimDb = -60;
    const MasteredSound m = masterSignal(render(1, 20224, false, 0), options, SampleFormat::Signed24);
    ASSERT_TRUE(m.ok) << m.problem;
    EXPECT_EQ(m.signal.rate, 48000);
    ASSERT_GT(m.signal.frames(), 1000u);
    EXPECT_EQ(m.signal.samples[0], 0);
    EXPECT_EQ(m.signal.samples[1], 0);
    EXPECT_EQ(m.signal.samples[m.signal.samples.size() - 2], 0);
    EXPECT_EQ(m.signal.samples.back(), 0);
}

TEST(Mastering, AGivenGainIsAppliedAsItIs)
{
    const Signal plain = render(1, 20224, false);
    MasteringOptions options;
    options.gainDb = -6;
    options.levels.loudnessLufs = -18; // its ceiling still applies, but -6 dB keeps it
    const MasteredSound m = masterSignal(plain, options, SampleFormat::Float32);
    ASSERT_TRUE(m.ok);
    EXPECT_EQ(m.gain.gainDb, -6);
    const double factor = std::pow(10.0, -6.0 / 20);
    for (size_t i = 0; i < plain.samples.size(); i += 997)
        EXPECT_EQ(m.signal.samples[i], double(float(plain.samples[i] * factor)));
}

} // namespace
} // namespace kalvitone::mastering
