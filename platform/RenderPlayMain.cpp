// kalvitone-render-play (see RenderPlay.h): reads a wave image from standard input and plays it
// through the sound service until it ends or the program is interrupted.

#include "platform/PlatformDeliveryServices.h"
#include "platform/RenderPlay.h"
#include "platform/WaveLayout.h"

#include <cerrno>
#include <csignal>
#include <optional>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

using namespace kalvitone::platform;

volatile std::sig_atomic_t interrupted = 0;

extern "C" void noteInterruption(int) { interrupted = 1; }

// The whole of standard input, or false with the reason printed.
bool readImage(std::vector<uint8_t>& image)
{
    uint8_t chunk[1 << 16];
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR && !interrupted)
                continue;
            std::fprintf(stderr, "kalvitone-render: --play: cannot read the sound: %s\n", std::strerror(errno));
            return false;
        }
        if (image.size() + size_t(got) > RenderPlayMaxImageBytes) {
            std::fprintf(stderr, "kalvitone-render: --play: the sound is too long to play\n");
            return false;
        }
        image.insert(image.end(), chunk, chunk + got);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const bool loop = argc == 2 && std::strcmp(argv[1], RenderPlayLoopOption) == 0;
    if (argc > 2 || (argc == 2 && !loop)) {
        std::fprintf(stderr, "usage: %s [%s] < IMAGE\n", RenderPlayProgram, RenderPlayLoopOption);
        return RenderPlayExit::Usage;
    }
    std::signal(SIGINT, noteInterruption);
    std::signal(SIGTERM, noteInterruption);

    std::vector<uint8_t> image;
    if (!readImage(image))
        return RenderPlayExit::NotPlayed;
    if (interrupted)
        return RenderPlayExit::Played;
    const std::optional<WaveLayout> layout = readWaveLayout(image.data(), image.size());
    if (!layout || layout->sampleBytes == 0) {
        std::fprintf(stderr, "kalvitone-render: --play: %s\n",
                     layout ? "the sound has no samples to play" : "the sound is no playable wave image");
        return RenderPlayExit::NotPlayed;
    }
    // A failed device is reported as "kalvitone-render: <message> (<detail>)"; there is no
    // clipboard.
    PlatformDeliveryServices services(
        [](const std::string& message, const std::string& detail) {
            if (detail.empty())
                std::fprintf(stderr, "kalvitone-render: %s\n", message.c_str());
            else
                std::fprintf(stderr, "kalvitone-render: %s (%s)\n", message.c_str(), detail.c_str());
        },
        {});
    SoundService& sound = services.sound();
    if (!sound.play(image.data(), image.size(), loop))
        return RenderPlayExit::NotPlayed;
    sound.waitUntilFinished([] { return interrupted != 0; });
    return RenderPlayExit::Played;
}
