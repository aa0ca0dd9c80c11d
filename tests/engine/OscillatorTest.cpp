// The expanded waveform, the phase wrap, harmonic periods and the plain and modulated tones.

#include "EngineFixture.h"

#include "engine/Oscillator.h"
#include "program/ProgramSound.h"

#include <limits>
#include <numeric>

namespace kalvitone::testing {
namespace {

// Products and sums built on these limits soon leave 32 bits, so they reach the places where the
// engine needs wider arithmetic or a clamp.
constexpr int32_t Int32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t Int32Min = std::numeric_limits<int32_t>::min();

using OscillatorTest = EngineTest;

// Point k of the 64 sits at entry 64 * k, and the entries after it run in a straight line towards
// point k + 1. Point 63 runs back to point 0, which makes the 4096 entries one closed cycle.
TEST_F(OscillatorTest, ExpandedWaveInterpolatesAndWrapsToTheFirstPoint)
{
    auto& points = soundParameters.waveTable.values;
    points.fill(0);
    points[1] = 64;
    points[3] = -1;
    // Neighbouring extremes: their difference does not fit in 32 bits. Half way between them lies
    // -0.5, which rounds down to the -1 expected at entry 352.
    points[5] = Int32Max;
    points[6] = Int32Min;
    points[63] = 6400;
    expandWaveTable(soundParameters.waveTable, wave);

    struct Case {
        // Index into the expanded table: point * 64 plus the offset within the segment. Entry 4095
        // is 63 * 64 + 63, so 6400 has fallen to its last 64th, 100.
        int32_t entry;
        int32_t expected;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0}, {32, 32}, {64, 64},        // rising segment, exact at the points
        {64 + 16, 48},                     // falling 64 -> 0
        {2 * 64 + 32, -1},                 // 0 -> -1 rounds toward minus infinity, not to 0
        {3 * 64, -1},
        {5 * 64, Int32Max}, {5 * 64 + 32, -1}, {6 * 64, Int32Min}, // extremes: no overflow
        {4032, 6400}, {4032 + 32, 3200}, {4095, 100},              // last point back to point 0
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(wave[c.entry], c.expected);
    }
}

// A phase above the period is reduced by whole periods into 1..period and written back. The entry
// read is phase * 4096 / period with the low 12 bits kept, so a phase equal to the period gives
// 4096 and reads entry 0.
TEST_F(OscillatorTest, WaveAtWrapsThePhaseAndReadsTheIndex)
{
    // Each entry holds its own index, so waveAt returns the index it read.
    std::iota(wave.begin(), wave.end(), 0);

    struct Case {
        const char* name;
        int32_t phase;
        int32_t period;
        // What waveAt must leave in the caller's phase. For Int32Max and period 7 that is 1, since
        // 2147483647 = 7 * 306783378 + 1, and the index is then 4096 / 7 = 585.
        int32_t wrappedPhase;
        int32_t index;
    };
    // clang-format off
    const Case cases[] = {
        {"start", 0, 22050, 0, 0},
        {"equal to the period stays, reads entry 0", 22050, 22050, 22050, 0},
        {"just beyond one period", 22051, 22050, 1, 0},
        {"two periods stay at the period", 44100, 22050, 22050, 0},
        {"many periods in one step", 3 * 22050 + 5, 22050, 5, 0},
        {"half way", 11025, 22050, 11025, 2048},
        {"long period: phase * 4096 beyond 32 bits", 837899, 44100 * 19, 837899, 4095},
        {"long period, half way", 418950, 44100 * 19, 418950, 2048},
        {"negative stays, low 12 bits of the index", -6, 4096, -6, 4090},
        {"slightly negative, truncated to 0", -1, 22050, -1, 0},
        {"largest phase, small period", Int32Max, 7, 1, 585},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // waveAt changes the phase it is given, so each case works on a copy.
        int32_t phase = c.phase;
        EXPECT_EQ(waveAt(wave, phase, c.period), c.index);
        EXPECT_EQ(phase, c.wrappedPhase);
    }
}

// A positive multiplier divides the rate and drops the fraction (22050 / 4 = 5512); a negative one
// multiplies it by the magnitude, giving a sub-harmonic. A result of 0 means that there is no
// usable period: -48000 at 44100 still fits in 32 bits, while -48700 would need 2147670000.
TEST_F(OscillatorTest, HarmonicPeriods)
{
    struct Case {
        int32_t multiplier;
        int32_t rate;
        int32_t period;
    };
    // clang-format off
    const Case cases[] = {
        // The default multipliers at 22050 per second.
        {-5, 22050, 110250}, {-4, 22050, 88200}, {-3, 22050, 66150}, {-2, 22050, 44100},
        {2, 22050, 11025}, {3, 22050, 7350}, {4, 22050, 5512}, {5, 22050, 4410},
        {19, 11025, 580}, {-19, 44100, 837900},
        // Beyond the controls: 1 and -1 are the fundamental again; 0, a multiplier above the
        // rate, and a sub-harmonic period beyond 32 bits have no usable period.
        {1, 22050, 22050}, {-1, 22050, 22050},
        {0, 22050, 0}, {22051, 22050, 0}, {Int32Max, 44100, 0},
        {-48000, 44100, 2116800000}, {-48700, 44100, 0}, {Int32Min, 44100, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.multiplier << " at " << c.rate);
        EXPECT_EQ(harmonicPeriod(c.multiplier, c.rate), c.period);
    }
}

// Renders one tone into a silent buffer. It leaves baseFrequency changed in soundParameters and
// refills the shared wave, so a caller that needs the old base afterwards must set it again.
SampleBuffer plainTone(int32_t baseFrequency, size_t n = 16537, int32_t period = 22050)
{
    soundParameters.baseFrequency = baseFrequency;
    expandWaveTable(soundParameters.waveTable, wave);
    SampleBuffer buffer(n, 0);
    addTone(buffer, soundParameters, wave, period, MaxLevel);
    return buffer;
}

TEST_F(OscillatorTest, DefaultToneStartsAtZeroAndRepeats)
{
    const SampleBuffer tone = plainTone(480);
    EXPECT_EQ(tone[0], 0);
    // 480 Hz at 22050: the phase pattern repeats every 22050 / gcd(480, 22050) = 735 samples.
    for (size_t i = 0; i + 735 < tone.size(); ++i)
        ASSERT_EQ(tone[i + 735], tone[i]) << i;
    // 32511 * 32512 >> 15 is 32257, the most that a sample of 32511 can reach at a level of 32512.
    EXPECT_LE(peakOf(tone), (32511 * 32512) >> 15);
}

TEST_F(OscillatorTest, ZeroFrequencyHoldsPointZero)
{
    EXPECT_EQ(peakOf(plainTone(0)), 0); // the default sine starts at 0: silence

    // With no advance every sample reads entry 0, which is point 0. plainTone expands the table
    // again on each call, so the new point takes effect, and 1000 * 32512 >> 15 gives the 992
    // expected below.
    soundParameters.waveTable.values[0] = 1000;
    const SampleBuffer held = plainTone(0);
    EXPECT_TRUE(std::all_of(held.begin(), held.end(), [](int32_t v) { return v == 992; }));
}

TEST_F(OscillatorTest, AdvanceAbovePeriodEqualsTheAliasedAdvance)
{
    // 20000 Hz at 11025 per second wraps more than once per sample; the phases it reads are
    // those of 20000 - 11025 = 8975 Hz.
    EXPECT_EQ(plainTone(20000, 1102, 11025), plainTone(8975, 1102, 11025));
}

// Sample 0 is read before the first advance, so it is 0 at any frequency. A negative frequency
// drives the phase below 0, where the masked index must still fall inside the table.
TEST_F(OscillatorTest, ExtremeFrequenciesStayDefined)
{
    for (const int32_t frequency : {Int32Max, Int32Min, -480}) {
        SCOPED_TRACE(frequency);
        const SampleBuffer tone = plainTone(frequency);
        EXPECT_EQ(tone[0], 0);
        EXPECT_LE(peakOf(tone), 32511);
    }
}

TEST_F(OscillatorTest, ModulationBoundsAndAdvance)
{
    // Defaults: base 480, Min 60 %, Max 120 %, rising fmTable ramp 0 .. 32508.
    FrequencyModulation fm = FrequencyModulation::fromSettings(soundParameters);
    // 60 % of 480 is 288 and 120 % is 576; span is the difference between the two, not the upper
    // bound.
    EXPECT_EQ(fm.minStep, 288);
    EXPECT_EQ(fm.span, 288);

    struct Case {
        const char* name;
        int32_t logOn;
        int64_t firstAdvance;
        int64_t lastAdvance;
    };
    // The linear end value is 288 + (288 * 32508 >> 14) = 859, well above the 576 of fmMaxPercent,
    // because the shift by 14 makes 16384 count as the full span. Log bends the table value down
    // first and so ends a little lower, at 849.
    const Case cases[] = {{"Log", 1, 288, 849}, {"linear", 0, 288, 859}};
    const int32_t n = 16537;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        soundParameters.fmLogOn = c.logOn;
        fm = FrequencyModulation::fromSettings(soundParameters);
        EXPECT_EQ(fm.nextAdvance(0, n), c.firstAdvance);
        EXPECT_EQ(fm.nextAdvance(n - 1, n), c.lastAdvance);
    }
}

SampleBuffer modulatedTone()
{
    expandWaveTable(soundParameters.waveTable, wave);
    SampleBuffer buffer(16537, 0);
    addModulatedTone(buffer, soundParameters, wave, 22050, MaxLevel);
    return buffer;
}

TEST_F(OscillatorTest, ConstantModulationEqualsAPlainTone)
{
    // Log has to be off for the second half: the level curve would turn 16384 into 5181, and the
    // advance would be 379 instead of 576.
    soundParameters.fmLogOn = 0;
    soundParameters.fmTable.values.fill(0);
    const SampleBuffer atMinimum = modulatedTone();
    // plainTone overwrites baseFrequency with 288. The modulated tone must therefore be rendered
    // before this call, and the base put back to 480 before the next one, or the bounds would be
    // percentages of 288.
    EXPECT_EQ(atMinimum, plainTone(288)); // fmMinPercent of 480

    // fmTable 16384 (shift by 14) already reaches fmMaxPercent.
    soundParameters.baseFrequency = 480;
    soundParameters.fmTable.values.fill(16384);
    const SampleBuffer atMaximum = modulatedTone();
    EXPECT_EQ(atMaximum, plainTone(576));
}

// The position turns only after it has passed 4096 in magnitude. With a step of 10 it goes from
// 4090 to 4100 and then back, so it overshoots the limit by up to one step.
TEST_F(OscillatorTest, AutoTurnsBeyond4096)
{
    soundParameters.sampleRateIndex = 0; // 11025: autoStep = fmAutoRate = 10
    soundParameters.fmAutoOn = 1;
    FrequencyModulation fm = FrequencyModulation::fromSettings(soundParameters);
    ASSERT_EQ(fm.autoStep, 10);

    std::vector<int64_t> positions; // autoPosition as sample i sees it
    for (int32_t i = 0; i < 2100; ++i) {
        // Recorded before nextAdvance moves it on, so positions[i] is 10 * i up to the first turn
        // at sample 410. From 4100 down to -4100 takes 820 samples, hence the low turn at 1230.
        positions.push_back(fm.autoPosition);
        fm.nextAdvance(i, 11025);
    }
    EXPECT_EQ(positions[410], 4100);
    EXPECT_EQ(positions[409], 4090);
    EXPECT_EQ(positions[411], 4090);
    EXPECT_EQ(positions[1230], -4100);
    EXPECT_EQ(positions[1231], -4090);
    EXPECT_EQ(positions[2050], 4100); // one cycle: 1640 samples
    EXPECT_EQ(*std::max_element(positions.begin(), positions.end()), 4100);
    EXPECT_EQ(*std::min_element(positions.begin(), positions.end()), -4100);
}

// The step is scaled from 11025 to the sample rate and truncated: rate 1 halves to 0 at 22050, and
// rate 3 quartered at 44100 is 0 as well. Auto then has to give exactly the samples it gives when
// off.
TEST_F(OscillatorTest, AutoWithoutEffect)
{
    struct Case {
        const char* name;
        int32_t rateIndex;
        int32_t autoRate;
        int32_t autoRange;
    };
    // clang-format off
    const Case cases[] = {
        {"rate 1 at 22050: step 0", 1, 1, 8192},
        {"rate 3 at 44100: step 0", 2, 3, 8192},
        {"range 0", 0, 256, 0},
        {"rate 0", 0, 0, 32512},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        soundParameters.resetToDefaults();
        soundParameters.sampleRateIndex = c.rateIndex;
        soundParameters.fmAutoRate = c.autoRate;
        soundParameters.fmAutoRange = c.autoRange;
        soundParameters.fmAutoOn = 0;
        const SampleBuffer without = modulatedTone();
        soundParameters.fmAutoOn = 1;
        EXPECT_EQ(modulatedTone(), without);
    }
}

// Each case sets all the fields that any case changes, so no reset is needed between them.
TEST_F(OscillatorTest, ExtremeModulationStaysDefined)
{
    struct Case {
        const char* name;
        int32_t base;
        int32_t minPercent;
        int32_t maxPercent;
        int32_t autoRate;
        int32_t autoRange;
        int32_t fmValue;
    };
    // clang-format off
    const Case cases[] = {
        {"huge bounds", Int32Max, Int32Max, Int32Max, 10, 8192, 32752},
        {"negative bounds", 480, -1000, Int32Min, 10, 8192, 32752},
        {"huge Auto", 20000, 100, 1000, Int32Min, Int32Max, Int32Max},
        {"negative curve", 20000, 100, 1000, 256, Int32Min, Int32Min},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        soundParameters.baseFrequency = c.base;
        soundParameters.fmMinPercent = c.minPercent;
        soundParameters.fmMaxPercent = c.maxPercent;
        soundParameters.fmAutoOn = 1;
        soundParameters.fmAutoRate = c.autoRate;
        soundParameters.fmAutoRange = c.autoRange;
        soundParameters.fmTable.values.fill(c.fmValue);
        const SampleBuffer tone = modulatedTone();
        EXPECT_EQ(tone[0], 0);
        EXPECT_LE(peakOf(tone), 32511);
    }
}

} // namespace
} // namespace kalvitone::testing
