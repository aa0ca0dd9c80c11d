#pragma once
// renderSound: the only path by which the program produces sound. Renders the whole
// soundParameters set from scratch into a SampleBuffer, runs the fixed chain of stages, builds
// a WaveImage and hands it to one destination. The image stays as lastImage for playback and
// Replay until the next render or releaseLastImage.
//
// One rule, because the sound service reads lastImage after the play call has returned:
// playback is stopped (synchronously) before lastImage is freed or replaced.
// Everything runs on the user-interface thread.
//
// Any parameter set renders safely: see LevelCurve.h, Oscillator.h, Effects.h and WaveImage.h
// for what values beyond the controls' ranges do. A harmonic without a usable period (a
// multiplier of 0, one larger than the sample rate, or a sub-harmonic period beyond 32 bits)
// is left out. When memory for the buffer runs out, the render is abandoned before anything is
// released: lastImage stays the old image and nothing is delivered or reported.
//
// Storage is reused between renders: the sample buffer's storage is kept for the next render,
// and the old image's storage, once playback has stopped, becomes the new image. The results
// are the same as with fresh storage.

#include "engine/DeliveryServices.h"
#include "engine/LevelCurve.h"
#include "engine/WaveImage.h"

#include <memory>
#include <string>

namespace kalvitone {

enum class RenderMode { Play, Clipboard, File };

// The image of the most recent render, or empty. Owned by the engine.
extern std::unique_ptr<WaveImage> lastImage;

// The finished buffer of the current settings, before it becomes an image: the tones, then
// noise, envelope, echo, output filter, distortion, normalisation, volume and fade. Draws from
// nextRandom when noise is on. Fills the level table first if nothing has yet. May throw
// std::bad_alloc.
SampleBuffer renderSamples();

// The whole render and delivery. `path` is used only with RenderMode::File. Stops playback and
// frees the old image (in every mode) before the new image is built; then plays it (flags
// PlayOnce, or PlayLooping when loopOn), copies it to the clipboard or writes it to `path`.
void renderSound(RenderMode mode, const std::string& path = {});

void stopPlayback();      // playSound(nullptr, 0); complete when it returns
void replayLastImage();   // play lastImage again (current loopOn); nothing without one
void releaseLastImage();  // stop (always, even without an image), then free lastImage

// The deliveries.
void copyToClipboard(const WaveImage& image);  // reports "Could not open clipboard!"
// Writes the image as a Wave file, atomically (an existing file is replaced as a whole, so it
// ends where the image ends); reports "Could not open the write file!" with
// the reason when it cannot be written, and returns false then.
bool writeWaveFile(const WaveImage& image, const std::string& path);

} // namespace kalvitone
