#include "cli/Playback.h"

#include "cli/RenderOptions.h"
#include "engine/RenderPipeline.h"
#include "model/SoundParameters.h"

#include <ostream>

#if KALVITONE_HAVE_AUDIO
#include "cli/HelperProgram.h"
#include "platform/RenderHelpers.h"
#endif

namespace kalvitone::cli {

#if KALVITONE_HAVE_AUDIO

namespace {

// The engine's play call, kept for the player: the render hands over the image to play and the
// flags it plays with; the player plays it after the render has returned. A stop (no image)
// has nothing to do, since nothing plays outside the player.
class HandOverServices final : public DeliveryServices {
public:
    void playSound(const WaveImage* image, uint32_t flags) override
    {
        if (image != nullptr) {
            this->image = image;
            this->flags = flags;
        }
    }
    bool copyWaveToClipboard(const std::vector<uint8_t>&) override { return false; }
    void showError(const std::string&, const std::string&) override {}

    const WaveImage* image = nullptr;
    uint32_t flags = 0;
};

} // namespace

bool playPreparedSound(bool loop, std::ostream& err)
{
    HandOverServices services;
    DeliveryServices& previous = deliveryServices();
    setDeliveryServices(&services);
    const int32_t loopOn = soundParameters.loopOn;
    soundParameters.loopOn = loop ? 1 : 0;
    renderSound(RenderMode::Play);
    soundParameters.loopOn = loopOn;
    setDeliveryServices(&previous);

    std::string problem;
    bool played = false;
    if (services.image == nullptr) {
        problem = "the sound could not be rendered (out of memory)";
    } else {
        err << std::flush; // the player writes its reasons to the same descriptor
        HelperRequest request;
        request.program = platform::PlayHelperProgram;
        if (services.flags & SoundFlags::Loop)
            request.arguments = {platform::PlayLoopOption};
        request.input = &services.image->bytes;
        request.handOnInterruptions = true;
        const HelperRun run = runHelper(request);
        played = run.ended && run.exitStatus == platform::HelperExit::Done;
        problem = run.problem;
    }
    releaseLastImage();
    if (!problem.empty())
        err << ProgramName << ": --play: " << problem << '\n';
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
