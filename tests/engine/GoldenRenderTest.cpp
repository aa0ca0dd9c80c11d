// Golden renders: the exact bytes of the wave image for a table of parameter sets, pinned by a
// 64-bit FNV-1a checksum and the length. They were computed once from the straightforward
// implementation; any later change to the engine (speed work in particular) must reproduce them
// byte for byte.
//
// To regenerate deliberately (only when a change of the sound is intended), run
//   KALVITONE_PRINT_GOLDEN=1 engine_tests --gtest_filter='GoldenRenderTest.*'
// and copy the printed lines into the table. The test never rewrites its expectations itself.

#include "EngineFixture.h"
#include "tests/support/HeavySounds.h"

#include "engine/WaveImage.h"

#include <cinttypes>
#include <cstdio>
#include <functional>

namespace kalvitone::testing {
namespace {

uint64_t fnv1a64(const std::vector<uint8_t>& bytes)
{
    uint64_t hash = 14695981039346656037ull;
    for (const uint8_t b : bytes) {
        hash ^= b;
        hash *= 1099511628211ull;
    }
    return hash;
}

struct GoldenCase {
    const char* name;
    std::function<void(SoundParameters&)> change; // applied after a reset
    size_t length;
    uint64_t checksum;
};

// clang-format off
const GoldenCase goldenCases[] = {
    {"default", [](SoundParameters&) {}, 16581, 0x8c20d48e82e53ddaull},
    {"noise", [](SoundParameters& p) { p.noiseOn = 1; p.noiseRate = 3; p.noiseFilter = 4; },
     16581, 0x011fc5e782b2bb61ull},
    {"envelope", [](SoundParameters& p) { p.envelopeOn = 1; }, 16581, 0x9708a69bc2e2ee16ull},
    {"echo", [](SoundParameters& p) { p.echoOn = 1; }, 16581, 0x4b8f9b23e53df6d9ull},
    {"output filter", [](SoundParameters& p) { p.outputFilterOn = 1; }, 16581, 0xefb5b35514d8f242ull},
    {"distortion", [](SoundParameters& p) { p.distortionOn = 1; }, 16581, 0x79786a0cb55581c5ull},
    {"boost", [](SoundParameters& p) { p.boostOn = 1; }, 16581, 0xe1ea6b85ca22e57bull},
    {"harmonics", [](SoundParameters& p) { p.harmonicOn.fill(1); }, 16581, 0x2f64ddcbb14b2fd8ull},
    {"16-bit stereo", [](SoundParameters& p) { p.sampleFormat = 1; p.mono = 0; p.stereoDirection = -45; },
     66272, 0xcf6f4e09c15d4832ull},
    {"8-bit stereo", [](SoundParameters& p) { p.mono = 0; p.stereoDirection = 30; p.sampleRateIndex = 0; },
     16592, 0xf11eb7cf2507fe91ull},
    {"FM with Log and Auto", [](SoundParameters& p) { p.fmOn = 1; p.fmAutoOn = 1; p.harmonicOn[4] = 1; },
     16581, 0x9633af67c26056d2ull},
    {"FM linear", [](SoundParameters& p) { p.fmOn = 1; p.fmLogOn = 0; p.sampleRateIndex = 2; },
     33119, 0xbdb869db3d991534ull},
    {"W1", [](SoundParameters& p) { makeHeavySoundW1(p); }, 1764196, 0xb05fa6171ae6250aull},
    {"W2", [](SoundParameters& p) { makeHeavySoundW2(p); }, 1764196, 0x8e59cf06e876eaaeull},
    {"beyond the controls", [](SoundParameters& p) {
         p.baseFrequency = -30000; p.harmonicOn.fill(1);
         p.harmonicMultiplier = {0, 1, -1, 40000, -7, 7, 2, -2};
         p.fmOn = p.fmAutoOn = 1; p.fmAutoRate = -300; p.echoOn = 1; p.echoDelayMs = 0; p.echoCount = 12;
         p.stereoDirection = 120; p.mono = 0; p.durationMs = 20; }, 1002, 0xa633f2316f90734cull},
};
// clang-format on

TEST_F(EngineTest, GoldenRenders)
{
    const bool print = std::getenv("KALVITONE_PRINT_GOLDEN") != nullptr;
    for (const GoldenCase& c : goldenCases) {
        SCOPED_TRACE(c.name);
        soundParameters.resetToDefaults();
        c.change(soundParameters);
        randomState = RandomStartState; // each as the first render after start-up

        const SampleBuffer buffer = renderCurrent();
        if (!buffer.empty()) {
            EXPECT_EQ(buffer.front(), 0); // every sound starts and ends with sample 0
            EXPECT_EQ(buffer.back(), 0);
        }
        const auto image = buildWaveImage(buffer, soundParameters);
        ASSERT_TRUE(image);
        const uint64_t checksum = fnv1a64(image->bytes);
        if (print)
            std::printf("%s: %zu, 0x%016" PRIx64 "\n", c.name, image->bytes.size(), checksum);
        EXPECT_EQ(image->bytes.size(), c.length);
        EXPECT_EQ(checksum, c.checksum);
    }
}

} // namespace
} // namespace kalvitone::testing
