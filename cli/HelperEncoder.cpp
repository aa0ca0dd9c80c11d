/*
 * Gives the helper the image on its standard input and the format's extension, then any title, as
 * arguments, and turns the finished run into an EncodeResult.
 */
#include "cli/HelperEncoder.h"

#include "cli/HelperProgram.h"
#include "platform/RenderHelpers.h"

namespace kalvitone::cli {

EncodeResult encodeInHelper(const WaveImage& image, AudioFormat format, const std::string& title)
{
    HelperRequest request;
    request.program = platform::EncodeHelperProgram;
    request.arguments = {audioFormatExtension(format)};
    if (!title.empty())
        request.arguments.push_back(title);
    request.input = &image.bytes;
    request.collect = true;
    HelperRun run = runHelper(request);

    EncodeResult result;
    // The order matters: the exit status means something only if the helper ended by itself, and
    // the output is looked at only after Done. An empty output is caught before the format test,
    // to get its own message.
    if (!run.ended)
        result.problem = run.problem;
    else if (run.exitStatus != platform::HelperExit::Done)
        result.problem = run.errors.empty()
                             ? "the encoder failed with status " + std::to_string(run.exitStatus)
                             : run.errors;
    else if (run.output.empty())
        result.problem = "the encoder wrote nothing";
    else if (!startsAsFormat(format, run.output))
        result.problem = std::string("the encoder's output is not a ") + audioFormatName(format) + " file";
    else {
        result.ok = true;
        result.bytes = std::move(run.output);
    }
    return result;
}

} // namespace kalvitone::cli
