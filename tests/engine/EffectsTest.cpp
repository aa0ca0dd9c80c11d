// The stages after the tones: smoothing, fade, noise, envelope, echo, distortion, normalisation
// and volume. Small buffers whose every value can be checked by hand.

#include "EngineFixture.h"

#include "engine/Effects.h"
#include "engine/Oscillator.h"
#include "program/ProgramSound.h"

#include <limits>

namespace kalvitone::testing {
namespace {

constexpr int32_t Int32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t Int32Min = std::numeric_limits<int32_t>::min();

using EffectsTest = EngineTest;

// Ends are zeroed before the passes run, so the zeros bleed inward. In the 9s and 8s case the row
// becomes 0 0 0 8 8 8 8 0 0 0, then sample 2 gives (0 + 0 + 8) / 4 = 2 and sample 3 gives (0 + 16
// + 8) / 4 = 6. The 9s never reach the result. The extremes case needs sums wider than 32 bits:
// its middle sample adds up four times Int32Max before the division.
TEST_F(EffectsTest, SmoothingZeroesTheEndsThenRunsBinomialPasses)
{
    struct Case {
        const char* name;
        SampleBuffer input;
        int32_t passes;
        SampleBuffer expected;
    };
    // clang-format off
    const Case cases[] = {
        {"no pass still zeroes three at each end", {5, 5, 5, 5, 5, 5, 5, 5}, 0, {0, 0, 0, 5, 5, 0, 0, 0}},
        {"negative passes count as none", {5, 5, 5, 5, 5, 5, 5, 5}, -3, {0, 0, 0, 5, 5, 0, 0, 0}},
        {"one pass: 1-2-1", {0, 0, 0, 0, 4096, 0, 0, 0, 0}, 1, {0, 0, 0, 1024, 2048, 1024, 0, 0, 0}},
        {"two passes: 1-4-6-4-1", {0, 0, 0, 0, 4096, 0, 0, 0, 0}, 2, {0, 0, 256, 1024, 1536, 1024, 256, 0, 0}},
        {"each pass reads the values before it, ends reached from inside", {9, 9, 9, 8, 8, 8, 8, 9, 9, 9}, 1,
         {0, 0, 2, 6, 8, 8, 6, 2, 0, 0}},
        {"rounds toward minus infinity", {0, 0, 0, 0, -4, 0, 0, 0, 0}, 1, {0, 0, 0, -1, -2, -1, 0, 0, 0}},
        {"no overflow at the extremes", {0, 0, 0, Int32Max, Int32Max, Int32Max, 0, 0, 0}, 1,
         {0, 0, 536870911, 1610612735, Int32Max, 1610612735, 536870911, 0, 0}},
        {"shorter than six samples", {7, 7, 7, 7, 7}, 3, {0, 0, 0, 0, 0}},
        {"one sample", {7}, 3, {0}},
        {"empty", {}, 3, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleBuffer buffer = c.input;
        smoothSamples(buffer, c.passes);
        EXPECT_EQ(buffer, c.expected);
    }
}

// A pass count above MaxSmoothingPasses must act as MaxSmoothingPasses itself. The count can come
// from a setting of any int32 value, and two billion real passes would never finish in useful
// time.
TEST_F(EffectsTest, SmoothingPassesAreLimited)
{
    SampleBuffer many(40, 0), limit(40, 0);
    many[20] = limit[20] = 1 << 30;
    smoothSamples(many, Int32Max);
    smoothSamples(limit, MaxSmoothingPasses);
    EXPECT_EQ(many, limit);
}

TEST_F(EffectsTest, FadeLevels)
{
    // Each level is the level curve taken at k * 1016, where 1016 is 32512 / 32. Level 16, for
    // example, is the curve at 16256, which is 5094. The last level is 28802, so the sound steps
    // up to its full value at sample 32.
    const int32_t levels[FadeLength] = {0,     109,   234,   377,   540,   725,   935,   1172,
                                        1438,  1738,  2074,  2450,  2871,  3341,  3864,  4446,
                                        5094,  5813,  6610,  7494,  8472,  9554,  10750, 12071,
                                        13527, 15134, 16905, 18854, 20999, 23358, 25952, 28802};
    SampleBuffer buffer(100, 32768); // 1.0, so each faded sample is its level
    fadeEdges(buffer);
    for (int32_t k = 0; k < FadeLength; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(buffer[k], levels[k]);
        // The closing ramp mirrors the opening one, so the very last sample gets level 0, not
        // level 1.
        EXPECT_EQ(buffer[99 - k], levels[k]);
    }
    // Samples 32 to 67 lie outside both ramps and must come through unscaled.
    for (int32_t k = FadeLength; k < 100 - FadeLength; ++k)
        EXPECT_EQ(buffer[k], 32768) << k;
}

TEST_F(EffectsTest, FadeOfShortSounds)
{
    // Shorter than 64 the two ramps overlap, shorter than 32 only existing samples are touched.
    for (const size_t n : {0, 1, 2, 31, 33, 63}) {
        SCOPED_TRACE(n);
        SampleBuffer buffer(n, 32768);
        fadeEdges(buffer);
        // An empty buffer has no front or back to read, so for length 0 the call itself is the
        // whole check.
        if (n > 0) {
            EXPECT_EQ(buffer.front(), 0);
            EXPECT_EQ(buffer.back(), 0);
        }
    }
    // The middle sample is one step from either end, so both ramps scale it in turn: 32768 becomes
    // 109, then 109 * 109 >> 15, which is 0.
    SampleBuffer two = {32768, 32768, 32768};
    fadeEdges(two);
    EXPECT_EQ(two, (SampleBuffer {0, (109 * 109) >> 15, 0}));
}

// The expected factors follow 32768 - 1.5 * mix + (draw * mix >> 15). At mix 16384 the draw 26500
// gives 8192 + 13250 = 21442; at mix 32512 the draw 41 gives -16000 + 40 = -15960, which also
// flips the sign of the sound. The factors go through the smoothing, which zeroes three at each
// end even with filter 0, so only six of the twelve samples show a factor.
TEST_F(EffectsTest, NoiseFactors)
{
    // A buffer of 1.0 shows the factors themselves. From the start-up state the generator
    // yields 41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464, ...
    struct Case {
        const char* name;
        int32_t rate;
        int32_t mix;
        int32_t filter;
        SampleBuffer expected;
    };
    // clang-format off
    const Case cases[] = {
        {"rate 1: a new value every 2 samples", 1, 16384, 0,
         {0, 0, 0, 17425, 11359, 11359, 21442, 21442, 17776, 0, 0, 0}},
        {"rate 0: every sample", 0, 16384, 0, {0, 0, 0, 21442, 17776, 16054, 13931, 22871, 21673, 0, 0, 0}},
        {"negative rate: every sample", -7, 16384, 0,
         {0, 0, 0, 21442, 17776, 16054, 13931, 22871, 21673, 0, 0, 0}},
        {"rate 500 holds the first value", 500, 32512, 0,
         {0, 0, 0, -15960, -15960, -15960, -15960, -15960, -15960, 0, 0, 0}},
        {"huge rate holds it too", Int32Max, 32512, 0,
         {0, 0, 0, -15960, -15960, -15960, -15960, -15960, -15960, 0, 0, 0}},
        {"mix 0 leaves the sound but its ends", 1, 0, 0,
         {0, 0, 0, 32768, 32768, 32768, 32768, 32768, 32768, 0, 0, 0}},
        {"filter 1 smooths the steps", 1, 16384, 1,
         {0, 0, 4356, 11552, 12875, 13879, 18921, 20525, 14248, 4444, 0, 0}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // applyNoise advances the state it is handed, so each case has to start again from the
        // same point to meet the draws listed above.
        randomState = RandomStartState;
        soundParameters.noiseOn = 1;
        soundParameters.noiseRate = c.rate;
        soundParameters.noiseMix = c.mix;
        soundParameters.noiseFilter = c.filter;
        SampleBuffer buffer(12, 32768);
        applyNoise(buffer, soundParameters, randomState);
        EXPECT_EQ(buffer, c.expected);
    }
}

// The three samples at each end must survive here too: their zeroing belongs to the noise and must
// not happen when it is off.
TEST_F(EffectsTest, NoiseOffChangesNothingAndDrawsNothing)
{
    SampleBuffer buffer(12, 32768);
    applyNoise(buffer, soundParameters, randomState);
    EXPECT_EQ(buffer, SampleBuffer(12, 32768));
    EXPECT_EQ(randomState, RandomStartState);
}

// A curve point spans 16537 / 64 = 258 samples and the default ramp rises by 516 per point. Sample
// 16254 is 63 * 258, where the ramp has reached 63 * 516 = 32508; the remaining samples hold that
// level.
TEST_F(EffectsTest, EnvelopeFollowsTheRampThroughTheLevelCurve)
{
    SampleBuffer buffer(16537, 32768);
    applyEnvelope(buffer, soundParameters);
    EXPECT_EQ(buffer, SampleBuffer(16537, 32768)); // off

    soundParameters.envelopeOn = 1;
    // The same buffer serves again, which works only because the switched-off call above left it
    // at 1.0 throughout.
    applyEnvelope(buffer, soundParameters);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[258], 53);      // point 1 (516): quiet
    EXPECT_EQ(buffer[8268], 5279);   // half way: about a sixth
    EXPECT_EQ(buffer[16254], 31918); // from 63 steps on: the last point, 32508
    EXPECT_EQ(buffer[16536], 31918);
    // The input is flat and the ramp rises, so a drop anywhere would be a fault at a join between
    // points that the single samples above could miss.
    EXPECT_TRUE(std::is_sorted(buffer.begin(), buffer.end()));
}

// The delay is cut to whole samples first and then multiplied: 1 ms is 22.05 samples, so ten
// echoes end at 100 + 10 * 22 = 320. Levels compound with a truncation at each step: 16256 * 16256
// >> 15 = 8064, then 8064 * 16256 >> 15 = 4000.
TEST_F(EffectsTest, EchoLevelsAndPlaces)
{
    // A single impulse of 1.0 at `at` shows where each echo lands and at what level.
    struct Echo {
        int32_t index;
        int32_t value;
    };
    // Some lengths sit right on an edge. With 6274 samples the second echo would land at index
    // 6274, one past the end. In the faded case the impulse at index 1 stays whole, but its echo
    // starts from fade level 109 and halves to 54. At delay 0 the echoes add up in place: 32768 +
    // 16384 + 8192 + 4096 = 61440. There the position never passes the end, so only MaxEchoCount
    // stops the loop.
    struct Case {
        const char* name;
        int32_t mix;
        int32_t count;
        int32_t delayMs;
        size_t n;
        int32_t at;
        std::vector<Echo> expected; // every other sample stays 0
    };
    // clang-format off
    const Case cases[] = {
        {"defaults: 3087 samples apart", 16384, 3, 140, 16537, 100,
         {{100, 32768}, {3187, 16384}, {6274, 8192}, {9361, 4096}}},
        {"the mix the scroll bar stores", 16256, 3, 140, 16537, 100,
         {{100, 32768}, {3187, 16256}, {6274, 8064}, {9361, 4000}}},
        {"ten echoes at the top mix, 22 samples apart", 32512, 10, 1, 16537, 100,
         {{100, 32768}, {122, 32512}, {144, 32258}, {166, 32005}, {188, 31754}, {210, 31505},
          {232, 31258}, {254, 31013}, {276, 30770}, {298, 30529}, {320, 30290}}},
        {"echoes are cut at the end", 16384, 3, 140, 6274, 100, {{100, 32768}, {3187, 16384}}},
        {"the echo source is faded", 16384, 1, 140, 16537, 1, {{1, 32768}, {3088, 54}}},
        {"250 ms on a 100 ms sound: none inside", 16384, 3, 250, 2205, 100, {{100, 32768}}},
        {"delay 0: every echo on the sound itself", 16384, 3, 0, 16537, 100, {{100, 61440}}},
        {"negative delay: no echo", 16384, 3, -140, 16537, 100, {{100, 32768}}},
        {"no echo for a count of 0 or below", 16384, -5, 140, 16537, 100, {{100, 32768}}},
        {"a huge count ends with the sound", 32768, Int32Max, 1, 1000, 100,
         {{100, 32768}, {122, 32768}, {144, 32768}, {166, 32768}, {188, 32768}, {210, 32768},
          {232, 32768}, {254, 32768}, {276, 32768}, {298, 32768}, {320, 32768}, {342, 32768},
          {364, 32768}, {386, 32768}, {408, 32768}, {430, 32768}, {452, 32768}, {474, 32768},
          {496, 32768}, {518, 32768}, {540, 32768}, {562, 32768}, {584, 32768}, {606, 32768},
          {628, 32768}, {650, 32768}, {672, 32768}, {694, 32768}, {716, 32768}, {738, 32768},
          {760, 32768}, {782, 32768}, {804, 32768}, {826, 32768}, {848, 32768}, {870, 32768},
          {892, 32768}, {914, 32768}, {936, 32768}, {958, 32768}, {980, 32768}}},
        {"a huge count at delay 0 is limited", 32768, Int32Max, 0, 1000, 100,
         {{100, 32768 * (MaxEchoCount + 1)}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three echo settings are written for every case, so nothing carries over from the
        // case before.
        soundParameters.echoMix = c.mix;
        soundParameters.echoCount = c.count;
        soundParameters.echoDelayMs = c.delayMs;
        SampleBuffer buffer(c.n, 0);
        buffer[c.at] = 32768;
        applyEcho(buffer, soundParameters);

        SampleBuffer expected(c.n, 0);
        for (const Echo& e : c.expected)
            expected[e.index] = e.value;
        // Comparing whole buffers also catches an echo that lands where none belongs.
        EXPECT_EQ(buffer, expected);
    }
}

TEST_F(EffectsTest, DistortionPassesSamplesThroughTheLevelCurve)
{
    // The curve does not keep rising beyond 16 bits: 49152 gets the same gain as 16384 and gives 3
    // * 5181 = 15543, less than 32512 gives. Int32Min is there because its magnitude does not fit
    // in an int32.
    SampleBuffer buffer = {0, 16384, -16384, 32512, 49152, Int32Min};
    applyDistortion(buffer);
    EXPECT_EQ(buffer, (SampleBuffer {0, 5181, -5181, 31931, 15543, -214695936}));
}

// Every sample is multiplied by 32512 and divided by the peak's magnitude: 2 * 32512 / 3 = 21674.
// Silence has peak 0 and must not reach that division. With Int32Min as the peak, the magnitude is
// 2^31, so Int32Max comes out just under full level, at 32511.
TEST_F(EffectsTest, NormalizeBringsThePeakToMaxLevel)
{
    struct Case {
        const char* name;
        SampleBuffer input;
        SampleBuffer expected;
    };
    // clang-format off
    const Case cases[] = {
        {"silence stays silent", {0, 0, 0}, {0, 0, 0}},
        {"scaled up", {100, -50, 25}, {32512, -16256, 8128}},
        {"negative peak, truncation toward zero", {-3, 2, -1}, {-32512, 21674, -10837}},
        {"the whole int32 range", {Int32Min, Int32Max, 1}, {-32512, 32511, 0}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleBuffer buffer = c.input;
        normalizePeak(buffer);
        EXPECT_EQ(buffer, c.expected);
    }
}

TEST_F(EffectsTest, LoudestMixStillNormalizesExactly)
{
    // Nine tones at full level, ten echoes at the top mix and distortion: far beyond 16 bits
    // before the normalisation, exactly MaxLevel after, with no value wrapped.
    soundParameters.echoMix = 32512;
    soundParameters.echoCount = 10;
    soundParameters.echoDelayMs = 1;
    // The tones below read the expanded table in wave, so it has to be filled first.
    expandWaveTable(soundParameters.waveTable, wave);
    SampleBuffer buffer(16537, 0);
    addTone(buffer, soundParameters, wave, 22050, MaxLevel);
    for (const int32_t multiplier : soundParameters.harmonicMultiplier)
        addTone(buffer, soundParameters, wave, harmonicPeriod(multiplier, 22050), levelCurve(32512));
    applyEcho(buffer, soundParameters);
    applyDistortion(buffer);
    // Guards the test itself: if the mix fitted in 16 bits, the checks below would say nothing
    // about large values.
    ASSERT_GT(peakOf(buffer), 32767);

    SampleBuffer normalized = buffer;
    normalizePeak(normalized);
    EXPECT_EQ(peakOf(normalized), MaxLevel);
    // A wrapped product would show up as a changed sign. A small negative sample may truncate to
    // 0, which is why a zero result is accepted for it.
    for (size_t i = 0; i < buffer.size(); ++i)
        ASSERT_EQ(normalized[i] < 0, buffer[i] < 0 && normalized[i] != 0) << i;
}

// The level goes through the level curve before it scales the sample: 32512 becomes 31931, and
// 32512 * 31931 >> 15 = 31681. Boost multiplies by four before the shift, not after. Level 20224
// has gain 8375, so 8000 gives 8000 * 8375 * 4 >> 15 = 8178, while shifting first would give 4 *
// 2044 = 8176.
TEST_F(EffectsTest, VolumeAndBoost)
{
    struct Case {
        int32_t level;
        int32_t boostOn;
        int32_t input;
        int32_t expected;
    };
    // clang-format off
    const Case cases[] = {
        {20224, 0, 32512, 8309}, {20157, 0, 32512, 8244}, {32512, 0, 32512, 31681},
        {20224, 0, -32512, -8310}, // >> rounds toward minus infinity
        // Boost: four times the gain, clipped at 32752 (0x7FF0): even the default volume clips.
        {20224, 1, 32512, 32752}, {20157, 1, 32512, 32752}, {32512, 1, -32512, -32752},
        {20224, 1, 8000, 8178},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.level << " boost " << c.boostOn << " on " << c.input);
        soundParameters.boostOn = c.boostOn;
        SampleBuffer buffer = {c.input};
        applyVolume(buffer, c.level, soundParameters.boostOn != 0);
        EXPECT_EQ(buffer[0], c.expected);
    }
}

} // namespace
} // namespace kalvitone::testing
