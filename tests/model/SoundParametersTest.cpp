// The parameter set's defaults and its reset.

#include "model/SoundParameters.h"

#include <gtest/gtest.h>

namespace kalvitone {
namespace {

TEST(SoundParametersReset, DefaultSettings)
{
    SoundParameters p;
    // The reset comes before any field is read, so the test relies on nothing the constructor may
    // or may not set.
    p.resetToDefaults();
    struct Case {
        const char* name;
        int32_t actual;
        int32_t expected;
    };
    // clang-format off
    const Case cases[] = {
        {"sampleFormat", p.sampleFormat, 0},     {"sampleRateIndex", p.sampleRateIndex, 1},
        {"mono", p.mono, 1},                     {"frequencyScale", p.frequencyScale, 1},
        {"baseFrequency", p.baseFrequency, 480}, {"stereoDirection", p.stereoDirection, 0},
        {"durationMs", p.durationMs, 750},       {"volume", p.volume, 20224},
        {"distortionOn", p.distortionOn, 0},     {"envelopeOn", p.envelopeOn, 0},
        {"noiseFilter", p.noiseFilter, 0},       {"noiseOn", p.noiseOn, 0},
        {"reserved", p.reserved, 0},             {"noiseRate", p.noiseRate, 1},
        {"fmMinPercent", p.fmMinPercent, 60},    {"fmMaxPercent", p.fmMaxPercent, 120},
        {"fmOn", p.fmOn, 0},                     {"echoCount", p.echoCount, 3},
        {"echoOn", p.echoOn, 0},                 {"echoMix", p.echoMix, 16384},
        {"echoDelayMs", p.echoDelayMs, 140},     {"noiseMix", p.noiseMix, 16384},
        {"outputFilterOn", p.outputFilterOn, 0}, {"outputFilter", p.outputFilter, 4},
        {"fmLogOn", p.fmLogOn, 1},               {"boostOn", p.boostOn, 0},
        {"fmAutoOn", p.fmAutoOn, 0},             {"fmAutoRate", p.fmAutoRate, 10},
        {"fmAutoRange", p.fmAutoRange, 8192},    {"loopOn", p.loopOn, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Names the field in a failure message, which would otherwise show only two numbers from a
        // shared loop.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
    // Empty braces value-initialise the array, so this expects eight zeros: all harmonics start
    // switched off.
    EXPECT_EQ(p.harmonicOn, (std::array<int32_t, 8> {}));
    EXPECT_EQ(p.harmonicMultiplier, (std::array<int32_t, 8> {-5, -4, -3, -2, 2, 3, 4, 5}));
    EXPECT_EQ(p.harmonicVolume, (std::array<int32_t, 8> {2048, 4096, 8192, 16384, 16384, 8192, 4096, 2048}));
}

TEST(SoundParametersReset, DefaultTables)
{
    SoundParameters p;
    p.resetToDefaults();
    EXPECT_EQ(p.waveTable.periodic, 1);
    EXPECT_EQ(p.waveTable.unipolar, 0);
    // The sine is cut toward zero, not rounded: 32511 * sin(2 * pi / 64) is about 3186.6 and gives
    // 3186.
    EXPECT_EQ(p.waveTable.values[1], 3186);
    EXPECT_EQ(p.waveTable.values[16], 32511);
    // Entry 48 is three quarters of the period, where the trough mirrors the crest at entry 16.
    EXPECT_EQ(p.waveTable.values[48], -32511);
    // Both tables get the same rising ramp of 516 per entry, so the last one is 63 * 516 = 32508,
    // slightly below the wave's peak of 32511.
    for (const CurveTable* t : {&p.envelopeTable, &p.fmTable}) {
        EXPECT_EQ(t->periodic, 0);
        EXPECT_EQ(t->unipolar, 1);
        EXPECT_EQ(t->values[1], 516);
        EXPECT_EQ(t->values[63], 32508);
    }
}

TEST(SoundParametersReset, RestoresEverythingAndRepeatsExactly)
{
    SoundParameters once;
    once.resetToDefaults();

    SoundParameters changed = once;
    // The changes touch plain settings, one array element, a whole table, a single table value and
    // a table flag, so a reset that skips one of these kinds leaves a difference.
    changed.reserved = 5;
    changed.volume = 1;
    changed.harmonicOn[3] = 1;
    changed.loopOn = 1;
    changed.waveTable.makeSquare();
    changed.fmTable.values[10] = -99999;
    changed.envelopeTable.unipolar = 0; // even a flag a stray write changed
    changed.resetToDefaults();
    // The reference was reset from a new object and this one from a changed object; equality shows
    // that the result does not depend on the earlier contents.
    EXPECT_EQ(changed, once);

    // A second reset in a row must change nothing, which would fail if a table were built on top
    // of its previous values.
    changed.resetToDefaults();
    EXPECT_EQ(changed, once);
}

} // namespace
} // namespace kalvitone
