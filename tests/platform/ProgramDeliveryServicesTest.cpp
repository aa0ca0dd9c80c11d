// The program's delivery services under the engine's own deliveries: a render played through
// SDL (disk driver), copied to the Qt clipboard, or exported, and the messages the user sees
// when a service fails.

#include "platform/ProgramDeliveryServices.h"
#include "model/SoundParameters.h"
#include "platform/MessageBoxes.h"
#include "program/RenderSound.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace kalvitone::platform {
namespace {

// Each test gets its own services, built over SDL's disk driver. The fixture owns them, while the
// engine reaches them through the pointer given to setDeliveryServices, so that pointer must be
// cleared before the services are destroyed.
class ProgramDeliveries : public ::testing::Test {
protected:
    void SetUp() override
    {
        useDriver("disk");
        services = makeProgramDeliveryServices();
        setDeliveryServices(services.get());
        soundParameters.resetToDefaults();
    }

    void TearDown() override
    {
        // The image goes first, while the services are still registered, because releasing it also
        // stops a sound that is playing from it.
        releaseLastImage();
        setDeliveryServices(nullptr);
        services.reset();
    }

    void useDriver(const char* driver)
    {
        // The final 1 overwrites a value left by an earlier test or by the environment.
        setenv("SDL_AUDIODRIVER", driver, 1);
        setenv("SDL_DISKAUDIOFILE", folder.file("device.raw").c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
    }

    void expectOneError(const std::string& text, const QWidget* owner = nullptr)
    {
        const std::vector<MessageRequest>& shown = prompter.messages;
        // Returns from this helper before shown[0] is read when no box was shown; the calling test
        // itself carries on.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].owner, owner);
        EXPECT_EQ(shown[0].text, text);
        EXPECT_EQ(shown[0].caption, "Kalvitone Error");
        EXPECT_EQ(shown[0].style, MessageStyle::Error);
    }

    // Declared first and so destroyed last, after everything that may still hold a file in it.
    testing::TempFolder folder;
    testing::ScriptedPrompter prompter; // the error boxes, answered and recorded
    std::unique_ptr<PlatformDeliveryServices> services;
};

TEST_F(ProgramDeliveries, PlayStopReplayAndReleaseDriveTheSoundService)
{
    // Looping keeps the sound from ending by itself before the isPlaying checks, as the disk
    // driver runs faster than real time.
    soundParameters.loopOn = 1;
    renderSound(RenderMode::Play);
    ASSERT_NE(lastImage, nullptr);
    // Copied past the 44-byte header, because the image is gone by the time the device file is
    // compared.
    const std::vector<uint8_t> samples(lastImage->bytes.begin() + 44, lastImage->bytes.end());
    EXPECT_TRUE(services->sound().isPlaying());

    stopPlayback();
    EXPECT_FALSE(services->sound().isPlaying());
    ASSERT_NE(lastImage, nullptr);
    replayLastImage();
    EXPECT_TRUE(services->sound().isPlaying());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits for two passes' worth of samples, counting 256 bytes for each delivery: 16537 bytes
    // would need 130 deliveries (33280 bytes, against 33074). The deadline keeps a stalled device
    // from hanging the test.
    while (services->sound().deliveries() * 256 < 2 * samples.size() &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    releaseLastImage();
    EXPECT_FALSE(services->sound().isPlaying());
    EXPECT_EQ(lastImage, nullptr);

    // The device was given the image's own samples: from the first sound, from the replay.
    setDeliveryServices(nullptr);
    services.reset(); // closes the device file
    std::ifstream in(folder.file("device.raw"), std::ios::binary);
    const std::vector<uint8_t> written {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Searches for the first 2000 bytes because the device may have been given silence before the
    // sound.
    const auto first = std::search(written.begin(), written.end(), samples.begin(), samples.begin() + 2000);
    ASSERT_NE(first, written.end());
    // Makes sure a whole image's length remains, since std::equal would otherwise read past the
    // end of written.
    ASSERT_GE(written.end() - first, ptrdiff_t(samples.size()));
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), first));
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(ProgramDeliveries, CopyPutsTheRenderedImageOnTheClipboard)
{
    renderSound(RenderMode::Clipboard);
    ASSERT_NE(lastImage, nullptr);
    EXPECT_EQ(lastImage->bytes.size(), 44u + 16537u); // the default sound
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(held, nullptr);
    // The explicit length matters: the image holds zero bytes, which would end a plain C string.
    const QByteArray expected(reinterpret_cast<const char*>(lastImage->bytes.data()),
                              qsizetype(lastImage->bytes.size()));
    EXPECT_EQ(held->data("audio/wav"), expected);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(ProgramDeliveries, AnExportThatCannotBeWrittenIsReportedWithTheReason)
{
    // The folder is never created, so opening the file fails.
    renderSound(RenderMode::File, folder.file("no-such-folder/boom.wav"));
    expectOneError("Could not open the write file!");
    EXPECT_FALSE(prompter.messages.front().detail.empty());
    // A failed export still leaves the rendered image in place.
    EXPECT_NE(lastImage, nullptr);
}

TEST_F(ProgramDeliveries, AnErrorBoxBelongsToTheActiveWindow)
{
    QWidget window;
    window.show();
    QApplication::setActiveWindow(&window);
    // Without an active window the owner check below would prove nothing.
    ASSERT_EQ(QApplication::activeWindow(), &window);
    renderSound(RenderMode::File, folder.file("no-such-folder/boom.wav"));
    expectOneError("Could not open the write file!", &window);
}

TEST_F(ProgramDeliveries, ASoundDeviceThatCannotOpenIsShownAtEveryCommandAndTheProgramGoesOn)
{
    // Unregistered before being destroyed, as in TearDown, so the engine never holds a dangling
    // pointer.
    setDeliveryServices(nullptr);
    services.reset();
    useDriver("no-such-driver");
    services = makeProgramDeliveryServices();
    setDeliveryServices(services.get());

    // Each command tries the device again, and each failure has its own box.
    renderSound(RenderMode::Play);
    // Must come before the next command, as it accepts exactly one box in total.
    expectOneError("Could not open the sound device!");
    renderSound(RenderMode::Play);
    replayLastImage();
    const std::vector<MessageRequest>& shown = prompter.messages;
    // One box from each of the two renders and one from the replay.
    ASSERT_EQ(shown.size(), 3u);
    for (const MessageRequest& box : shown)
        EXPECT_EQ(box.text, "Could not open the sound device!");
    EXPECT_NE(lastImage, nullptr);
}

} // namespace
} // namespace kalvitone::platform
