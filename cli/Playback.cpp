#include "cli/Playback.h"

#include "cli/RenderOptions.h"
#include "engine/RenderPipeline.h"
#include "model/SoundParameters.h"

#include <ostream>

#if KALVITONE_HAVE_AUDIO
#include "platform/PlatformDeliveryServices.h"

#include <csignal>
#endif

namespace kalvitone::cli {

#if KALVITONE_HAVE_AUDIO

namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void noteInterruption(int) { interrupted = 1; }

// Catches Ctrl-C and SIGTERM while the sound plays, so that the sound is stopped and the
// device closed before the tool ends; the previous handlers come back afterwards.
class InterruptionGuard {
public:
    InterruptionGuard()
    {
        interrupted = 0;
        previousInt_ = std::signal(SIGINT, noteInterruption);
        previousTerm_ = std::signal(SIGTERM, noteInterruption);
    }
    ~InterruptionGuard()
    {
        std::signal(SIGINT, previousInt_);
        std::signal(SIGTERM, previousTerm_);
    }

private:
    void (*previousInt_)(int);
    void (*previousTerm_)(int);
};

} // namespace

bool playPreparedSound(bool loop, std::ostream& err)
{
    // A failed device is reported as "kalvitone-render: <message> (<detail>)"; there is no
    // clipboard.
    platform::PlatformDeliveryServices services(
        [&err](const std::string& message, const std::string& detail) {
            err << ProgramName << ": " << message;
            if (!detail.empty())
                err << " (" << detail << ")";
            err << '\n';
        },
        {});
    DeliveryServices& previous = deliveryServices();
    setDeliveryServices(&services);
    InterruptionGuard guard;

    const int32_t loopOn = soundParameters.loopOn;
    soundParameters.loopOn = loop ? 1 : 0;
    renderSound(RenderMode::Play);
    soundParameters.loopOn = loopOn;

    const bool played = services.sound().isPlaying();
    if (played)
        services.sound().waitUntilFinished([] { return interrupted != 0; });
    releaseLastImage();
    setDeliveryServices(&previous);
    err << std::flush;
    return played;
}

#else

bool playPreparedSound(bool, std::ostream& err)
{
    err << ProgramName << ": --play: this build has no sound output\n";
    return false;
}

#endif

} // namespace kalvitone::cli
