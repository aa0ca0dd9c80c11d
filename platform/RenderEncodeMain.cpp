// kalvitone-render-encode (see RenderHelpers.h): reads a wave image from standard input and
// writes it encoded as FLAC or Ogg Vorbis to standard output, or masters it under the options its
// words give, or answers the gain they would give it.

#include "files/FileIo.h"
#include "output/AudioFormat.h"
#include "output/MasterArguments.h"
#include "output/MasterImage.h"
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

int usage()
{
    std::fprintf(stderr,
                 "usage: %s flac|ogg [TITLE] < IMAGE > FILE\n       %s %s|%s WORD... < IMAGE > ANSWER\n",
                 EncodeHelperProgram, EncodeHelperProgram, MasterMode, GainMode);
    return HelperExit::Usage;
}

// Called with the finished answer once the work has succeeded, so a failed encoding or mastering
// leaves standard output empty. writeAll returns zero or an errno value.
int handOn(const std::vector<uint8_t>& bytes)
{
    if (const int error = kalvitone::writeAll(STDOUT_FILENO, bytes))
        return fail(std::string("cannot hand the file on: ") + std::strerror(error));
    return HelperExit::Done;
}

// master and gain: the image under the options of `words`.
int master(bool gainOnly, const std::vector<std::string>& words, const WaveImage& image)
{
    // The words are checked only here, after main has read the image, so a wrong word still costs
    // the whole read.
    const std::optional<OutputOptions> options = optionsOfMasterArguments(words);
    if (!options)
        return usage();
    if (gainOnly) {
        const mastering::GainResult gain = gainOfImage(image, *options);
        if (!gain.ok)
            return fail(gain.problem);
        const std::string line = gainLine(gain.gain) + "\n";
        return handOn(std::vector<uint8_t>(line.begin(), line.end()));
    }
    MasterResult mastered = masterImage(image, *options);
    if (!mastered.ok)
        return fail(mastered.problem);
    const std::vector<uint8_t>& file = mastered.file.bytes;
    const std::string line = levelOutcomeLine(mastered.levels) + "\n";
    // The text line goes in front of the binary file; its newline tells the reader where the Wave
    // bytes begin.
    std::vector<uint8_t> answer(line.begin(), line.end());
    answer.insert(answer.end(), file.begin(), file.end());
    return handOn(answer);
}

} // namespace

int main(int argc, char** argv)
{
    const bool mastering =
        argc >= 2 && (std::strcmp(argv[1], MasterMode) == 0 || std::strcmp(argv[1], GainMode) == 0);
    // Stays empty for master and gain, and also for a wrong number of arguments, which the check
    // below then answers with the usage text.
    const std::optional<AudioFormat> format =
        !mastering && (argc == 2 || argc == 3) ? audioFormatNamed(argv[1]) : std::nullopt;
    // Wave is a format name but nothing this program encodes to, so it is refused like an unknown
    // one, before any input is waited for.
    if (!mastering && (!format || *format == AudioFormat::Wave))
        return usage();
    HelperInput input = readHelperInput();
    if (!input.ok)
        return fail(input.problem);
    // Returns in either mode, so the encoding below runs only with a format present. The words
    // start after the mode: gain A B passes A and B, and gain alone passes an empty list.
    if (mastering)
        return master(std::strcmp(argv[1], GainMode) == 0, std::vector<std::string>(argv + 2, argv + argc),
                      WaveImage {std::move(input.image)});
    const EncodeResult encoded =
        encodeAudio(input.image.data(), input.image.size(), *format, argc == 3 ? argv[2] : "");
    if (!encoded.ok)
        return fail(encoded.problem);
    return handOn(encoded.bytes);
}
