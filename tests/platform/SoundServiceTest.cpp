// The sound service against real SDL with its disk driver, which writes exactly the bytes the
// callback hands on (and silence while the device is paused) into a file. What the file holds
// is what a speaker would have been given.

#include "platform/SoundService.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWaves.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

namespace kalvitone::platform {
namespace {

using testing::sampleBytes;
using testing::TempFolder;
using testing::WaveFormat;
using testing::waveImage;

// Where the image's samples lie in what the device was given: the stretch from the first to the
// last byte that is not silence (the tests' samples never are).
struct Written {
    size_t leading = 0;
    std::vector<uint8_t> body;
    bool trailingIsSilence = true;
};

Written splitAtSilence(const std::vector<uint8_t>& bytes, uint8_t silence)
{
    Written w;
    size_t first = 0;
    while (first < bytes.size() && bytes[first] == silence)
        ++first;
    size_t end = bytes.size();
    while (end > first && bytes[end - 1] == silence)
        --end;
    w.leading = first;
    w.body.assign(bytes.begin() + first, bytes.begin() + end);
    return w;
}

class DiskPlayback : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output().c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1); // one millisecond per buffer: faster than real time
        service =
            std::make_unique<SoundService>([this](const std::string& message, const std::string& detail) {
                failures.push_back(message + " / " + detail);
            });
    }

    std::string output() const { return folder.file("device.raw"); }

    // Closes the device (so the file is complete) and returns what it was given.
    std::vector<uint8_t> finish()
    {
        service.reset();
        std::ifstream in(output(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Waits until `count` callbacks have handed on samples since the last play.
    void waitForDeliveries(uint64_t count)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (service->deliveries() < count && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_GE(service->deliveries(), count);
    }

    TempFolder folder;
    std::unique_ptr<SoundService> service;
    std::vector<std::string> failures;
};

TEST_F(DiskPlayback, PlaysTheImagesSamplesOnceInItsOwnFormat)
{
    struct Case {
        const char* name;
        WaveFormat format;
    };
    // clang-format off
    const Case cases[] = {
        {"8-bit mono 11025", {11025, 1, 8}},
        {"8-bit stereo 22050", {22050, 2, 8}},
        {"16-bit mono 22050", {22050, 1, 16}},
        {"16-bit stereo 44100", {44100, 2, 16}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp(); // a fresh device file for each format
        const std::vector<uint8_t> samples = sampleBytes(c.format, 1500, 1, 2);
        const std::vector<uint8_t> image = waveImage(c.format, samples);
        ASSERT_TRUE(service->play(image.data(), image.size(), false));
        EXPECT_TRUE(service->waitUntilFinished());
        EXPECT_FALSE(service->isPlaying());

        const Written w = splitAtSilence(finish(), c.format.silence());
        EXPECT_EQ(w.leading % c.format.frameBytes(), 0u);
        EXPECT_EQ(w.body, samples);
        EXPECT_TRUE(failures.empty());
    }
}

TEST_F(DiskPlayback, ALoopRepeatsUntilStoppedAndNothingOfItFollowsTheStop)
{
    const WaveFormat format {22050, 1, 16};
    const std::vector<uint8_t> samples = sampleBytes(format, 300, 1, 2); // odd bytes
    const std::vector<uint8_t> image = waveImage(format, samples);
    ASSERT_TRUE(service->play(image.data(), image.size(), true));
    waitForDeliveries(8); // 8 buffers of 256 frames: the 300 frames several times over
    service->stop();
    EXPECT_FALSE(service->isPlaying());
    std::this_thread::sleep_for(std::chrono::milliseconds(30)); // the device keeps running

    const Written w = splitAtSilence(finish(), format.silence());
    ASSERT_GE(w.body.size(), 3 * samples.size());
    for (size_t i = 0; i < w.body.size(); ++i)
        ASSERT_EQ(w.body[i], samples[i % samples.size()]) << "at byte " << i;
}

TEST_F(DiskPlayback, ANewPlayEndsTheOldSoundFirst)
{
    const WaveFormat format {22050, 2, 8};
    const std::vector<uint8_t> first = sampleBytes(format, 400, 1, 2);  // odd bytes
    const std::vector<uint8_t> second = sampleBytes(format, 400, 2, 2); // even bytes
    const std::vector<uint8_t> firstImage = waveImage(format, first);
    const std::vector<uint8_t> secondImage = waveImage(format, second);

    ASSERT_TRUE(service->play(firstImage.data(), firstImage.size(), true));
    waitForDeliveries(3);
    ASSERT_TRUE(service->play(secondImage.data(), secondImage.size(), false));
    EXPECT_TRUE(service->waitUntilFinished());

    const std::vector<uint8_t> written = finish();
    size_t firstOfSecond = 0;
    while (firstOfSecond < written.size() &&
           (written[firstOfSecond] % 2 != 0 || written[firstOfSecond] == 0x80))
        ++firstOfSecond;
    // No byte of the first image after the second has begun, and the second played whole.
    const Written rest = splitAtSilence({written.begin() + firstOfSecond, written.end()}, 0x80);
    EXPECT_EQ(rest.body, second);
}

TEST_F(DiskPlayback, AnImageItCannotPlayStopsTheOldSoundAndPlaysNothing)
{
    const WaveFormat format {11025, 1, 8};
    const std::vector<uint8_t> image = waveImage(format, sampleBytes(format, 2000, 1, 2));
    ASSERT_TRUE(service->play(image.data(), image.size(), true));

    const std::vector<uint8_t> noSamples = waveImage(format, {});
    const std::vector<uint8_t> notAWave(100, 0x42);
    EXPECT_FALSE(service->play(noSamples.data(), noSamples.size(), false));
    EXPECT_FALSE(service->isPlaying());
    EXPECT_FALSE(service->play(notAWave.data(), notAWave.size(), true));
    EXPECT_FALSE(service->isPlaying());
    EXPECT_TRUE(failures.empty()); // not a device problem: nothing to report
}

TEST_F(DiskPlayback, EveryPlayThatCannotOpenADeviceIsReportedAndTheServiceGoesOn)
{
    const WaveFormat format {22050, 1, 8};
    const std::vector<uint8_t> samples = sampleBytes(format, 500, 1, 2);
    const std::vector<uint8_t> image = waveImage(format, samples);

    struct Case {
        const char* name;
        const char* driver;
        std::string file;
    };
    // clang-format off
    const Case cases[] = {
        {"no such driver", "no-such-driver", output()},
        {"device file cannot be created", "disk", folder.file("missing/device.raw")},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        failures.clear();
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        setenv("SDL_DISKAUDIOFILE", c.file.c_str(), 1);
        service =
            std::make_unique<SoundService>([this](const std::string& message, const std::string& detail) {
                failures.push_back(message + " / " + detail);
            });
        EXPECT_FALSE(service->play(image.data(), image.size(), false));
        EXPECT_FALSE(service->play(image.data(), image.size(), true));
        service->stop();
        EXPECT_FALSE(service->isPlaying());
        ASSERT_EQ(failures.size(), 2u); // one report for each play
        for (const std::string& failure : failures) {
            EXPECT_EQ(failure.rfind("Could not open the sound device! / ", 0), 0u) << failure;
            EXPECT_GT(failure.size(), std::string("Could not open the sound device! / ").size());
        }
    }

    // A driver that works now (a sound server started late) is found by the same service: the
    // disk driver that failed is not kept.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(service->play(image.data(), image.size(), false));
    EXPECT_TRUE(service->waitUntilFinished());
    EXPECT_EQ(failures.size(), 2u);

    // A new service on the disk driver fails while the device file cannot be created, and the
    // same service plays once it can.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    service = std::make_unique<SoundService>();
    EXPECT_FALSE(service->play(image.data(), image.size(), false));
    setenv("SDL_DISKAUDIOFILE", output().c_str(), 1);
    ASSERT_TRUE(service->play(image.data(), image.size(), false));
    EXPECT_TRUE(service->waitUntilFinished());
    EXPECT_EQ(splitAtSilence(finish(), 0x80).body, samples);
}

TEST_F(DiskPlayback, AnIdleDeviceClosesByItselfAndTheNextPlayOpensOneAgain)
{
    // Formats change from play to play; at most the last one's device stays open, and none once
    // it has been idle for a while. A play after that plays in full.
    const WaveFormat formats[] = {{11025, 1, 8}, {44100, 2, 16}, {22050, 1, 8}};
    std::vector<uint8_t> last;
    for (const WaveFormat& format : formats) {
        last = sampleBytes(format, 300, 1, 2);
        const std::vector<uint8_t> image = waveImage(format, last);
        ASSERT_TRUE(service->play(image.data(), image.size(), false));
        EXPECT_TRUE(service->waitUntilFinished());
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (service->openDevices() > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(service->openDevices(), 0u);

    const WaveFormat format = formats[2];
    const std::vector<uint8_t> image = waveImage(format, last);
    ASSERT_TRUE(service->play(image.data(), image.size(), false));
    EXPECT_EQ(service->openDevices(), 1u);
    EXPECT_TRUE(service->waitUntilFinished());
    EXPECT_EQ(splitAtSilence(finish(), 0x80).body, last);
    EXPECT_TRUE(failures.empty());
}

TEST_F(DiskPlayback, WaitingForALoopEndsByInterruption)
{
    const WaveFormat format {44100, 2, 16};
    const std::vector<uint8_t> image = waveImage(format, sampleBytes(format, 100, 1, 2));
    ASSERT_TRUE(service->play(image.data(), image.size(), true));
    int polls = 0;
    EXPECT_FALSE(service->waitUntilFinished([&] { return ++polls == 10; }));
    EXPECT_FALSE(service->isPlaying());
}

} // namespace
} // namespace kalvitone::platform
