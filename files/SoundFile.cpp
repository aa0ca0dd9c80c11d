/*
 * Takes a sound or a finished image through encoding to a file and reports the step that failed.
 * Both public writers end in writeOutput, which touches the path only when the encoding succeeded.
 */
#include "files/SoundFile.h"

#include "files/FileIo.h"
#include "output/SoundOutput.h"

#include <new>
#include <utility>

namespace kalvitone {

namespace {

SoundFileResult writeOutput(const SoundOutputResult& output, const std::string& path, bool synced)
{
    const Durability durability = synced ? Durability::Synced : Durability::Flushed;
    if (!output.ok)
        return {false, SoundFileStep::Encode, output.problem, {}};
    const FileWriteResult written = writeFileAtomically(path, output.bytes, durability);
    if (!written.ok)
        return {false, SoundFileStep::Write, written.problem, {}};
    return {true, SoundFileStep::Write, {}, output.levels};
}

} // namespace

std::string soundFileProblem(const SoundFileResult& failed)
{
    // A render failure has a fixed text and leaves `problem` unused; a write failure leaves the
    // switch for the return below.
    switch (failed.failedStep) {
    case SoundFileStep::Render: return "cannot write: the wave image could not be made (out of memory)";
    case SoundFileStep::Encode: return "cannot encode: " + failed.problem;
    case SoundFileStep::Write: break;
    }
    return "cannot write: " + failed.problem;
}

SoundFileResult writeSoundAs(const SoundParameters& sound, RenderContext& context, const std::string& path,
                             const OutputOptions& options, const SoundEncoder& encode,
                             const SoundMaster& master)
{
    // Declared outside the try so that the write happens after it: only memory running out in
    // renderOutput is reported as a Render failure.
    SoundOutputResult output;
    try {
        output = renderOutput(sound, context, options, encode, master);
    } catch (const std::bad_alloc&) {
        return {false, SoundFileStep::Render, "out of memory", {}};
    }
    return writeOutput(output, path, options.synced);
}

// The image is taken by value and moved on, so a caller that still needs its own passes a copy.
SoundFileResult writeImageAs(WaveImage image, const std::string& path, const OutputOptions& options,
                             const SoundEncoder& encode, const SoundMaster& master)
{
    return writeOutput(outputOfImage(std::move(image), options, encode, master), path, options.synced);
}

} // namespace kalvitone
