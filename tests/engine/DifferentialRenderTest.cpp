// The engine's fast stages against the plain ones kept in reference/: for a table of parameter
// sets (each stage on and off, every format, rate and direction, FM with and without Log and
// Auto, extreme frequencies and multipliers, values no control can produce) and for random
// sets, the finished samples and the image bytes must be identical.

#include "EngineFixture.h"
#include "tests/support/HeavySounds.h"
#include "tests/support/RandomSets.h"
#include "tests/support/reference/ReferenceStages.h"

#include "engine/Cpu.h"
#include "engine/Effects.h"
#include "engine/Oscillator.h"
#include "engine/WaveImage.h"
#include "program/ProgramSound.h"

#include <functional>
#include <limits>
#include <random>
#include <string>

namespace kalvitone::testing {
namespace {

// Renders the same settings through the engine and through the plain stages, and requires
// identical results down to the last bit. At the centre is expectSameRender: it renders the global
// soundParameters once plainly, then through renderOn with one thread and with several, and
// compares samples, generator state and image bytes. Most tests differ only in how they fill
// soundParameters: from a table, a grid, a search for awkward range edges or random numbers. The
// last two also run single stages on made-up buffers. The settings must be in place before
// expectSameRender is called, and randomState carries the plain render's final generator state to
// the comparison.
constexpr int32_t Int32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t Int32Min = std::numeric_limits<int32_t>::min();

using Change = std::function<void(SoundParameters&)>;

// The first differing sample, so that a failure names a place rather than two huge buffers.
::testing::AssertionResult sameSamples(const SampleBuffer& fast, const SampleBuffer& plain)
{
    // Lengths are compared first, so the loop can use the same index for both buffers.
    if (fast.size() != plain.size())
        return ::testing::AssertionFailure() << "length " << fast.size() << " against " << plain.size();
    for (size_t i = 0; i < fast.size(); ++i) {
        if (fast[i] != plain[i])
            return ::testing::AssertionFailure()
                   << "sample " << i << " of " << fast.size() << ": " << fast[i] << " against " << plain[i];
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult sameBytes(const std::vector<uint8_t>& fast, const std::vector<uint8_t>& plain)
{
    if (fast.size() != plain.size())
        return ::testing::AssertionFailure() << "length " << fast.size() << " against " << plain.size();
    for (size_t i = 0; i < fast.size(); ++i) {
        if (fast[i] != plain[i])
            return ::testing::AssertionFailure()
                   << "byte " << i << ": " << int(fast[i]) << " against " << int(plain[i]);
    }
    return ::testing::AssertionSuccess();
}

// Thread counts of the threaded renders: two, an odd count, the default's cap and more ranges
// than most short sounds have samples, so that ranges split noise holds, echo delays and fades
// at odd places, and some ranges are empty.
const std::initializer_list<int> rangeCounts = {2, 3, 8, 37};

// renderSamples of the current settings as the first render after start-up, on `threads`
// threads: 1 on the calling thread alone, more in that many ranges whatever the sound's length.
// Gives the generator's state after it too.
std::pair<SampleBuffer, uint32_t> renderOn(int threads)
{
    // A new context for each call, so nothing is carried over from the previous render, neither
    // generator state nor reused storage.
    RenderContext context;
    context.threads = threads;
    context.minimumThreadedWork = 0;
    SampleBuffer buffer = renderSamples(soundParameters, context);
    // The state is read after renderSamples has returned, so it includes every value the noise
    // drew. The move avoids copying the samples into the pair.
    return {std::move(buffer), context.randomState};
}

// Renders the current settings through the engine on one thread and on each of `threads`, and
// through the plain stages, each as the first render after start-up.
void expectSameRender(std::initializer_list<int> threads = rangeCounts)
{
    // The plain stages draw from this global, so without the reset the noise would depend on
    // whatever was rendered before.
    randomState = RandomStartState;
    // Rendered once and compared with each thread count. Afterwards randomState holds the plain
    // render's end state, so nothing in the loop may change it.
    const SampleBuffer plain = reference::renderSamples();
    const std::vector<uint8_t> plainBytes = reference::waveImageBytes(plain);
    // One thread always comes first. If that passes and a later count fails, the fault lies in the
    // splitting into ranges, not in the fast stages themselves.
    std::vector<int> counts {1};
    counts.insert(counts.end(), threads.begin(), threads.end());
    for (const int count : counts) {
        SCOPED_TRACE(::testing::Message() << count << " threads");
        const auto [fast, fastRandom] = renderOn(count);
        // Catches a fast path that draws too many or too few values at the very end, where the
        // samples could still agree.
        EXPECT_EQ(fastRandom, randomState) << "the noise drew a different number of values";
        // ASSERT returns from this helper only, so the remaining thread counts are skipped but the
        // calling test goes on with its next case.
        ASSERT_TRUE(sameSamples(fast, plain));
        const auto image = buildWaveImage(fast, soundParameters);
        // The result must be checked before its bytes are read.
        ASSERT_TRUE(image);
        EXPECT_TRUE(sameBytes(image->bytes, plainBytes));
    }
}

struct RenderCase {
    const char* name;
    Change change; // applied after a reset
};

// clang-format off
const RenderCase renderCases[] = {
    {"default", [](SoundParameters&) {}},
    {"noise", [](SoundParameters& p) { p.noiseOn = 1; }},
    {"noise rate 1, filter 49, mix 32512", [](SoundParameters& p) { p.noiseOn = 1; p.noiseRate = 1; p.noiseFilter = 49; p.noiseMix = 32512; }},
    {"noise mix 0, filter 0", [](SoundParameters& p) { p.noiseOn = 1; p.noiseMix = 0; p.noiseFilter = 0; }},
    {"noise rate 500", [](SoundParameters& p) { p.noiseOn = 1; p.noiseRate = 500; p.noiseFilter = 7; }},
    {"envelope", [](SoundParameters& p) { p.envelopeOn = 1; }},
    {"envelope falling, 44100", [](SoundParameters& p) { p.envelopeOn = 1; p.envelopeTable.makeRamp(false); p.sampleRateIndex = 2; }},
    {"echo", [](SoundParameters& p) { p.echoOn = 1; }},
    {"echo 10 x 1 ms, mix 32512, 11025", [](SoundParameters& p) { p.echoOn = 1; p.echoCount = 10; p.echoDelayMs = 1; p.echoMix = 32512; p.sampleRateIndex = 0; }},
    {"echo 250 ms on 100 ms", [](SoundParameters& p) { p.echoOn = 1; p.echoDelayMs = 250; p.durationMs = 100; }},
    {"echo 3 x 250 ms on 1 s (delays longer than a thread's range)", [](SoundParameters& p) {
         // With 8 ranges each covers 125 ms, so a delay of 250 ms reaches back two whole ranges;
         // with 37 ranges of about 27 ms it reaches back more than nine. A range therefore cannot
         // find its echo source in its direct neighbour.
         p.echoOn = 1; p.echoCount = 3; p.echoDelayMs = 250; p.durationMs = 1000; p.echoMix = 32512; }},
    {"output filter 1", [](SoundParameters& p) { p.outputFilterOn = 1; p.outputFilter = 1; }},
    {"output filter 49", [](SoundParameters& p) { p.outputFilterOn = 1; p.outputFilter = 49; }},
    {"distortion", [](SoundParameters& p) { p.distortionOn = 1; }},
    {"distortion of nine loud tones with echo", [](SoundParameters& p) {
         // Filling harmonicOn turns on the eight harmonics, which together with the base tone make
         // the nine tones of the name.
         p.distortionOn = 1; p.harmonicOn.fill(1); p.harmonicVolume.fill(32512); p.echoOn = 1; p.echoMix = 32512; }},
    {"boost", [](SoundParameters& p) { p.boostOn = 1; }},
    {"boost at full volume", [](SoundParameters& p) { p.boostOn = 1; p.volume = 32512; }},
    {"harmonics", [](SoundParameters& p) { p.harmonicOn.fill(1); }},
    {"every stage at 22050", [](SoundParameters& p) {
         p.harmonicOn.fill(1); p.noiseOn = p.envelopeOn = p.echoOn = p.outputFilterOn = p.distortionOn = p.boostOn = 1; }},
    {"FM", [](SoundParameters& p) { p.fmOn = 1; p.fmLogOn = 0; }},
    {"FM with Log", [](SoundParameters& p) { p.fmOn = 1; p.harmonicOn.fill(1); }},
    {"FM with Auto", [](SoundParameters& p) { p.fmOn = 1; p.fmLogOn = 0; p.fmAutoOn = 1; p.harmonicOn[3] = 1; }},
    {"FM with Log and Auto, 44100", [](SoundParameters& p) { p.fmOn = p.fmAutoOn = 1; p.harmonicOn.fill(1); p.sampleRateIndex = 2; }},
    {"FM Auto rate 1 at 22050 (no swing)", [](SoundParameters& p) { p.fmOn = p.fmAutoOn = 1; p.fmAutoRate = 1; }},
    {"FM Auto rate 256, range 32512, 11025", [](SoundParameters& p) {
         p.fmOn = p.fmAutoOn = 1; p.fmAutoRate = 256; p.fmAutoRange = 32512; p.sampleRateIndex = 0; }},
    {"FM Auto range 0", [](SoundParameters& p) { p.fmOn = p.fmAutoOn = 1; p.fmAutoRange = 0; }},
    {"FM Min 1 %, Max 1000 %, random curve", [](SoundParameters& p) {
         p.fmOn = 1; p.fmMinPercent = 1; p.fmMaxPercent = 1000; p.fmTable.makeRandom(); p.harmonicOn.fill(1); }},
    {"frequency 0", [](SoundParameters& p) { p.baseFrequency = 0; p.harmonicOn.fill(1); }},
    {"frequency 0 with FM", [](SoundParameters& p) { p.baseFrequency = 0; p.fmOn = 1; }},
    {"20000 Hz at 11025", [](SoundParameters& p) { p.baseFrequency = 20000; p.sampleRateIndex = 0; p.harmonicOn.fill(1); }},
    {"20000 Hz, multipliers 19 and -19, 44100", [](SoundParameters& p) {
         // Multiplier 19 on 20000 Hz asks for 380000 Hz, more than eight cycles per sample at
         // 44100, so the phase passes the end of the waveform several times in one step.
         p.baseFrequency = 20000; p.sampleRateIndex = 2; p.harmonicOn.fill(1);
         p.harmonicMultiplier = {19, -19, 19, -19, 18, -18, 1, -1}; }},
    {"multiplier -19 at 44100 with FM", [](SoundParameters& p) {
         p.sampleRateIndex = 2; p.harmonicOn[0] = 1; p.harmonicMultiplier[0] = -19; p.fmOn = 1; p.fmAutoOn = 1; }},
    {"shortest sound", [](SoundParameters& p) { p.durationMs = 100; p.sampleRateIndex = 0; p.echoOn = p.noiseOn = p.outputFilterOn = 1; }},
    {"W1", [](SoundParameters& p) { makeHeavySoundW1(p); }},
    {"W2", [](SoundParameters& p) { makeHeavySoundW2(p); }},
    {"W1 without FM", [](SoundParameters& p) { makeHeavySoundW1(p); p.fmOn = 0; }},
    {"W2 without Log, falling curve", [](SoundParameters& p) { makeHeavySoundW2(p); p.fmLogOn = 0; p.fmTable.makeRamp(false); }},
    // Values only a document can carry.
    {"negative frequency, odd multipliers, echo delay 0, short", [](SoundParameters& p) {
         // Several values leave the controls' ranges at once: direction 120 is beyond 90, echo
         // count 12 beyond 10, and 20 ms is shorter than the 100 ms of the shortest sound above.
         p.baseFrequency = -30000; p.harmonicOn.fill(1); p.harmonicMultiplier = {0, 1, -1, 40000, -7, 7, 2, -2};
         p.fmOn = p.fmAutoOn = 1; p.fmAutoRate = -300; p.echoOn = 1; p.echoDelayMs = 0; p.echoCount = 12;
         p.stereoDirection = 120; p.mono = 0; p.durationMs = 20; }},
    {"frequency beyond 32 bits of phase", [](SoundParameters& p) { p.baseFrequency = Int32Max; p.harmonicOn.fill(1); }},
    {"frequency beyond 32 bits with FM", [](SoundParameters& p) {
         p.baseFrequency = Int32Max; p.fmOn = p.fmAutoOn = 1; p.fmMaxPercent = Int32Max; p.fmAutoRange = Int32Max; p.harmonicOn[6] = 1; }},
    {"most negative frequency", [](SoundParameters& p) { p.baseFrequency = Int32Min; p.harmonicOn[7] = 1; }},
    {"huge sub-harmonic periods", [](SoundParameters& p) {
         // At 44100 the neighbours 48695 and 48696 lie on either side of the int32 limit: 44100 x
         // 48695 = 2147449500 still fits, 44100 x 48696 = 2147493600 is above 2147483647.
         p.sampleRateIndex = 2; p.harmonicOn.fill(1); p.harmonicMultiplier = {-40000, -48695, -48696, -100000, Int32Min, Int32Max, -1000, -20000}; }},
    {"waveform at the int32 limits, loud harmonics", [](SoundParameters& p) {
         // Neighbouring points alternate between the two limits. They differ by 4294967295, which
         // no int32 holds, so a difference taken in 32 bits would wrap.
         for (size_t i = 0; i < p.waveTable.values.size(); ++i)
             p.waveTable.values[i] = i % 2 ? Int32Max : Int32Min;
         p.harmonicOn.fill(1); p.harmonicVolume.fill(Int32Max); }},
    {"waveform at the int32 limits with FM and every stage", [](SoundParameters& p) {
         // A single lowest point among highest ones gives the same extreme step, but only at one
         // place of the waveform.
         p.waveTable.values.fill(Int32Max); p.waveTable.values[5] = Int32Min;
         p.fmOn = p.fmAutoOn = 1; p.harmonicOn.fill(1); p.harmonicVolume.fill(Int32Min);
         p.noiseOn = p.envelopeOn = p.echoOn = p.outputFilterOn = p.distortionOn = 1; p.echoMix = Int32Max; }},
    {"curves beyond their scale", [](SoundParameters& p) {
         // The random test below keeps ordinary curve points within 32752; these lie far outside,
         // with one outlier in each table.
         p.envelopeOn = 1; p.envelopeTable.values.fill(Int32Max); p.envelopeTable.values[40] = -70000;
         p.fmOn = 1; p.fmTable.values.fill(Int32Min); p.fmTable.values[2] = Int32Max; }},
    {"noise beyond the controls", [](SoundParameters& p) {
         // The filter value is a number of smoothing passes, so 5000 of them cost in proportion to
         // the length; 150 ms keeps the plain render affordable.
         p.noiseOn = 1; p.noiseRate = 0; p.noiseFilter = 5000; p.noiseMix = Int32Max; p.durationMs = 150; }},
    {"noise rate negative, filter negative", [](SoundParameters& p) {
         p.noiseOn = 1; p.noiseRate = -5; p.noiseFilter = -3; p.noiseMix = Int32Min; }},
    {"noise rate huge", [](SoundParameters& p) { p.noiseOn = 1; p.noiseRate = Int32Max; }},
    {"output filter beyond the controls", [](SoundParameters& p) { p.outputFilterOn = 1; p.outputFilter = 5000; p.durationMs = 150; }},
    {"output filter negative", [](SoundParameters& p) { p.outputFilterOn = 1; p.outputFilter = -1; }},
    {"echo beyond the controls", [](SoundParameters& p) {
         // Echoes start every 2 ms, so from the 150th on they begin at or after the end of the 300
         // ms sound, and most of the 2000 have nothing to add.
         p.echoOn = 1; p.echoCount = 2000; p.echoDelayMs = 2; p.echoMix = Int32Max; p.durationMs = 300; }},
    {"echo negative mix and delay", [](SoundParameters& p) { p.echoOn = 1; p.echoMix = -40000; p.harmonicOn.fill(1); }},
    {"echo delay negative", [](SoundParameters& p) { p.echoOn = 1; p.echoDelayMs = -10; }},
    {"echo delay huge", [](SoundParameters& p) { p.echoOn = 1; p.echoDelayMs = Int32Max; }},
    {"volume beyond the controls", [](SoundParameters& p) { p.volume = Int32Max; p.sampleFormat = 1; }},
    {"negative volume with Boost", [](SoundParameters& p) { p.volume = -70000; p.boostOn = 1; }},
    {"durations 0, 1 ms and 2 ms", [](SoundParameters& p) { p.durationMs = 0; }},
    {"duration 1 ms", [](SoundParameters& p) { p.durationMs = 1; p.noiseOn = p.echoOn = p.outputFilterOn = 1; }},
    {"duration 3 ms", [](SoundParameters& p) { p.durationMs = 3; p.sampleRateIndex = 0; p.outputFilterOn = 1; p.fmOn = 1; }},
    {"duration huge", [](SoundParameters& p) { p.durationMs = Int32Max; p.sampleRateIndex = 0; }},
    {"format and rate beyond the controls", [](SoundParameters& p) {
         // The controls give rate indexes 0 to 2, formats 0 and 1 and directions from -90 to 90.
         // Two channels are chosen so that the direction has an effect.
         p.sampleRateIndex = 7; p.sampleFormat = 9; p.mono = 0; p.stereoDirection = -500; }},
};
// clang-format on

TEST_F(EngineTest, FastStagesRenderExactlyWhatThePlainOnesDo)
{
    for (const RenderCase& c : renderCases) {
        SCOPED_TRACE(c.name);
        // The settings are global, so without this reset the values of the previous row would leak
        // into the next one.
        soundParameters.resetToDefaults();
        c.change(soundParameters);
        expectSameRender();
    }
}

// A range that starts exactly where the Auto triangle turns, or one sample before or after:
// the triangle's position and direction there must be the whole sound's. Thread counts are
// chosen so that range edges fall on each of the three.
TEST_F(EngineTest, ThreadedRangesStartingAtAnAutoTurnRenderThePlainSamples)
{
    // A reference to the global settings, so that the changes below are the ones expectSameRender
    // renders.
    SoundParameters& p = soundParameters;
    p.fmOn = p.fmAutoOn = 1;
    p.fmLogOn = 1;
    p.fmAutoRate = 256; // a turn every 34 samples at 11025 per second
    p.fmAutoRange = 32512;
    p.sampleRateIndex = 0;
    p.harmonicOn.fill(1);
    p.durationMs = 300;
    const int32_t n = sampleCount(p);
    // One entry more than there are samples: the search below looks one past a range edge, and the
    // last edge can be n - 1.
    std::vector<bool> turns(static_cast<size_t>(n) + 1, false);
    // Walks the whole sound one sample at a time to learn where the triangle turns, independently
    // of any split into ranges.
    FrequencyModulation fm = FrequencyModulation::fromSettings(p);
    for (int32_t i = 0; i < n; ++i) {
        // Asked before nextAdvance, so the mark belongs to the state in which sample i starts. No
        // steps left before the turn means that the triangle turns here.
        turns[static_cast<size_t>(i)] = fm.stepsBeforeTurn(1) == 0;
        fm.nextAdvance(i, n);
    }
    bool found[3] = {}; // an edge one before, at and one after a turn
    for (int threads = 2; threads <= 64 && !(found[0] && found[1] && found[2]); ++threads) {
        bool useful = false;
        for (int k = 1; k < threads; ++k) {
            // Must follow the engine's own split for the edges to be real ones. For n = 3300 and 4
            // threads they are 825, 1650 and 2475. The product is formed in 64 bits so that it
            // cannot overflow.
            const int32_t edge = static_cast<int32_t>(int64_t(n) * k / threads);
            for (int d = -1; d <= 1; ++d) {
                // With d = -1 the turn is at edge + 1, so the edge lies one before it and goes
                // into found[0]; d = 0 is the turn itself and d = 1 one after. The test for a
                // negative index guards edges at the very start.
                if (edge - d >= 0 && turns[static_cast<size_t>(edge - d)] && !found[d + 1])
                    found[d + 1] = useful = true;
            }
        }
        // Renders only when this thread count brings a position not seen before, so there are at
        // most three rounds of rendering.
        if (useful) {
            SCOPED_TRACE(::testing::Message() << threads << " ranges");
            expectSameRender({threads});
        }
    }
    // Without this, a change of rate or duration could leave the search empty and the test would
    // pass without rendering anything.
    EXPECT_TRUE(found[0] && found[1] && found[2]) << "no thread count puts a range edge at a turn";
}

// The same with the hand-written AVX2 code off: the plain paths a processor without AVX2 takes
// (the kernels still run their AVX2 clones here; build-baseline runs the baseline ones).
TEST_F(EngineTest, BaselineProcessorPathsRenderExactlyWhatThePlainOnesDo)
{
    // Stays off for all cases below, so the engine has to take its other paths.
    cpu::allowWideCode(false);
    for (const RenderCase& c : renderCases) {
        SCOPED_TRACE(c.name);
        soundParameters.resetToDefaults();
        c.change(soundParameters);
        expectSameRender({3});
    }
    // Reached even after a failing case, because the ASSERT in expectSameRender leaves only that
    // function. Without it the tests that follow would run with the wide code still off.
    cpu::allowWideCode(true);
}

TEST_F(EngineTest, EveryFormatRateAndDirectionGivesThePlainImage)
{
    // Both ends, the centre, the steps next to them and values between, on either side.
    const int32_t directions[] = {-90, -45, -30, -1, 0, 1, 30, 45, 89, 90};
    for (int32_t format = 0; format <= 1; ++format) {
        for (int32_t mono = 0; mono <= 1; ++mono) {
            for (int32_t rate = 0; rate <= 2; ++rate) {
                for (const int32_t direction : directions) {
                    SCOPED_TRACE(::testing::Message() << "format " << format << ", mono " << mono << ", rate "
                                                      << rate << ", direction " << direction);
                    soundParameters.resetToDefaults();
                    soundParameters.sampleFormat = format;
                    soundParameters.mono = mono;
                    soundParameters.sampleRateIndex = rate;
                    soundParameters.stereoDirection = direction;
                    // 205 ms is no whole number of samples at any of the three rates: 2260.125 at
                    // 11025, 4520.25 at 22050 and 9040.5 at 44100. Both sides must therefore round
                    // alike.
                    soundParameters.durationMs = 205;
                    soundParameters.harmonicOn[rate + 2] = 1;
                    // The direction also varies the FM settings: negative ones turn FM on, even
                    // ones turn Auto on. So -90 has both, -45 has FM alone, 30 has Auto alone and
                    // 45 neither.
                    soundParameters.fmOn = direction < 0;
                    soundParameters.fmAutoOn = direction % 2 == 0;
                    soundParameters.echoOn = format;
                    expectSameRender({3});
                    // Mono runs with the first direction, -90, so there are 33 combinations for
                    // each format: 3 rates with 10 directions, and 3 more in mono.
                    if (mono)
                        break; // the direction only places two channels
                }
            }
        }
    }
}

// Random parameter sets, half at and between the ends of the controls' ranges and half with
// values anywhere in int32 too: what no table above thought of. Short sounds, so that hundreds
// of sets stay fast.
TEST_F(EngineTest, RandomSettingsRenderExactlyWhatThePlainOnesDo)
{
    std::mt19937 random(20261222);
    for (int32_t round = 0; round < 300; ++round) {
        SCOPED_TRACE(::testing::Message() << "random set " << round);
        const RandomRange range = round % 2 ? RandomRange::Wild : RandomRange::Edges;
        soundParameters = randomSet(random, {range, 100, 400});
        expectSameRender({2 + round % 15});
    }
}

// Sounds long enough for the smoothing's long tiles in vector lanes, with pass counts that
// make every group size of the passes, and values on either side of the span the 16-bit lanes
// take: noise mix 16384 keeps its factors within 16383 of each other, 16385 does not; buffer
// values within +-8191 fit it, +-8192 do not; larger ones take the 32-bit lanes.
TEST_F(EngineTest, LongSmoothedSoundsMatchThePlainOnes)
{
    const int32_t passCounts[] = {1, 2, 3, 4, 5, 6, 7, 9, 49, 129};
    for (const int32_t passes : passCounts) {
        for (const int32_t mix : {16384, 16385}) {
            SCOPED_TRACE(::testing::Message() << "noise filter " << passes << ", mix " << mix);
            soundParameters.resetToDefaults();
            // With the rate below this makes 66150 samples.
            soundParameters.durationMs = 1500;
            soundParameters.sampleRateIndex = 2;
            soundParameters.noiseOn = 1;
            // Gives the rates 0, 1 and 2 in turn: 3 passes use rate 0, 4 passes rate 1 and 5
            // passes rate 2.
            soundParameters.noiseRate = passes % 3;
            soundParameters.noiseFilter = passes;
            soundParameters.noiseMix = mix;
            expectSameRender({3});
        }
        // Seeded with the pass count, so the buffers for one count stay the same when the list of
        // counts changes.
        std::mt19937 random(static_cast<uint32_t>(passes));
        for (const int32_t limit : {100, 8191, 8192, 1 << 28, (1 << 29) - 1}) {
            SCOPED_TRACE(::testing::Message() << passes << " smoothing passes within +-" << limit);
            std::uniform_int_distribution<int32_t> value(-limit, limit);
            // 70001 is one more than a multiple of 16, so a loop over groups of 8 or 16 samples is
            // left with a single one at the end.
            SampleBuffer fast(70001);
            for (int32_t& v : fast)
                v = value(random);
            // Copied before the fast version runs, because both work in place and must start from
            // the same values.
            SampleBuffer plain = fast;
            smoothSamples(fast, passes);
            reference::smoothSamples(plain, passes);
            ASSERT_TRUE(sameSamples(fast, plain));
        }
    }
}

// The stages on their own, on buffers no tone sum produces: values near the int32 limits,
// where a fast path that works in 32 bits would wrap.
TEST_F(EngineTest, StagesOnExtremeBuffersMatchThePlainOnes)
{
    std::mt19937 random(7);
    const auto bufferOf = [&](size_t n, int32_t limit) {
        SampleBuffer b(n);
        std::uniform_int_distribution<int32_t> value(-limit, limit);
        for (int32_t& v : b)
            v = value(random);
        return b;
    };
    struct StageCase {
        const char* name;
        std::function<void(SampleBuffer&)> fast;
        std::function<void(SampleBuffer&)> plain;
    };
    // clang-format off
    const StageCase stages[] = {
        {"smoothing 0", [](SampleBuffer& b) { smoothSamples(b, 0); }, [](SampleBuffer& b) { reference::smoothSamples(b, 0); }},
        {"smoothing 1", [](SampleBuffer& b) { smoothSamples(b, 1); }, [](SampleBuffer& b) { reference::smoothSamples(b, 1); }},
        {"smoothing 49", [](SampleBuffer& b) { smoothSamples(b, 49); }, [](SampleBuffer& b) { reference::smoothSamples(b, 49); }},
        {"smoothing 300", [](SampleBuffer& b) { smoothSamples(b, 300); }, [](SampleBuffer& b) { reference::smoothSamples(b, 300); }},
        {"echo", [](SampleBuffer& b) { applyEcho(b, soundParameters); }, reference::applyEcho},
        {"envelope", [](SampleBuffer& b) { applyEnvelope(b, soundParameters); }, reference::applyEnvelope},
        {"distortion", applyDistortion, reference::applyDistortion},
        {"normalisation", normalizePeak, reference::normalizePeak},
        {"volume", [](SampleBuffer& b) { applyVolume(b, 30000, soundParameters.boostOn != 0); }, [](SampleBuffer& b) { reference::applyVolume(b, 30000); }},
        {"fade", fadeEdges, reference::fadeEdges},
    };
    // clang-format on
    const size_t lengths[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 33, 63, 64, 65, 1102, 5000, 20011};
    const int32_t limits[] = {100, 1 << 28, (1 << 29) - 1, 1 << 29, Int32Max};
    for (const StageCase& stage : stages) {
        for (const size_t n : lengths) {
            for (const int32_t limit : limits) {
                for (const int32_t boost : {0, 1}) {
                    SCOPED_TRACE(::testing::Message() << stage.name << ", " << n << " samples within +-"
                                                      << limit << (boost ? ", Boost" : ""));
                    soundParameters.resetToDefaults();
                    soundParameters.envelopeOn = 1;
                    soundParameters.echoOn = 1;
                    soundParameters.echoCount = 10;
                    soundParameters.echoDelayMs = boost ? 0 : 1;
                    soundParameters.echoMix = boost ? Int32Max : 32512;
                    soundParameters.sampleRateIndex = boost ? 0 : 2;
                    soundParameters.boostOn = boost;
                    SampleBuffer fast = bufferOf(n, limit);
                    if (n > 8 && limit > 100)
                        fast[n / 2] = boost ? Int32Min : Int32Max; // the most extreme values somewhere
                    SampleBuffer plain = fast;
                    stage.fast(fast);
                    stage.plain(plain);
                    ASSERT_TRUE(sameSamples(fast, plain));
                }
            }
        }
    }
}

} // namespace
} // namespace kalvitone::testing
