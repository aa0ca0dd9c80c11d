// kalvitone-render-play (see RenderHelpers.h): reads a wave image from standard input and plays
// it through the sound service until it ends or the program is interrupted.

#include "platform/AlsaMessages.h"
#include "platform/HelperInput.h"
#include "platform/RenderHelpers.h"
#include "platform/SoundService.h"
#include "platform/WaveLayout.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

using namespace kalvitone::platform;

// Set by the signal handler and polled by main; volatile sig_atomic_t is a type a handler may
// portably write to.
volatile std::sig_atomic_t interrupted = 0;

extern "C" void noteInterruption(int) { interrupted = 1; }

int fail(const std::string& problem)
{
    std::fprintf(stderr, "kalvitone-render: --play: %s\n", problem.c_str());
    return HelperExit::Failed;
}

} // namespace

int main(int argc, char** argv)
{
    const bool loop = argc == 2 && std::strcmp(argv[1], PlayLoopOption) == 0;
    if (argc > 2 || (argc == 2 && !loop)) {
        std::fprintf(stderr, "usage: %s [%s] < IMAGE\n", PlayHelperProgram, PlayLoopOption);
        return HelperExit::Usage;
    }
    // Installed before the read, so a signal during it is noted instead of ending the program by
    // default.
    std::signal(SIGINT, noteInterruption);
    std::signal(SIGTERM, noteInterruption);

    const HelperInput input = readHelperInput();
    if (!input.ok)
        return fail(input.problem);
    // A signal that came during the read ends the run here, before a device is opened.
    if (interrupted)
        return HelperExit::Done;
    const std::optional<WaveLayout> layout = readWaveLayout(input.image.data(), input.image.size());
    if (!layout)
        return fail("the sound is no playable wave image");
    // play refuses such an image without a report. With both checks done here, a false from it
    // means a device failure that the reporter has already printed.
    if (layout->sampleBytes == 0)
        return fail("the sound has no samples to play");

    silenceAlsaMessages();
    // A failed device is reported as "kalvitone-render: <message> (<detail>)".
    SoundService sound([](const std::string& message, const std::string& detail) {
        if (detail.empty())
            std::fprintf(stderr, "kalvitone-render: %s\n", message.c_str());
        else
            std::fprintf(stderr, "kalvitone-render: %s (%s)\n", message.c_str(), detail.c_str());
    });
    // The service reads the samples from input's own buffer while it plays; input is declared
    // before sound and so is destroyed after it.
    if (!sound.play(input.image.data(), input.image.size(), loop))
        return HelperExit::Failed;
    sound.waitUntilFinished([] { return interrupted != 0; });
    return HelperExit::Done;
}
