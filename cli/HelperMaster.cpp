/*
 * Has the encoder helper master an image or measure its gain, and reads the answer back. Both
 * functions go through askHelper, which sends the same arguments and image bytes under a different
 * mode word. A master answer is one line of levels followed by the bytes of a wave file; a gain
 * answer is a single line.
 */
#include "cli/HelperMaster.h"

#include "cli/HelperProgram.h"
#include "output/AudioFormat.h"
#include "output/MasterArguments.h"
#include "platform/RenderHelpers.h"

#include <algorithm>

namespace kalvitone::cli {

namespace {

// The helper's answer for `mode`, or its problem.
HelperRun askHelper(const char* mode, const WaveImage& image, const OutputOptions& options,
                    std::string& problem)
{
    HelperRequest request;
    request.program = platform::EncodeHelperProgram;
    request.arguments = {mode};
    for (std::string& word : masterArguments(options))
        request.arguments.push_back(std::move(word));
    request.input = &image.bytes;
    request.collect = true;
    HelperRun run = runHelper(request);
    // Each failure must leave a text here, since the callers take an empty problem for success;
    // hence the fallback with the status when the helper gave no reason.
    if (!run.ended)
        problem = run.problem;
    else if (run.exitStatus != platform::HelperExit::Done)
        problem = run.errors.empty() ? "the encoder failed with status " + std::to_string(run.exitStatus)
                                     : run.errors;
    return run;
}

constexpr const char* Garbled = "the encoder's answer is damaged";

} // namespace

MasterResult masterInHelper(const WaveImage& image, const OutputOptions& options)
{
    MasterResult result;
    HelperRun run = askHelper(platform::MasterMode, image, options, result.problem);
    if (!result.problem.empty())
        return result;
    // Only the first newline divides the answer, as the wave bytes after it may hold the same
    // value.
    const auto newline = std::find(run.output.begin(), run.output.end(), uint8_t('\n'));
    const std::optional<LevelOutcome> outcome =
        newline == run.output.end() ? std::nullopt
                                    : levelOutcomeOfLine(std::string(run.output.begin(), newline));
    if (!outcome) {
        result.problem = Garbled;
        return result;
    }
    result.levels = *outcome;
    // An outcome exists only if a newline was found, so stepping past it stays within the output.
    result.file.bytes.assign(newline + 1, run.output.end());
    if (!startsAsFormat(AudioFormat::Wave, result.file.bytes)) {
        result.problem = Garbled;
        return result;
    }
    result.ok = true;
    return result;
}

mastering::GainResult gainInHelper(const WaveImage& image, const OutputOptions& options)
{
    mastering::GainResult result;
    HelperRun run = askHelper(platform::GainMode, image, options, result.problem);
    if (!result.problem.empty())
        return result;
    std::string line(run.output.begin(), run.output.end());
    // Takes off one newline at most; whatever else is in the answer goes to gainOfLine.
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    const std::optional<mastering::GainChoice> gain = gainOfLine(line);
    if (!gain) {
        result.problem = Garbled;
        return result;
    }
    result.gain = *gain;
    result.ok = true;
    return result;
}

} // namespace kalvitone::cli
