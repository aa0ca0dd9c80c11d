// Every category over many seeds: the trait that names it, measured from the rendered samples,
// holds for nearly all of them; the sounds are audible and do not clip; different seeds give
// different documents; every result holds values the controls produce and survives Save and
// Load unchanged.

#include "design/Categories.h"
#include "design/ControlValues.h"
#include "design/SoundMeasures.h"
#include "model/SoundDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace kalvitone::design {
namespace {

constexpr int SeedCount = 100;
constexpr int RequiredShare = 95; // of SeedCount

struct Trait {
    const char* category;
    const char* trait;
    std::function<bool(const SoundParameters&, const SoundMeasures&)> holds;
};

const std::vector<Trait>& traits()
{
    using P = const SoundParameters&;
    using M = const SoundMeasures&;
    static const std::vector<Trait> table = {
        {"pickup", "short, bright, steps up",
         [](P, M m) { return m.activeMs <= 600 && m.earlyHz >= 600 && m.lateHz >= 1.15 * m.earlyHz; }},
        {"laser", "falls",
         [](P, M m) { return m.activeMs <= 500 && m.earlyHz > 0 && m.lateHz <= 0.75 * m.earlyHz; }},
        {"explosion", "noisy, dies away",
         [](P, M m) { return m.clarity < 0.5 && m.tailDb <= -12 && m.activeMs >= 300; }},
        {"powerup", "rises", [](P, M m) { return m.earlyHz > 0 && m.lateHz >= 1.4 * m.earlyHz; }},
        {"hit", "short, decays at once",
         [](P, M m) {
             return m.activeMs <= 160 && m.loudestMs - m.activeStartMs <= 0.2 * m.activeMs && m.tailDb <= -10;
         }},
        {"jump", "short, rises",
         [](P, M m) { return m.activeMs <= 400 && m.earlyHz > 0 && m.lateHz >= 1.25 * m.earlyHz; }},
        {"blip", "very short", [](P, M m) { return m.activeMs <= 100; }},
        {"alarm", "loops, steady, alternates in pitch",
         [](P p, M m) {
             return p.loopOn && m.headDb >= -6 && m.tailDb >= -6 && m.highHz >= 1.2 * m.lowHz && m.pitchTurns >= 1;
         }},
        {"engine", "loops, low, steady",
         [](P p, M m) { return p.loopOn && m.lateHz > 0 && m.lateHz <= 200 && m.tailDb >= -8; }},
        {"bell", "a struck tone that rings and fades",
         [](P, M m) {
             return m.clarity >= 0.6 && m.loudestMs <= 0.15 * m.lengthMs && m.activeMs >= 500 && m.tailDb <= -10;
         }},
        {"click", "a burst of at most 25 ms", [](P, M m) { return m.activeMs <= 25; }},
        {"whoosh", "noise that swells and passes",
         [](P, M m) {
             return m.clarity < 0.5 && m.loudestMs >= 0.25 * m.lengthMs && m.loudestMs <= 0.75 * m.lengthMs &&
                 m.headDb <= -6 && m.tailDb <= -6;
         }},
        {"footstep", "a short, dull, rough thump",
         [](P, M m) { return m.activeMs <= 140 && m.crossingsPerSecond <= 3000 && m.flutterDb >= 2; }},
        {"zap", "harsh and broken",
         [](P, M m) { return m.flutterDb >= 1.5 && m.clarity < 0.8 && m.activeMs <= 600; }},
    };
    return table;
}

const Trait* traitOf(std::string_view category)
{
    for (const Trait& t : traits()) {
        if (t.category == category)
            return &t;
    }
    return nullptr;
}

TEST(CategoryTraits, EachCategoryIsWhatItsNameSaysForNearlyEverySeed)
{
    for (const Category& category : categories()) {
        SCOPED_TRACE(std::string(category.name));
        const Trait* trait = traitOf(category.name);
        ASSERT_NE(trait, nullptr) << "no trait stated for this category";
        int holding = 0;
        std::string failedSeeds;
        for (int seed = 0; seed < SeedCount; ++seed) {
            const SoundParameters p = generateSound(category, uint64_t(seed));
            const SoundMeasures m = measureSound(p);
            EXPECT_TRUE(m.audible()) << "seed " << seed;
            EXPECT_FALSE(p.boostOn) << "seed " << seed; // nothing clips without Boost
            if (trait->holds(p, m))
                ++holding;
            else
                failedSeeds += " " + std::to_string(seed);
        }
        std::cout << category.name << " (" << trait->trait << "): " << holding << "/" << SeedCount << '\n';
        EXPECT_GE(holding, RequiredShare) << "seeds without the trait:" << failedSeeds;
    }
}

TEST(CategoryTraits, EverySoundHoldsControlValuesAndSurvivesSaveAndLoad)
{
    for (const Category& category : categories()) {
        SCOPED_TRACE(std::string(category.name));
        std::set<std::vector<uint8_t>> documents;
        for (int seed = 0; seed < SeedCount; ++seed) {
            const SoundParameters p = generateSound(category, uint64_t(seed));
            EXPECT_TRUE(holdsControlValues(p)) << "seed " << seed;
            const std::vector<uint8_t> bytes = writeDocument(p);
            SoundParameters loaded = controlDefaults();
            ASSERT_TRUE(readDocument(bytes, loaded).ok);
            EXPECT_EQ(loaded, p) << "seed " << seed;
            documents.insert(bytes);
        }
        // Different seeds give different documents (a few equal pairs would be tolerable; none
        // are expected with this many choices per recipe).
        EXPECT_EQ(documents.size(), size_t(SeedCount));
    }
}

TEST(CategoryTraits, NamesAreFoundAndUnknownNamesAreNot)
{
    for (const Category& category : categories()) {
        EXPECT_EQ(findCategory(category.name), &category);
        EXPECT_FALSE(category.description.empty());
    }
    EXPECT_EQ(findCategory("Pickup"), nullptr);
    EXPECT_EQ(findCategory(""), nullptr);
}

} // namespace
} // namespace kalvitone::design
