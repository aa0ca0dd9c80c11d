#pragma once
// renderSound: the only path by which the program produces sound. Renders the program's one
// set, soundParameters, with its noise started as setNoiseStart says (at first drawing on from
// the program-wide randomState, so the noise of successive renders continues the generator's
// sequence), builds a WaveImage and hands it to one destination. The image stays as lastImage
// for playback and Replay until the next render or releaseLastImage.
//
// One rule, because the sound service reads lastImage after the play call has returned:
// playback is stopped (synchronously) before lastImage is freed or replaced.
// renderSound and the functions after it run on the user-interface thread.
//
// When memory for the buffer runs out, the render is abandoned before anything is released:
// lastImage stays the old image and nothing is delivered or reported.
//
// Storage is reused between renders: the sample buffer's storage is kept for the next render,
// and the old image's storage, once playback has stopped, becomes the new image. The results
// are the same as with fresh storage.

#include "engine/RenderPipeline.h"
#include "engine/WaveImage.h"
#include "program/DeliveryServices.h"
#include "program/ProgramSound.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kalvitone {

// Where a render's image goes besides lastImage: played, copied to the clipboard, written to a
// Wave file, or nowhere (ImageOnly: for a caller that hands lastImage on itself, e.g. encoded
// into another file format).
enum class RenderMode { Play, Clipboard, File, ImageOnly };

// The image of the most recent render, or empty. Owned by the program's render state.
extern std::unique_ptr<WaveImage> lastImage;

// How long the most recent renderSound that made an image took, from its start until the
// image had been handed on, in microseconds; 0 before the first.
extern int64_t lastRenderMicroseconds;

// The whole render and delivery. `path` is used only with RenderMode::File. Stops playback and
// frees the old image (in every mode) before the new image is built; then plays it (flags
// PlayOnce, or PlayLooping when loopOn), copies it to the clipboard or writes it to `path`.
void renderSound(RenderMode mode, const std::string& path = {});

// Where the noise of each renderSound starts. Continue (at start-up): from the program-wide
// randomState, which the render moves on, so successive renders of a set with noise differ.
// Repeat: from RandomStartState, as the first render after a start does, leaving randomState
// as it was; the same set then always gives the same image, the one renderFreshImage (and
// kalvitone-render) makes.
enum class NoiseStart { Continue, Repeat };
void setNoiseStart(NoiseStart start);

// The threads of renderSound's renders (RenderContext::threads of the program's context, which
// starts at 0: workers::defaultThreadCount()): 1 renders on the user-interface thread alone.
void setRenderThreads(int threads);

// The program's context itself, for a render of the program's set outside renderSound (the
// tool's files, rendered fresh: renderFreshImage sets the context's random state first, and
// renderSound starts it as setNoiseStart says before each of its own renders).
RenderContext& programRenderContext();

// What a looping play (loopOn) hands to the sound service in place of lastImage: unset (at
// start-up), lastImage itself; set, the image `make` gives for it (the window's seamless loop),
// or lastImage when it gives none. The image it gives is the program's until playback has
// stopped, under the same rule as lastImage; Replay plays it again.
using LoopImageMaker = std::function<std::unique_ptr<WaveImage>(const WaveImage& image)>;
void setLoopImageMaker(LoopImageMaker make);

void stopPlayback();     // playSound(nullptr, 0); complete when it returns
void replayLastImage();  // play lastImage again (current loopOn); nothing without one
void releaseLastImage(); // stop (always, even without an image), then free lastImage

// The deliveries.
void copyToClipboard(const WaveImage& image); // reports "Could not open clipboard!"
// Writes the image as a Wave file through the one route to a file (files/SoundFile.h: atomic,
// an existing file is replaced as a whole, so it ends where the image ends); reports "Could not
// open the write file!" with the reason when it cannot be written, and returns false then.
bool writeWaveFile(const WaveImage& image, const std::string& path);

} // namespace kalvitone
