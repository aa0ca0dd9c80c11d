// Cutting the quiet ends: where the cut falls (a sample at the threshold is loud; a frame is
// quiet only when both channels are), and the fade of the new ends, which is the engine's own:
// a full-scale sound faded by the engine's fadeEdges and the trimmed one agree sample for sample.

#include "mastering/Trim.h"
#include "engine/Effects.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kalvitone::mastering {
namespace {

// `quietBefore` frames at `quiet`, `loud` frames at full scale, `quietAfter` at `quiet`; one
// channel, or two with the loud part in the right channel only.
Signal sound(size_t quietBefore, size_t loud, size_t quietAfter, double quiet, int32_t channels = 1)
{
    Signal signal;
    signal.rate = 44100;
    signal.channels = channels;
    for (size_t i = 0; i < quietBefore + loud + quietAfter; ++i) {
        const bool isLoud = i >= quietBefore && i < quietBefore + loud;
        if (channels == 2)
            signal.samples.push_back(quiet);
        signal.samples.push_back(isLoud ? 1.0 : quiet);
    }
    return signal;
}

TEST(Trim, FindsTheQuietEndsAtTheThreshold)
{
    const double threshold = std::pow(10.0, -60.0 / 20);
    struct Case {
        const char* name;
        Signal signal;
        size_t leading, trailing;
    };
    const Case cases[] = {
        {"below the threshold is quiet", sound(100, 50, 30, threshold * 0.99), 100, 30},
        {"at the threshold is loud", sound(100, 50, 30, threshold), 0, 0},
        {"a loud right channel makes the frame loud", sound(7, 20, 9, 0.0, 2), 7, 9},
        {"all quiet counts as leading", sound(40, 0, 0, 0.0), 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QuietEnds ends = quietEnds(c.signal, -60);
        EXPECT_EQ(ends.leading, c.leading);
        EXPECT_EQ(ends.trailing, c.trailing);
    }
}

TEST(Trim, CutsTheEndsAndFadesThemAsTheEngineFadesARender)
{
    // 300 frames leave two separate ramps; 40 and 5 make them overlap.
    for (const size_t loud : {size_t(300), size_t(40), size_t(5)}) {
        SCOPED_TRACE(loud);
        Signal signal = sound(1000, loud, 2000, 0.0001, 2);
        trimQuietEnds(signal, -60);
        ASSERT_EQ(signal.frames(), loud);

        SampleBuffer engine(loud, 32768);
        fadeEdges(engine);
        for (size_t m = 0; m < loud; ++m) {
            SCOPED_TRACE(m);
            // The engine rounds each of two overlapping gains down; within one step of 32768.
            EXPECT_NEAR(signal.samples[2 * m + 1] * 32768, engine[m], 1.0);
            EXPECT_NEAR(signal.samples[2 * m] * 32768, 0.0001 * engine[m], 1e-3);
        }
        EXPECT_EQ(signal.samples.front(), 0);
        EXPECT_EQ(signal.samples.back(), 0);
    }
}

TEST(Trim, ASoundWithNothingLoudBecomesEmpty)
{
    Signal signal = sound(500, 0, 0, 0.0001);
    trimQuietEnds(signal, -60);
    EXPECT_EQ(signal.frames(), 0u);
}

} // namespace
} // namespace kalvitone::mastering
