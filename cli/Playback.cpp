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

bool playPreparedSound(bool loop, std::ostream& err)
{
    SilentServices services;
    std::string problem;
    bool played = false;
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
            request.input = &lastImage->bytes;
            request.handOnInterruptions = true;
            const HelperRun run = runHelper(request);
            played = run.ended && run.exitStatus == platform::HelperExit::Done;
            problem = run.problem;
        }
        releaseLastImage();
    }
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
