// The platform's delivery services without a window system, as the desktop program builds on them:
// the engine's play flags on the sound service (SDL's disk driver), errors handed to the
// reporter the program gives, copies handed to its clipboard function or, without one, refused.

#include "model/SoundParameters.h"
#include "platform/PlatformDeliveryServices.h"
#include "program/RenderSound.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWaves.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace kalvitone::platform {
namespace {

// Runs the services against SDL's disk driver, which writes to a file in a temporary folder, so no
// sound device is needed. Each test starts from the default sound, and the two globals a test may
// set, the kept image and the installed services, are cleared after it.
class Deliveries : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SDL reads these variables when its audio starts, so they have to be set before a test
        // plays anything.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", folder.file("device.raw").c_str(), 1);
        // The disk driver waits this many milliseconds between buffers instead of a buffer's
        // playing time, which keeps the looping test short.
        setenv("SDL_DISKAUDIODELAY", "1", 1);
        soundParameters.resetToDefaults();
    }
    void TearDown() override
    {
        releaseLastImage();
        // A failed ASSERT leaves the test body before its own clean-up; without this the global
        // would still point at services that lived on that test's stack.
        setDeliveryServices(nullptr);
    }

    PlatformDeliveryServices::ErrorReporter reporter()
    {
        // Message and detail are joined with " / ", so a report without detail ends in that
        // separator.
        return [this](const std::string& message, const std::string& detail) {
            reported.push_back(message + " / " + detail);
        };
    }

    testing::TempFolder folder {"deliveries"};
    std::vector<std::string> reported;
};

TEST_F(Deliveries, ThePlayFlagsChooseOnceOrLoopAndNoImageStops)
{
    PlatformDeliveryServices services(reporter(), {});
    const testing::WaveFormat format {22050, 1, 8};
    WaveImage image;
    image.bytes =
        testing::waveImage(format, testing::sampleBytes(format, 100, 1, 2)); // shorter than one buffer

    services.playSound(&image, SoundFlags::PlayLooping);
    // Playback goes on beside the test, so the count is polled; the deadline turns a loop that
    // never comes round into a failed check instead of a hang.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (services.sound().deliveries() < 3 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GE(services.sound().deliveries(), 3u); // the loop went round
    EXPECT_TRUE(services.sound().isPlaying());
    services.playSound(nullptr, 0);
    EXPECT_FALSE(services.sound().isPlaying());

    services.playSound(&image, SoundFlags::PlayOnce);
    EXPECT_TRUE(services.sound().waitUntilFinished());
    // The count stood at three or more during the loop, so 1 here also shows that a new play
    // starts counting afresh.
    EXPECT_EQ(services.sound().deliveries(), 1u);
    EXPECT_TRUE(reported.empty());
}

TEST_F(Deliveries, ACopyGoesToTheClipboardFunctionAndARefusedOneIsReported)
{
    struct Case {
        const char* name;
        bool hasClipboard;
        bool clipboardTakes;
    };
    // clang-format off
    const Case cases[] = {
        {"a clipboard that takes the copy", true, true},
        {"a clipboard that cannot be reached", true, false},
        {"no clipboard (the command-line tool)", false, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reported.clear();
        std::vector<std::vector<uint8_t>> copies;
        // Stays an empty function in the case without a clipboard.
        PlatformDeliveryServices::ClipboardCopy clipboard;
        if (c.hasClipboard)
            clipboard = [&](const std::vector<uint8_t>& bytes) {
                copies.push_back(bytes);
                return c.clipboardTakes;
            };
        PlatformDeliveryServices services(reporter(), clipboard);
        setDeliveryServices(&services);

        renderSound(RenderMode::Clipboard);
        ASSERT_NE(lastImage, nullptr); // kept, whether the copy was taken or not
        EXPECT_EQ(copies.size(), c.hasClipboard ? 1u : 0u);
        if (c.hasClipboard) {
            EXPECT_EQ(copies[0], lastImage->bytes);
        }
        // Both refusals, by the function and for want of one, give the same message with an empty
        // detail.
        const std::vector<std::string> expected =
            c.clipboardTakes ? std::vector<std::string> {}
                             : std::vector<std::string> {"Could not open clipboard! / "};
        EXPECT_EQ(reported, expected);
        releaseLastImage();
        // The services end with this pass of the loop, so the global pointer must be cleared
        // first.
        setDeliveryServices(nullptr);
    }
}

} // namespace
} // namespace kalvitone::platform
