// Every category over many seeds: the trait that names it, measured from the rendered samples,
// holds for nearly all of them; the sounds are audible and do not clip; different seeds give
// different documents; every result holds values the controls produce and survives Save and
// Load unchanged.

#include "CategoryTraits.h"
#include "design/Categories.h"
#include "design/ControlValues.h"
#include "design/SoundMeasures.h"
#include "model/SoundDocument.h"

#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace kalvitone::design {
namespace {

constexpr int SeedCount = 100;
constexpr int RequiredShare = 95; // of SeedCount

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
            EXPECT_TRUE(m.audible) << "seed " << seed;
            EXPECT_FALSE(p.boostOn) << "seed " << seed; // nothing clips without Boost
            if (trait->holds(p, m))
                ++holding;
            else
                failedSeeds.append(" ").append(std::to_string(seed));
        }
        std::cout << category.name << " (" << trait->trait << "): " << holding << "/" << SeedCount << '\n';
        EXPECT_GE(holding, RequiredShare) << "seeds without the trait:" << failedSeeds;
    }
}

TEST(CategoryTraits, EverySoundHoldsControlValuesAndSurvivesSaveAndLoad)
{
    for (const Category& category : categories()) {
        SCOPED_TRACE(std::string(category.name));
        std::set<std::string> documents; // the documents' bytes
        for (int seed = 0; seed < SeedCount; ++seed) {
            const SoundParameters p = generateSound(category, uint64_t(seed));
            EXPECT_TRUE(holdsControlValues(p)) << "seed " << seed;
            const std::vector<uint8_t> bytes = writeDocument(p);
            SoundParameters loaded = controlDefaults();
            ASSERT_TRUE(readDocument(bytes, loaded).ok);
            EXPECT_EQ(loaded, p) << "seed " << seed;
            documents.emplace(bytes.begin(), bytes.end());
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
