// Locks: the names a lock set takes, and what Mutate, Randomize and the generators keep of a
// sound when parts of it are locked, judged by the saved document.

#include "design/LockSet.h"
#include "design/Categories.h"
#include "design/ControlValues.h"
#include "design/Generators.h"
#include "design/Mutate.h"
#include "design/Randomize.h"
#include "model/ControlNames.h"
#include "model/ControlTable.h"
#include "model/ParameterFields.h"
#include "model/SoundDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kalvitone::design {
namespace {

TEST(LockSet, TakesTheFieldAndCurveNamesOnly)
{
    LockSet locks;
    EXPECT_TRUE(locks.empty());
    for (const char* name : {"durationMs", "harmonicVolume", "frequencyScale", "wave", "envelope", "fm"}) {
        EXPECT_TRUE(locks.set(name, true)) << name;
        EXPECT_TRUE(locks.isLocked(name)) << name;
    }
    for (const char* name : {"", "duration", "DurationMs", "fmTable", "harmonicVolume[1]"}) {
        EXPECT_FALSE(locks.set(name, true)) << name;
        EXPECT_FALSE(locks.isLocked(name)) << name;
    }
    EXPECT_TRUE(locks.set("wave", false));
    EXPECT_FALSE(locks.isLocked("wave"));
    EXPECT_EQ(LockSet::names().size(), parameterFields().size() + 3);
    const std::string list = LockSet::nameList();
    EXPECT_NE(list.find(", durationMs, "), std::string::npos) << list;
    EXPECT_EQ(list.substr(list.size() - 20), ", wave, envelope, fm") << list;
    locks.clear();
    EXPECT_TRUE(locks.empty());
}

TEST(LockSet, EachControlOfTheWindowLocksWhatItSets)
{
    namespace Id = MainWindowId;
    const struct {
        int32_t control;
        std::string_view name;
    } cases[] = {
        {Id::DurationBar, "durationMs"},
        {Id::HarmonicVolumeBar0 + 3, "harmonicVolume"}, // one harmonic's bar: the whole setting
        {Id::HarmonicOn0 + 7, "harmonicOn"},
        {Id::Stereo, "mono"},               // the box shows the inverse of its field
        {Id::ScaleX1000, "frequencyScale"}, // any button of a radio group: its field
        {Id::Rate22kHz, "sampleRateIndex"},
        {Id::WavePane, "wave"},
        {Id::EnvelopePane, "envelope"},
        {Id::FmPane, "fm"},
        {Id::Play, ""},
        {Id::ChangeWave, ""},
        {Id::DurationLabel, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lockNameOfControl(c.control), c.name) << c.control;

    // Every control that sets a part of the sound names something a lock set takes.
    LockSet locks;
    for (const ParameterControl& control : parameterControls())
        EXPECT_TRUE(locks.set(lockNameOfControl(control.id), true)) << control.name;
}

// Copies the part called `name` (a field or a curve) of `from` into `into`: written here from
// the field table, apart from LockSet, so that the test does not restate what it checks.
void copyPart(std::string_view name, const SoundParameters& from, SoundParameters& into)
{
    if (name == "wave" || name == "envelope" || name == "fm") {
        const auto table = name == "wave"       ? &SoundParameters::waveTable
                           : name == "envelope" ? &SoundParameters::envelopeTable
                                                : &SoundParameters::fmTable;
        into.*table = from.*table;
        return;
    }
    const ParameterField* field = findParameterField(name);
    ASSERT_NE(field, nullptr) << name;
    for (int32_t i = 0; i < (field->scalar ? 1 : HarmonicCount); ++i)
        field->at(i).in(into) = field->at(i).in(from);
}

TEST(LockSet, LockedPartsComeOutAsTheyWereInTheDocument)
{
    const SoundParameters original = generateSound(*findCategory("powerup"), 11);
    struct Variation {
        const char* name;
        std::function<SoundParameters(uint64_t seed, const LockSet& locks)> vary;
    };
    const Variation variations[] = {
        {"Mutate 100 %",
         [&](uint64_t seed, const LockSet& locks) { return mutateSound(original, 100, seed, locks); }},
        {"Randomize",
         [&](uint64_t seed, const LockSet& locks) { return randomizeSound(seed, original, locks); }},
    };
    for (const Variation& variation : variations) {
        for (const std::string_view name : LockSet::names()) {
            SCOPED_TRACE(std::string(variation.name) + ", " + std::string(name));
            LockSet alone, allButOne;
            alone.set(name, true);
            for (const std::string_view other : LockSet::names())
                allButOne.set(other, other != name);
            for (uint64_t seed = 1; seed <= 200; ++seed) {
                // Locked alone: putting the original's part back changes no byte of the document.
                const SoundParameters locked = variation.vary(seed, alone);
                ASSERT_TRUE(holdsControlValues(locked)) << "seed " << seed;
                SoundParameters restored = locked;
                copyPart(name, original, restored);
                ASSERT_EQ(writeDocument(restored), writeDocument(locked)) << "seed " << seed;
                // Everything else locked: the original with this one part taken over is the result.
                const SoundParameters open = variation.vary(seed, allButOne);
                ASSERT_TRUE(holdsControlValues(open)) << "seed " << seed;
                SoundParameters expected = original;
                copyPart(name, open, expected);
                ASSERT_EQ(writeDocument(expected), writeDocument(open)) << "seed " << seed;
            }
        }
    }
}

TEST(LockSet, WithoutLocksEveryGeneratorGivesItsOwnSound)
{
    const SoundParameters kept = controlDefaults();
    for (size_t i = 0; i < generatorCount(); ++i) {
        const std::string_view name = generatorAt(i).name;
        SCOPED_TRACE(std::string(name));
        for (uint64_t seed = 1; seed <= 3; ++seed)
            EXPECT_EQ(generatedSound(name, seed, kept, LockSet {}), generatedSound(name, seed));
    }
    // A locked duration is the kept one whatever the generator draws.
    LockSet locks;
    locks.set("durationMs", true);
    SoundParameters longSound = kept;
    setDuration(longSound, 4000);
    for (size_t i = 0; i < generatorCount(); ++i)
        EXPECT_EQ(generatedSound(generatorAt(i).name, 5, longSound, locks).durationMs, 4000);
}

} // namespace
} // namespace kalvitone::design
