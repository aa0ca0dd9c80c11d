#pragma once
// The one way from a finished sound to a written file: the file SoundOutput.h makes of it,
// written by writeFileAtomically (FileIo.h), so a regular file is replaced as a whole or left as
// it was, and a stream (/dev/stdout) is written through. Every route to a file goes through
// here: the tool's outputs (one sound, batches on worker threads, variations), the window's
// Export and Export As.
//
// Safe from several threads at once with different contexts (as FileIo.h allows).

#include "engine/RenderContext.h"
#include "engine/WaveImage.h"
#include "model/SoundParameters.h"
#include "output/OutputOptions.h"
#include "output/SoundEncoder.h"
#include "output/SoundOutput.h"

#include <optional>
#include <string>

namespace kalvitone {

// The step at which writing a sound's file failed, for the caller's message.
enum class SoundFileStep {
    Render, // no memory for the render or its image: `problem` is "out of memory"
    Encode, // the encoder's reason, e.g. "the encoder helper is not installed"
    Write,  // the writer's reason, e.g. "Permission denied"
};

struct SoundFileResult {
    bool ok = false;
    SoundFileStep failedStep = SoundFileStep::Write; // when !ok
    std::string problem;                             // when !ok
    std::optional<LevelOutcome> levels;              // when ok and the options changed the samples
};

// A failure as one line of the programs' reports: "cannot write: Permission denied", "cannot
// encode: the encoder helper is not installed", and for a render without memory "cannot write:
// the wave image could not be made (out of memory)".
std::string soundFileProblem(const SoundFileResult& failed);

// Writes the file of `sound` as renderOutput renders and encodes it to `path`, on the disk before
// success unless !options.synced. Nothing is written when the render or the encoding fails.
SoundFileResult writeSoundAs(const SoundParameters& sound, RenderContext& context, const std::string& path,
                             const OutputOptions& options, const SoundEncoder& encode,
                             const SoundMaster& master = {});

// The same for an image already rendered (the window's, which keeps it for Replay).
SoundFileResult writeImageAs(WaveImage image, const std::string& path, const OutputOptions& options,
                             const SoundEncoder& encode, const SoundMaster& master = {});

} // namespace kalvitone
