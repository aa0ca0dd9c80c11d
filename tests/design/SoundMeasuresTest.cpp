// The audibility check Randomize makes of each draw, at the edges of its two thresholds.

#include "design/SoundMeasures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kalvitone::design {
namespace {

// `n` samples of silence with a burst of `length` samples of +-amplitude (alternating, so that
// no 50 ms window in it sums to more than one amplitude) in the middle. At 11025 per second every
// window around the burst holds more than 300 samples, so its mean truncates to 0 and the swing
// is exactly amplitude * sqrt(length / n).
std::vector<int32_t> burst(size_t n, size_t length, int32_t amplitude)
{
    std::vector<int32_t> samples(n, 0);
    const size_t start = (n - length) / 2;
    for (size_t i = 0; i < length; ++i)
        samples[start + i] = i % 2 ? -amplitude : amplitude;
    return samples;
}

TEST(IsAudible, NeedsAPeakOf300AndASwingOf100)
{
    struct Case {
        const char* name;
        std::vector<int32_t> samples;
        bool audible;
    };
    const Case cases[] = {
        {"nothing", {}, false},
        {"silence", std::vector<int32_t>(5000, 0), false},
        {"a loud constant", std::vector<int32_t>(5000, 20000), false},
        // 9 * 300^2 = 100^2 * 81: a burst of 100 in 900 samples swings exactly 100.
        {"swing exactly 100", burst(900, 100, 300), true},
        {"swing just under 100", burst(901, 100, 300), false},
        {"peak 299 with a swing well above 100", burst(800, 100, 299), false},
        {"peak 300 with a swing well above 100", burst(800, 100, 300), true},
        {"a loud square", burst(441000, 441000, 32752), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isAudible(c.samples, 11025), c.audible);
        EXPECT_EQ(measureSamples(c.samples, 11025).audible, c.audible);
    }
}

} // namespace
} // namespace kalvitone::design
