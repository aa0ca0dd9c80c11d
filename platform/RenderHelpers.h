#pragma once
// The helper programs of kalvitone-render: its sound output and its encoders as programs of
// their own, which the tool starts only when a run needs them. The tool itself then links no
// sound or codec library (and is linked statically, which starts several times faster); only a
// run that plays loads SDL, and only one that encodes loads libsndfile.
//
// Both read one complete RIFF/WAVE image (at most HelperMaxImageBytes) from standard input, read
// whole before anything else happens.
//
//   kalvitone-render-play [--loop] < IMAGE
//     Plays it once, or looping with --loop, through the sound service, and waits until a sound
//     played once has sounded its last samples. SIGINT or SIGTERM stop the sound and close the
//     device, and the program then ends as if the sound had ended. A failure is reported on
//     standard error as a line that starts "kalvitone-render: ".
//
//   kalvitone-render-encode FORMAT [TITLE] < IMAGE > FILE
//     Writes the image encoded as FORMAT ("flac" or "ogg", output/AudioFormat.h) to standard
//     output, with TITLE as its title tag. A failure is reported on standard error as the reason
//     alone, one line (e.g. "not a PCM wave image"), for the tool to put after "cannot encode: ".
//
//   kalvitone-render-encode master WORD... < IMAGE > ANSWER
//     Masters the image under the options the words give (output/MasterArguments.h) and writes
//     the outcome line, a newline and then the Wave file of the result, in the sample format
//     the words' format and bits give (output/SoundMaster.h). The measure and the resampler are
//     loaded here, not in the tool.
//
//   kalvitone-render-encode gain WORD... < IMAGE > ANSWER
//     Writes the gain line of the image under the options the words give. Failures of both are
//     reported as the encoder's.
//
// Exit status: HelperExit::Done, Failed when the image could not be read, played or encoded,
// Usage for a wrong command line.

#include <cstddef>

namespace kalvitone::platform {

constexpr const char* PlayHelperProgram = "kalvitone-render-play";
constexpr const char* PlayLoopOption = "--loop";
constexpr const char* EncodeHelperProgram = "kalvitone-render-encode";
constexpr const char* MasterMode = "master";
constexpr const char* GainMode = "gain";

// Far above the largest image the program makes (10 s, 16-bit stereo at 44100: 1.76 MB).
constexpr size_t HelperMaxImageBytes = size_t(64) << 20;

namespace HelperExit {
constexpr int Done = 0;
constexpr int Failed = 1;
constexpr int Usage = 2;
} // namespace HelperExit

} // namespace kalvitone::platform
