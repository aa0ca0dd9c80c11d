// Takes of a sound for a set: the base frequency alone moves, to a position its bar holds and
// never beyond the range asked for; the level offset stays within its range; a seed gives its
// take again; a locked base frequency keeps the pitch. Over the starter library, every take
// keeps its sound's length, and its pitch as measured from the samples stays within the range.

#include "design/Variation.h"
#include "design/ControlValues.h"
#include "design/SoundMeasures.h"
#include "design/StarterSounds.h"
#include "engine/LevelCurve.h"
#include "files/FileIo.h"
#include "model/SoundDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kalvitone::design {
namespace {

SoundParameters toneAt(int32_t hz)
{
    SoundParameters p = controlDefaults();
    setFrequency(p, hz);
    return p;
}

TEST(Variation, MovesOnlyTheBaseFrequencyToABarPositionWithinTheRange)
{
    struct Case {
        const char* name;
        int32_t hz;
        double pitchRange, levelRange;
    };
    const Case cases[] = {
        {"a low tone in whole hertz", 40, 1, 1.5},
        {"a middle tone", 480, 0.5, 3},
        {"a high tone in steps of 10 Hz", 2500, 2, 0},
        {"a whole octave", 700, 12, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SoundParameters original = toneAt(c.hz);
        bool higher = false, lower = false;
        for (uint64_t seed = 1; seed <= 100; ++seed) {
            const Variation v = varySound(original, c.pitchRange, c.levelRange, seed);
            SoundParameters others = v.sound;
            others.baseFrequency = original.baseFrequency;
            ASSERT_EQ(writeDocument(others), writeDocument(original)) << "seed " << seed;
            EXPECT_TRUE(holdsControlValues(v.sound));
            EXPECT_LE(std::fabs(v.pitchSemitones), c.pitchRange);
            EXPECT_NEAR(v.pitchSemitones, 12 * std::log2(double(v.sound.baseFrequency) / c.hz), 1e-12);
            EXPECT_LE(std::fabs(v.levelDb), c.levelRange);
            higher = higher || v.pitchSemitones > 0;
            lower = lower || v.pitchSemitones < 0;
        }
        EXPECT_TRUE(higher && lower);
    }
}

TEST(Variation, ASeedGivesItsTakeAgainAndLockedOrZeroRangesKeepThePitch)
{
    const SoundParameters original = toneAt(480);
    const Variation first = varySound(original, 1, 1.5, 7);
    const Variation again = varySound(original, 1, 1.5, 7);
    EXPECT_EQ(writeDocument(first.sound), writeDocument(again.sound));
    EXPECT_EQ(first.levelDb, again.levelDb);
    EXPECT_NE(writeDocument(varySound(original, 1, 1.5, 8).sound), writeDocument(first.sound));

    LockSet locks;
    ASSERT_TRUE(locks.set("baseFrequency", true));
    for (const Variation& kept : {varySound(original, 1, 1.5, 7, locks), varySound(original, 0, 1.5, 7)}) {
        EXPECT_EQ(writeDocument(kept.sound), writeDocument(original));
        EXPECT_EQ(kept.pitchSemitones, 0);
        EXPECT_EQ(kept.levelDb, first.levelDb); // the level is drawn all the same
    }
}

// How far the pitch of `varied` lies from that of `original`, in semitones: the median over the
// frames at the same time where both are a clear tone. The measure may take a strong harmonic for
// the fundamental, a slip by whole octaves, so each frame's distance is taken to the nearest
// octave (-6..6): a take moved by a semitone or two cannot be mistaken for another that way.
// Nothing when fewer than three frames are clear in both.
std::optional<double> pitchDistance(const SoundMeasures& original, const SoundMeasures& varied)
{
    std::vector<double> distances;
    for (const PitchFrame& a : original.pitch)
        for (const PitchFrame& b : varied.pitch)
            if (a.timeMs == b.timeMs && a.clarity >= 0.5 && b.clarity >= 0.5 && a.hz > 0 && b.hz > 0)
                distances.push_back(std::remainder(12 * std::log2(b.hz / a.hz), 12.0));
    if (distances.size() < 3)
        return std::nullopt;
    std::nth_element(distances.begin(), distances.begin() + long(distances.size() / 2), distances.end());
    return distances[distances.size() / 2];
}

TEST(Variation, EveryStarterSoundKeepsItsLengthAndItsPitchWithinTheRange)
{
    constexpr double PitchRange = 1;
    constexpr double MeasureTolerance = 0.1; // semitones: the measure's own error
    const std::vector<StarterEntry> sounds =
        starterSounds(std::filesystem::path(KALVITONE_SOURCE_DIR) / "starter");
    ASSERT_FALSE(sounds.empty());
    for (const StarterEntry& entry : sounds) {
        SCOPED_TRACE(entry.name);
        const FileReadResult file = readFileStart(entry.path.string(), DocumentSize + 1);
        ASSERT_TRUE(file.ok);
        SoundParameters original = controlDefaults();
        ASSERT_TRUE(readDocument(file.bytes, original).ok);
        const std::vector<int32_t> plain = renderForMeasuring(original);
        const SoundMeasures measured = measureSamples(plain, sampleRate(original));
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            const Variation v = varySound(original, PitchRange, 1.5, seed);
            const std::vector<int32_t> samples = renderForMeasuring(v.sound);
            EXPECT_EQ(samples.size(), plain.size());
            if (const std::optional<double> distance =
                    pitchDistance(measured, measureSamples(samples, sampleRate(v.sound)))) {
                EXPECT_LE(std::fabs(*distance), PitchRange + MeasureTolerance) << "seed " << seed;
            }
        }
    }
}

} // namespace
} // namespace kalvitone::design
