// Play, stop, replay and loop a few hundred times in quick succession, each image freed as soon
// as the stop that ends it has returned, the format changing now and then; then plays at the
// moment the idle device is being closed. Built with ThreadSanitizer, so that a callback that
// still read an image after stop(), or touched the playback state outside the device lock,
// shows as a report (and a failed test). Runs with SDL's dummy driver in real time.
//
// Exit status 0 when every play of a valid image started; TSan's own status when it reports.

#include "platform/SoundService.h"
#include "tests/support/TestWaves.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <thread>

namespace {

using kalvitone::testing::sampleBytes;
using kalvitone::testing::WaveFormat;
using kalvitone::testing::waveImage;

// On the heap and reached through a global, as the program keeps its service and its image:
// the race detector then sees every access the audio thread makes.
std::unique_ptr<kalvitone::platform::SoundService> service;
std::unique_ptr<std::vector<uint8_t>> image;

} // namespace

int main(int argc, char** argv)
{
    const int cycles = argc > 1 ? std::atoi(argv[1]) : 300;
    std::mt19937 random(12345);
    auto chance = [&](int percent) { return int(random() % 100) < percent; };
    auto pause = [&] { std::this_thread::sleep_for(std::chrono::microseconds(random() % 8000)); };

    int failures = 0;
    service = std::make_unique<kalvitone::platform::SoundService>(
        [&](const std::string& message, const std::string& detail) {
            std::fprintf(stderr, "%s (%s)\n", message.c_str(), detail.c_str());
            ++failures;
        });

    const WaveFormat usual {22050, 1, 8};
    const WaveFormat other {44100, 2, 16}; // now and then: the old device goes to the closer
    for (int i = 0; i < cycles; ++i) {
        const WaveFormat& format = i % 15 == 14 ? other : usual;
        image = std::make_unique<std::vector<uint8_t>>(
            waveImage(format, sampleBytes(format, 50 + random() % 3000, 1, 2)));
        const bool loop = chance(40);
        if (!service->play(image->data(), image->size(), loop))
            ++failures;
        pause();
        if (chance(30)) { // Replay: stop, then the same image again
            service->stop();
            service->play(image->data(), image->size(), loop);
            pause();
        }
        if (chance(5) && !loop)
            service->waitUntilFinished();
        service->stop();
        image.reset(); // freed at once: nothing may read it any more
    }

    // Plays just as the closer finds the device idle and closes it.
    for (int i = 0; i < 3; ++i) {
        image = std::make_unique<std::vector<uint8_t>>(waveImage(usual, sampleBytes(usual, 500, 1, 2)));
        service->play(image->data(), image->size(), false);
        service->stop();
        std::this_thread::sleep_for(kalvitone::platform::SoundService::IdleCloseDelay +
                                    std::chrono::milliseconds(random() % 300));
        if (!service->play(image->data(), image->size(), false))
            ++failures;
        pause();
        service->stop();
        image.reset();
    }

    // A sound still playing when the service goes away.
    image = std::make_unique<std::vector<uint8_t>>(waveImage(usual, sampleBytes(usual, 5000, 1, 2)));
    service->play(image->data(), image->size(), true);
    pause();
    service.reset();
    image.reset();

    std::printf("%d cycles, %d failed plays\n", cycles, failures);
    return failures == 0 ? 0 : 1;
}
