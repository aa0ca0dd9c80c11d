// The pipeline keeps its sample buffer's storage between renders and builds each new image in
// the storage of the one it released. Whatever came before, a render must give exactly the
// image a fresh render of the same settings gives: renders of other lengths and formats in
// between may leave nothing behind.

#include "EngineFixture.h"
#include "tests/support/HeavySounds.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/reference/ReferenceStages.h"

#include "model/Random.h"

namespace kalvitone::testing {
namespace {

class StorageReuseTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        setDeliveryServices(&services); // after the base fixture cleared them
    }
    RecordingServices services;
};

TEST_F(StorageReuseTest, EachRenderEqualsAFreshRenderWhateverCameBefore)
{
    struct Case {
        const char* name;
        void (*settings)(SoundParameters&);
    };
    // Long and short, wide and narrow formats in turn, so that each render finds storage left by
    // a larger or a smaller sound; noise on in most, so the random draws are checked too.
    // clang-format off
    const Case cases[] = {
        {"W1 for 2 s", [](SoundParameters& p) { makeHeavySoundW1(p); p.durationMs = 2000; }},
        {"the default sound", [](SoundParameters& p) { p.resetToDefaults(); }},
        {"noise, 16-bit stereo at -90 degrees", [](SoundParameters& p) {
             p.resetToDefaults();
             p.noiseOn = 1;
             p.mono = 0;
             p.sampleFormat = 1;
             p.stereoDirection = -90;
         }},
        {"W2 for 3 s", [](SoundParameters& p) { makeHeavySoundW2(p); p.durationMs = 3000; }},
        {"100 ms at 11025, 8-bit stereo", [](SoundParameters& p) {
             p.resetToDefaults();
             p.durationMs = 100;
             p.sampleRateIndex = 0;
             p.mono = 0;
             p.stereoDirection = 30;
             p.noiseOn = 1;
         }},
        {"an empty sound", [](SoundParameters& p) { p.resetToDefaults(); p.durationMs = 0; }},
        {"W1 for 1 s", [](SoundParameters& p) { makeHeavySoundW1(p); p.durationMs = 1000; }},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.settings(soundParameters);
        const uint32_t stateBefore = randomState;
        renderSound(RenderMode::Play);
        ASSERT_TRUE(lastImage);
        const uint32_t stateAfter = randomState;

        randomState = stateBefore;
        const std::vector<uint8_t> fresh = reference::waveImageBytes(reference::renderSamples());
        EXPECT_EQ(randomState, stateAfter) << "the render drew another count of random numbers";
        EXPECT_EQ(lastImage->bytes, fresh);
        randomState = stateAfter;
    }
}

} // namespace
} // namespace kalvitone::testing
