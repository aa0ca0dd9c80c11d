// Folding a sound's ends into a seamless loop: played over and over, the loop keeps its level
// through the join and the crossfade, for tones whose period does not divide the sound and for
// noise that matches nothing, at the program's rates and in stereo; a sound too short to fold is
// left alone.

#include "mastering/SeamlessLoop.h"
#include "engine/Effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace kalvitone::mastering {
namespace {

enum class Content { Tone, Noise };

// `ms` of a tone or of white noise at 0.5, both channels alike but for the noise, with the
// engine's fade at both ends as a render has it.
Signal fadedSound(Content content, double hz, int32_t rate, int32_t channels, double ms)
{
    Signal signal;
    signal.rate = rate;
    signal.channels = channels;
    const size_t n = size_t(ms * rate / 1000);
    std::mt19937 noise(12345);
    for (size_t f = 0; f < n; ++f) {
        const size_t nearer = std::min(f, n - 1 - f);
        const double fade = nearer < size_t(FadeLength) ? fadeLevel(int64_t(nearer)) / 32768.0 : 1.0;
        for (int32_t c = 0; c < channels; ++c) {
            double x = 0;
            if (content == Content::Tone) {
                x = 0.5 * std::sin(2 * std::numbers::pi * hz * double(f) / rate);
            } else {
                x = (double(noise() >> 8) / double(1u << 24) - 0.5) * std::sqrt(3.0);
            }
            signal.samples.push_back(fade * x);
        }
    }
    return signal;
}

double powerOf(const std::vector<double>& samples, size_t first, size_t end)
{
    double sum = 0;
    for (size_t i = first; i < end; ++i)
        sum += samples[i] * samples[i];
    return sum / double(end - first);
}

TEST(SeamlessLoop, KeepsTheLevelThroughTheJoinAndTheCrossfade)
{
    struct Case {
        const char* name;
        Content content;
        double hz;
        int32_t rate;
        int32_t channels;
        double ms;
        double toleranceDb; // a window holds few periods of a low tone, and noise varies by itself
    };
    const Case cases[] = {
        {"a tone at 44100 Hz", Content::Tone, 441.7, 44100, 1, 700, 0.5},
        {"a low tone at 11025 Hz", Content::Tone, 153.3, 11025, 1, 900, 0.5},
        {"a stereo tone at 22050 Hz", Content::Tone, 1234.5, 22050, 2, 500, 0.5},
        {"noise", Content::Noise, 0, 22050, 1, 800, 1.0},
        {"a short tone", Content::Tone, 700.3, 44100, 1, 60, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Signal signal = fadedSound(c.content, c.hz, c.rate, c.channels, c.ms);
        const size_t before = signal.frames();
        const SeamlessLoopResult result = makeSeamlessLoop(signal);
        ASSERT_TRUE(result.changed);
        EXPECT_EQ(signal.frames(), result.end - result.start);
        EXPECT_LT(signal.frames(), before);
        if (c.content == Content::Tone) {
            EXPECT_GT(result.matching, 0.95);
        } else {
            EXPECT_LT(result.matching, 0.3);
        }

        // The loop twice: every 20 ms window from before the join to past the crossfade holds
        // the loop's own level.
        std::vector<double> twice = signal.samples;
        twice.insert(twice.end(), signal.samples.begin(), signal.samples.end());
        const double usual = powerOf(signal.samples, 0, signal.samples.size());
        const size_t window = size_t(c.rate / 50) * size_t(c.channels);
        const size_t join = signal.samples.size();
        const size_t from = join - std::min(join, 2 * window);
        const size_t to =
            std::min(twice.size() - window, join + result.crossfade * size_t(c.channels) + window);
        for (size_t at = from; at <= to; at += window / 4) {
            const double db = 10 * std::log10(powerOf(twice, at, at + window) / usual);
            ASSERT_LT(std::fabs(db), c.toleranceDb)
                << "the window at sample " << at << " of " << twice.size();
        }
    }
}

TEST(SeamlessLoop, LeavesASoundTooShortToFoldAsItWas)
{
    Signal signal = fadedSound(Content::Tone, 440, 44100, 1, MinimumLoopMs * 0.9);
    const std::vector<double> samples = signal.samples;
    EXPECT_FALSE(makeSeamlessLoop(signal).changed);
    EXPECT_EQ(signal.samples, samples);
}

} // namespace
} // namespace kalvitone::mastering
