// Choosing the gain: the loudness target with its ceilings (a true-peak level aimed 0.02 dB
// under), the peaks as targets without one, sounds that cannot be brought to a level, and the
// one gain of a run.

#include "mastering/Gain.h"
#include "mastering/Mastering.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kalvitone::mastering {
namespace {

// Checks the choice of gain on hand-made figures, so no sound is rendered or measured here. A
// small builder fills just the three levels that the cases vary and leaves the other measures at
// their defaults. The table passes each set through chooseGain and then asks the choice itself
// whether a ceiling held it. Two further tests cover applying a gain to samples and merging
// several choices into one.
LevelMeasures measured(double lufs, double truePeak, double samplePeak)
{
    LevelMeasures m;
    m.integratedLufs = lufs;
    m.truePeakDbtp = truePeak;
    m.samplePeakDbfs = samplePeak;
    return m;
}

TEST(Gain, ChoosesTheLargestGainThatKeepsEveryLevel)
{
    // An empty level means not asked for; each row gives its targets as loudness, true peak,
    // sample peak. With loudness -24 and a target of -18 the gain is 6, but a true peak of -3
    // under the default ceiling allows only -1 - 0.02 + 3 = 1.98.
    const std::optional<double> none;
    struct Case {
        const char* name;
        LevelMeasures measures;
        LevelTargets targets;
        double gainDb;
        GainLimit limit;
        bool held;
    };
    // clang-format off
    const Case cases[] = {
        {"loudness reached",              measured(-24, -8, -9),  {-18.0, none, none},  6,    GainLimit::Loudness,   false},
        {"held by the default -1 ceiling", measured(-24, -3, -4), {-18.0, none, none},  1.98, GainLimit::TruePeak,   true},
        {"held by a ceiling given",       measured(-24, -8, -9),  {-18.0, -6.0, none},  1.98, GainLimit::TruePeak,   true},
        {"held by a sample-peak ceiling", measured(-24, -8, -9),  {-18.0, none, -4.0},  5,    GainLimit::SamplePeak, true},
        {"a louder sound comes down",     measured(-10, 0.5, 0),  {-16.0, none, none},  -6,   GainLimit::Loudness,   false},
        {"sample peak as the target",     measured(-24, -8, -9),  {none, none, -1.0},   8,    GainLimit::SamplePeak, false},
        {"true peak as the target",       measured(-24, -8, -9),  {none, -2.0, none},   5.98, GainLimit::TruePeak,   false},
        {"the higher of two peak targets", measured(-24, -8, -9), {none, -2.0, -1.0},   5.98, GainLimit::TruePeak,   false},
        {"silence stays as it is",        measured(-INFINITY, -INFINITY, -INFINITY), {-18.0, none, none}, 0, GainLimit::None, false},
        {"no target, no gain",            measured(-24, -8, -9),  {none, none, none},   0,    GainLimit::None,       false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GainChoice choice = chooseGain(c.measures, c.targets);
        EXPECT_DOUBLE_EQ(choice.gainDb, c.gainDb);
        EXPECT_EQ(choice.limit, c.limit);
        // The targets are needed again because the same limit reads differently: TruePeak counts
        // as held beside a loudness target, but not where the peak is itself the target.
        EXPECT_EQ(choice.heldByCeiling(c.targets), c.held);
    }
}

TEST(Gain, IsOneFactorForEverySample)
{
    Signal signal;
    signal.rate = 44100;
    signal.channels = 2;
    signal.samples = {0.5, -0.25, 0.125, 0};
    // About 6.02 dB, a factor of 2; the exact comparison below leaves no room for rounding in the
    // conversion back from decibels.
    applyGain(signal, 20 * std::log10(2.0));
    EXPECT_EQ(signal.samples, (std::vector<double> {1.0, -0.5, 0.25, 0}));
}

TEST(Gain, ARunsOneGainIsItsLowestAndSilenceHasNoSay)
{
    const GainChoice gains[] = {{4, GainLimit::Loudness},
                                {-2.5, GainLimit::TruePeak},
                                {0, GainLimit::None},
                                {1, GainLimit::Loudness}};
    const GainChoice common = commonGain(gains, 4);
    EXPECT_EQ(common.gainDb, -2.5);
    EXPECT_EQ(common.limit, GainLimit::TruePeak);
    // Starts at the third entry with a count of one, so a run of nothing but silence still reports
    // None.
    EXPECT_EQ(commonGain(gains + 2, 1).limit, GainLimit::None);
}

} // namespace
} // namespace kalvitone::mastering
