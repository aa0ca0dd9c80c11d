/*
 * Renders the process-wide sound to a wave image in memory, hands its bytes to the player program
 * as input and turns the way that run ended into an exit status; without audio support it only
 * reports that and fails.
 */
#include "cli/Playback.h"

#include "cli/RenderOptions.h"
#include "program/RenderSound.h"

#include <ostream>

#if KALVITONE_HAVE_AUDIO
#include "cli/HelperProgram.h"
#include "cli/SilentServices.h"
#include "platform/RenderHelpers.h"
#endif

namespace kalvitone::cli {

#if KALVITONE_HAVE_AUDIO

int playPreparedSound(bool loop, std::ostream& err)
{
    SilentServices services;
    std::string problem;
    // Stays Failure unless the player ends with Done, so a failed render or player start needs no
    // assignment of its own.
    int status = ExitStatus::Failure;
    {
        ServicesGuard guard(services);
        renderSound(RenderMode::ImageOnly);
        if (!lastImage) {
            problem = "the sound could not be rendered (out of memory)";
        } else {
            err << std::flush; // the player writes its reasons to the same descriptor
            HelperRequest request;
            request.program = platform::PlayHelperProgram;
            if (loop)
                request.arguments = {platform::PlayLoopOption};
            // An interruption stops the player and ends the tool (ProcessSetup.h).
            request.input = &lastImage->bytes;
            const HelperRun run = runHelper(request);
            if (run.ended && run.exitStatus == platform::HelperExit::Done)
                status = ExitStatus::Success;
            problem = run.problem;
        }
        // The request's input points into lastImage, so the image may go only after runHelper has
        // returned.
        releaseLastImage();
    }
    // An empty problem does not mean success; status alone tells that.
    if (!problem.empty())
        err << ProgramName << ": --play: " << problem << '\n';
    return status;
}

#else

int playPreparedSound(bool, std::ostream& err)
{
    err << ProgramName << ": --play: this build has no sound output\n";
    return ExitStatus::Failure;
}

#endif

} // namespace kalvitone::cli
