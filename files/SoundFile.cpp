#include "files/SoundFile.h"

#include "files/FileIo.h"
#include "output/SoundOutput.h"

#include <new>
#include <utility>

namespace kalvitone {

namespace {

SoundFileResult writeOutput(const EncodeResult& output, const std::string& path)
{
    if (!output.ok)
        return {false, SoundFileStep::Encode, output.problem};
    const FileWriteResult written = writeFileAtomically(path, output.bytes);
    if (!written.ok)
        return {false, SoundFileStep::Write, written.problem};
    return {true, SoundFileStep::Write, {}};
}

} // namespace

SoundFileResult writeSoundAs(const SoundParameters& sound, RenderContext& context, const std::string& path,
                             const OutputOptions& options, const SoundEncoder& encode)
{
    EncodeResult output;
    try {
        output = renderOutput(sound, context, options, encode);
    } catch (const std::bad_alloc&) {
        return {false, SoundFileStep::Render, "out of memory"};
    }
    return writeOutput(output, path);
}

SoundFileResult writeImageAs(WaveImage image, const std::string& path, const OutputOptions& options,
                             const SoundEncoder& encode)
{
    return writeOutput(outputOfImage(std::move(image), options, encode), path);
}

} // namespace kalvitone
