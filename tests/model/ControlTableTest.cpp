// The scroll-bar table: write-back after a reset, mappings, clamping, labels and steps.

#include "model/ControlTable.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace kalvitone {
namespace {

SoundParameters defaultsWrittenBack()
{
    SoundParameters p;
    p.resetToDefaults();
    writeBackScrollBarFields(p);
    return p;
}

TEST(ControlTableWriteBack, ResetDefaultsComeBackAsTheBarsExpressThem)
{
    const SoundParameters p = defaultsWrittenBack();
    EXPECT_EQ(p.volume, 20157);
    EXPECT_EQ(p.echoMix, 16256);
    EXPECT_EQ(p.noiseMix, 16256);
    EXPECT_EQ(p.harmonicVolume, (std::array<int32_t, 8> {1950, 3901, 8128, 16256, 16256, 8128, 3901, 1950}));

    // Everything else survives unchanged.
    SoundParameters expected;
    expected.resetToDefaults();
    expected.volume = p.volume;
    expected.echoMix = p.echoMix;
    expected.noiseMix = p.noiseMix;
    expected.harmonicVolume = p.harmonicVolume;
    EXPECT_EQ(p, expected);

    // A second write-back changes nothing.
    SoundParameters again = p;
    writeBackScrollBarFields(again);
    EXPECT_EQ(again, p);
}

} // namespace
} // namespace kalvitone
