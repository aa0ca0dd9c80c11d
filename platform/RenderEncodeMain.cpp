// kalvitone-render-encode (see RenderHelpers.h): reads a wave image from standard input and
// writes it encoded as FLAC or Ogg Vorbis to standard output.

#include "files/FileIo.h"
#include "output/AudioFormat.h"
#include "platform/AudioEncoder.h"
#include "platform/HelperInput.h"
#include "platform/RenderHelpers.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

using namespace kalvitone;
using namespace kalvitone::platform;

int fail(const std::string& problem)
{
    std::fprintf(stderr, "%s\n", problem.c_str());
    return HelperExit::Failed;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<AudioFormat> format = argc == 2 ? audioFormatNamed(argv[1]) : std::nullopt;
    if (!format || *format == AudioFormat::Wave) {
        std::fprintf(stderr, "usage: %s flac|ogg < IMAGE > FILE\n", EncodeHelperProgram);
        return HelperExit::Usage;
    }
    const HelperInput input = readHelperInput();
    if (!input.ok)
        return fail(input.problem);
    const EncodeResult encoded = encodeAudio(input.image.data(), input.image.size(), *format);
    if (!encoded.ok)
        return fail(encoded.problem);
    if (const int error = kalvitone::writeAll(STDOUT_FILENO, encoded.bytes))
        return fail(std::string("cannot hand the file on: ") + std::strerror(error));
    return HelperExit::Done;
}
