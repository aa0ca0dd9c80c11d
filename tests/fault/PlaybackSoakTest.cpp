// Soak test of playback: thousands of render, play, loop, Replay, stop, export and release
// cycles in a row through the real sound service on SDL's dummy driver (which consumes sound
// in real time and writes nothing), with memory flat at the end. Built with AddressSanitizer,
// LeakSanitizer checks at exit that nothing leaked; in every build the heap in use after the
// cycles must equal what it was after a warm-up.
//
// KALVITONE_SOAK_CYCLES sets the number of cycles (default 5000: a few seconds).

#include "FaultMounts.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TempFolder.h"

#include "model/ControlTable.h"
#include "model/Random.h"
#include "platform/PlatformDeliveryServices.h"
#include "program/RenderSound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <thread>

#if defined(KALVITONE_ADDRESS_SANITIZER)
// The sanitizer runtime's own count (g++ installs no header for its allocator interface).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace kalvitone::fault {
namespace {

// Bytes of heap in use right now, from the allocator that is linked in.
size_t heapInUse()
{
#if defined(KALVITONE_ADDRESS_SANITIZER)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// Waits (up to two seconds) until the device has taken samples of the current sound.
bool deviceTookSamples(const platform::SoundService& sound)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (sound.deliveries() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return sound.deliveries() > 0;
}

class PlaybackSoak : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        soundParameters.resetToDefaults();
        writeBackScrollBarFields(soundParameters);
        randomState = RandomStartState;
        // The shortest sound: 100 ms at 11025 per second, 1102 samples.
        soundParameters.sampleRateIndex = 0;
        soundParameters.durationMs = 100;
        // The platform's services without a window system: no clipboard, and no error expected here.
        services = std::make_unique<platform::PlatformDeliveryServices>(
            [](const std::string& message, const std::string& detail) {
                ADD_FAILURE() << message << " (" << detail << ")";
            },
            platform::PlatformDeliveryServices::ClipboardCopy());
        setDeliveryServices(services.get());
    }
    void TearDown() override
    {
        releaseLastImage();
        setDeliveryServices(nullptr);
        services.reset();
    }

    // One cycle of what a user does with the main window's sound commands; `i` picks which.
    void cycle(int i)
    {
        SoundParameters& p = soundParameters;
        p.loopOn = i % 3 == 0;
        p.noiseOn = i % 4 == 0;
        p.echoOn = i % 5 == 0;
        p.stereoDirection = (i * 37) % 181 - 90;
        // Every 500 cycles a sound of another format (8 or 16 bits, one or two channels), which
        // needs another device; opening one takes a good part of a second, so not more often.
        p.sampleFormat = (i / 500) % 2;
        p.mono = (i / 1000) % 2;
        renderSound(RenderMode::Play);
        if (i % 2 == 0)
            replayLastImage();
        if (i % 7 == 0)
            renderSound(RenderMode::File, (folder / "export.wav").string());
        if (i % 11 == 0)
            releaseLastImage();
        else
            stopPlayback();
    }

    std::unique_ptr<platform::PlatformDeliveryServices> services;
    testing::TempFolder temp {"soak"};
    const std::filesystem::path folder = temp.path();
};

TEST_F(PlaybackSoak, ThousandsOfCyclesKeepPlayingAndLeaveMemoryFlat)
{
    const char* configured = std::getenv("KALVITONE_SOAK_CYCLES");
    const int cycles = configured ? std::atoi(configured) : 5000;
    const int warmUp = 2000; // every format once, and the allocators have settled

    size_t afterWarmUp = 0;
    for (int i = 0; i < cycles; ++i) {
        if (i == warmUp)
            afterWarmUp = heapInUse();
        cycle(i);
        if (i % 250 == 0) {
            // The sound really reaches the device, looping until it is stopped.
            soundParameters.loopOn = 1;
            renderSound(RenderMode::Play);
            ASSERT_TRUE(deviceTookSamples(services->sound())) << "cycle " << i;
            EXPECT_TRUE(services->sound().isPlaying()) << "cycle " << i;
            stopPlayback();
            EXPECT_FALSE(services->sound().isPlaying()) << "cycle " << i;
        }
    }
    releaseLastImage();
    EXPECT_FALSE(lastImage);
    EXPECT_FALSE(services->sound().isPlaying());
    EXPECT_EQ(std::filesystem::file_size(folder / "export.wav") > 0, true);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1)
        << "only the exported file: no temporary file left behind";

    if (cycles > warmUp) {
        // The heap as it was after the warm-up, give or take what the next cycle would allocate.
        const size_t atEnd = heapInUse();
        RecordProperty("heap_after_warm_up", std::to_string(afterWarmUp));
        RecordProperty("heap_at_end", std::to_string(atEnd));
        std::printf("heap in use after %d warm-up cycles: %zu bytes; after %d cycles: %zu bytes\n", warmUp,
                    afterWarmUp, cycles, atEnd);
        EXPECT_LE(atEnd, afterWarmUp + 16 * 1024) << "heap grew from " << afterWarmUp << " to " << atEnd
                                                  << " bytes over " << cycles - warmUp << " cycles";
    }
}

} // namespace
} // namespace kalvitone::fault
