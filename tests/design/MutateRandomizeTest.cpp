// Mutate, Randomize and the determinism of the generators.

#include "design/Categories.h"
#include "design/ControlValues.h"
#include "design/DesignRandom.h"
#include "design/Mutate.h"
#include "design/Randomize.h"
#include "design/SoundMeasures.h"
#include "model/ControlTable.h"
#include "model/SoundDocument.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace kalvitone::design {
namespace {

constexpr uint64_t FnvOffsetBasis = 0xCBF29CE484222325ull;

// FNV-1a, 64 bits, of a sound's document, continued from `h`.
uint64_t documentChecksum(const SoundParameters& p, uint64_t h = FnvOffsetBasis)
{
    for (const uint8_t b : writeDocument(p)) {
        h ^= b;
        h *= 0x100000001B3ull;
    }
    return h;
}

TEST(DesignRandom, SplitMix64GivesItsPublishedFirstValues)
{
    // The first outputs for seed 1234567 of the reference implementation.
    DesignRandom random(1234567);
    EXPECT_EQ(random.next(), 6457827717110365317ull);
    EXPECT_EQ(random.next(), 3203168211198807973ull);
    EXPECT_EQ(random.next(), 9817491932198370423ull);
}

TEST(DesignRandom, BetweenCoversItsWholeRangeAndNoMore)
{
    DesignRandom random(7);
    int seen[5] = {};
    for (int i = 0; i < 1000; ++i) {
        const int32_t v = random.between(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        ++seen[v + 2];
    }
    for (const int count : seen)
        EXPECT_GT(count, 150);
    EXPECT_EQ(random.between(INT32_MIN, INT32_MIN), INT32_MIN);
    EXPECT_LE(random.between(INT32_MIN, INT32_MAX), INT32_MAX);
}

// The sounds every platform must make: the document checksums of a few (category, seed) pairs.
// Recorded from this implementation: a change of a recipe changes them on purpose (update
// them then); a change anywhere else, or another compiler or machine, must not.
TEST(Determinism, PinnedSoundsKeepTheirDocuments)
{
    struct Case {
        const char* category;
        uint64_t seed;
        uint64_t checksum;
    };
    // clang-format off
    const Case cases[] = {
        {"pickup", 1, 11524004083403471541ull},
        {"explosion", 42, 5723333172682964042ull},
        {"bell", 7, 7443311588634707500ull},
        {"engine", 2026, 17215042676953348300ull},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + std::to_string(c.seed));
        EXPECT_EQ(documentChecksum(generateSound(*findCategory(c.category), c.seed)), c.checksum);
    }
    EXPECT_EQ(documentChecksum(randomizeSound(99)), 2621809965290977340ull);
    EXPECT_EQ(documentChecksum(mutateSound(generateSound(*findCategory("laser"), 3), 20, 5)),
              14569444914588094384ull);
}

// Every category over its first 20 seeds, one checksum each: a recipe whose draws came out in
// another order under another compiler (the order of a call's arguments is the compiler's
// choice) would change its category's row.
TEST(Determinism, EveryCategoryKeepsItsFirstSounds)
{
    struct Case {
        const char* category;
        uint64_t checksum;
    };
    // clang-format off
    const Case cases[] = {
        {"pickup", 6541915152125381579ull},
        {"laser", 3596842434104108672ull},
        {"explosion", 737606100272241373ull},
        {"powerup", 13169062501644966744ull},
        {"hit", 2060329857329435991ull},
        {"jump", 3038331724176167862ull},
        {"blip", 16253902005734706192ull},
        {"alarm", 5838279655164517240ull},
        {"engine", 3053640157303897813ull},
        {"bell", 5819266291545077317ull},
        {"click", 6561316298363114133ull},
        {"whoosh", 5176363621495143907ull},
        {"footstep", 15720615447266639891ull},
        {"zap", 3840618331252211442ull},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        uint64_t h = FnvOffsetBasis;
        for (uint64_t seed = 0; seed < 20; ++seed)
            h = documentChecksum(generateSound(*findCategory(c.category), seed), h);
        EXPECT_EQ(h, c.checksum);
    }
    EXPECT_EQ(std::size(cases), categories().size());
}

// Randomize's documents over a run of seeds, in groups so that a change names where it is.
// Of the seeds below 2000, only 204 and those of the last group draw a sound that is not audible
// and draw again: what the audibility check rejects is pinned along with what it accepts.
TEST(Determinism, RandomizeKeepsItsDocumentsForEverySeed)
{
    struct Group {
        std::vector<uint64_t> seeds;
        uint64_t checksum;
    };
    const auto run = [](uint64_t first, uint64_t count) {
        std::vector<uint64_t> seeds(count);
        for (uint64_t i = 0; i < count; ++i)
            seeds[i] = first + i;
        return seeds;
    };
    // clang-format off
    const Group groups[] = {
        {run(0, 100), 601103814726884873ull},
        {run(100, 100), 8401442097399716404ull},
        {run(200, 100), 4455047858737052585ull},
        {{375, 537, 709, 1460}, 4863064796436307652ull},
    };
    // clang-format on
    for (const Group& g : groups) {
        SCOPED_TRACE(::testing::Message() << "seeds " << g.seeds.front() << " to " << g.seeds.back());
        uint64_t h = FnvOffsetBasis;
        for (const uint64_t seed : g.seeds)
            h = documentChecksum(randomizeSound(seed), h);
        EXPECT_EQ(h, g.checksum);
    }
}

class MutateTest : public ::testing::Test {
protected:
    const SoundParameters sound = generateSound(*findCategory("powerup"), 11);
};

TEST_F(MutateTest, NoSpreadChangesNothing)
{
    EXPECT_EQ(mutateSound(sound, 0, 1), sound);
    // Also for a set the controls could not produce.
    SoundParameters odd = sound;
    odd.volume = 20224;
    EXPECT_EQ(mutateSound(odd, 0, 1), odd);
}

TEST_F(MutateTest, TheSpreadBoundsEverySettingByItsOwnSize)
{
    for (const int32_t spread : {1, 5, SwitchSpread - 1, SwitchSpread, 100}) {
        SCOPED_TRACE(spread);
        int flips = 0, choicesMoved = 0;
        for (uint64_t seed = 0; seed < 50; ++seed) {
            const SoundParameters m = mutateSound(sound, spread, seed);
            ASSERT_TRUE(holdsControlValues(m));
            for (const auto& bar : scrollBarsInInitOrder()) {
                SCOPED_TRACE(::testing::Message() << "bar " << bar.barId);
                const int32_t before = bar.field.in(sound), after = bar.field.in(m);
                const int32_t rangeReach = (bar.maximum - bar.minimum) * spread / 100;
                const int32_t moved =
                    std::abs(positionFromField(bar.barId, m) - positionFromField(bar.barId, sound));
                if (bar.mapping == BarMapping::HarmonicFactor) {
                    EXPECT_LE(moved, spread < SwitchSpread ? 0 : rangeReach);
                    choicesMoved += moved != 0;
                } else if (bar.mapping == BarMapping::StereoDirection) {
                    EXPECT_LE(moved, rangeReach);
                } else {
                    EXPECT_LE(std::abs(after - before), int64_t(std::abs(before)) * spread / 100);
                }
            }
            for (const auto table :
                 {&SoundParameters::waveTable, &SoundParameters::envelopeTable, &SoundParameters::fmTable}) {
                const int32_t limit = curveSpread(sound.*table, spread);
                for (size_t i = 0; i < CurvePointCount; ++i)
                    EXPECT_LE(std::abs((m.*table).values[i] - (sound.*table).values[i]), limit);
            }
            SoundParameters before = sound, after = m;
            const std::vector<int32_t*> a = switchFields(before), b = switchFields(after);
            for (size_t i = 0; i < a.size(); ++i)
                flips += *a[i] != *b[i];
            EXPECT_EQ(m.sampleRateIndex, sound.sampleRateIndex);
            EXPECT_EQ(m.frequencyScale, sound.frequencyScale);
        }
        // Below SwitchSpread no switch or choice changes; from there a switch flips with a
        // chance of spread / 10 %: rarely (at most about twice the expected number here).
        SoundParameters any = sound;
        const double expectedFlips =
            spread < SwitchSpread ? 0 : 50.0 * double(switchFields(any).size()) * spread / 1000;
        EXPECT_LE(flips, 2 * expectedFlips + (spread < SwitchSpread ? 0 : 3));
        if (spread < SwitchSpread)
            EXPECT_EQ(choicesMoved, 0);
        else
            EXPECT_GT(choicesMoved, 0);
    }
}

TEST_F(MutateTest, ASmallSpreadMovesSizesToTheNearestPositionTheBarHolds)
{
    // 5 % of a 480 Hz tone at 750 ms: the duration bar holds steps of 5 ms, so every result
    // lies within 715..785 ms; the frequency, which shares the spread with the FM bounds and
    // curve, moves by 5 / 4 % (rounded down: 1 %) on a bar of whole hertz under x100, within
    // 476..484 Hz. Over the seeds both move both ways.
    SoundParameters p = controlDefaults();
    setFrequency(p, 480);
    setDuration(p, 750);
    std::set<int32_t> frequencies, durations;
    for (uint64_t seed = 0; seed < 200; ++seed) {
        const SoundParameters m = mutateSound(p, 5, seed);
        EXPECT_GE(m.baseFrequency, 476);
        EXPECT_LE(m.baseFrequency, 484);
        EXPECT_GE(m.durationMs, 715);
        EXPECT_LE(m.durationMs, 785);
        EXPECT_EQ(m.durationMs % 5, 0);
        frequencies.insert(m.baseFrequency);
        durations.insert(m.durationMs);
    }
    EXPECT_LT(*frequencies.begin(), 480);
    EXPECT_GT(*frequencies.rbegin(), 480);
    EXPECT_LT(*durations.begin(), 740);
    EXPECT_GT(*durations.rbegin(), 760);
    // A flat curve has no span to move by, and a silent harmonic stays silent.
    SoundParameters flat = p;
    flat.envelopeTable.values.fill(ShapePeak / 2);
    flat.harmonicVolume[3] = 0;
    const SoundParameters m = mutateSound(flat, 100, 1);
    EXPECT_EQ(m.envelopeTable.values, flat.envelopeTable.values);
    EXPECT_EQ(m.harmonicVolume[3], 0);
}

TEST_F(MutateTest, SameSeedSameMutationAndOtherSeedsOtherOnes)
{
    EXPECT_EQ(mutateSound(sound, 30, 8), mutateSound(sound, 30, 8));
    EXPECT_NE(mutateSound(sound, 30, 8), mutateSound(sound, 30, 9));
    EXPECT_NE(mutateSound(sound, 30, 8), sound);
}

TEST_F(MutateTest, CurvesStaySmoothAndStepsStaySteps)
{
    // The perturbation itself is smooth: neighbouring points of a straight ramp move apart by
    // far less than the spread.
    SoundParameters ramp = sound;
    ramp.envelopeTable.makeRamp(true);
    const SoundParameters m = mutateSound(ramp, 20, 4);
    const int32_t limit = curveSpread(ramp.envelopeTable, 20);
    for (size_t i = 1; i < CurvePointCount; ++i) {
        const int32_t before = ramp.envelopeTable.values[i] - ramp.envelopeTable.values[i - 1];
        const int32_t after = m.envelopeTable.values[i] - m.envelopeTable.values[i - 1];
        EXPECT_LE(std::abs(after - before), limit / 4) << "point " << i;
    }
}

TEST(Randomize, EverySoundIsAudibleHoldsControlValuesAndDependsOnTheSeed)
{
    std::set<std::string> documents; // the documents' bytes
    for (uint64_t seed = 0; seed < 100; ++seed) {
        const SoundParameters p = randomizeSound(seed);
        EXPECT_TRUE(holdsControlValues(p)) << "seed " << seed;
        EXPECT_TRUE(measureSound(p).audible) << "seed " << seed;
        EXPECT_EQ(randomizeSound(seed), p);
        const std::vector<uint8_t> bytes = writeDocument(p);
        documents.emplace(bytes.begin(), bytes.end());
    }
    EXPECT_EQ(documents.size(), 100u);
}

} // namespace
} // namespace kalvitone::design
