#pragma once
// kalvitone-render-play: the sound output of kalvitone-render as a program of its own, which the
// tool starts for --play and --loop. The tool itself then links no sound library (and can be
// linked statically, which starts much faster); only a run that plays loads SDL, in this
// program.
//
//   kalvitone-render-play [--loop] < IMAGE
//
// Standard input is one complete RIFF/WAVE image (at most RenderPlayMaxImageBytes); it is read
// whole, then played once, or looping with --loop, through the sound service. The program waits
// until a sound played once has sounded its last samples; SIGINT or SIGTERM stop the sound and
// close the device, and the program then ends as if the sound had ended.
//
// Exit status: RenderPlayExit::Played, or NotPlayed when the image could not be read or no device
// could be opened; the reason is on standard error as a line that starts "kalvitone-render: ".

#include <cstddef>

namespace kalvitone::platform {

constexpr const char* RenderPlayProgram = "kalvitone-render-play";
constexpr const char* RenderPlayLoopOption = "--loop";

// Far above the largest image the program makes (10 s, 16-bit stereo at 44100: 1.76 MB).
constexpr size_t RenderPlayMaxImageBytes = size_t(64) << 20;

namespace RenderPlayExit {
constexpr int Played = 0;
constexpr int NotPlayed = 1;
constexpr int Usage = 2;
} // namespace RenderPlayExit

} // namespace kalvitone::platform
