#pragma once
// The fixture every engine test starts from: the default parameter set straight after a reset
// (volume 20224, before any window writes the scroll-bar fields back),
// the random generator as at start-up, no last image and the do-nothing delivery services.

#include "engine/LevelCurve.h"
#include "model/Random.h"
#include "model/SoundParameters.h"
#include "program/RenderSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace kalvitone::testing {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        soundParameters.resetToDefaults();
        randomState = RandomStartState;
        setDeliveryServices(nullptr);
        lastImage.reset();
    }

    void TearDown() override
    {
        setDeliveryServices(nullptr);
        lastImage.reset();
    }
};

// The expanded waveform that the tests of single stages fill and read (a render keeps its own
// in its context).
inline ExpandedWave wave {};

// renderSamples of soundParameters drawing from the program-wide randomState and moving it on,
// as renderSound renders.
inline SampleBuffer renderCurrent()
{
    RenderContext context;
    context.randomState = randomState;
    SampleBuffer buffer = renderSamples(soundParameters, context);
    randomState = context.randomState;
    return buffer;
}

inline int32_t peakOf(const SampleBuffer& buffer)
{
    int64_t peak = 0;
    for (const int32_t v : buffer)
        peak = std::max<int64_t>(peak, std::llabs(v));
    return static_cast<int32_t>(peak);
}

} // namespace kalvitone::testing
