#pragma once
// renderSound: the only path by which the program produces sound. Renders the whole
// soundParameters set from scratch into a SampleBuffer, runs the fixed chain of stages, builds
// a WaveImage and hands it to one destination. The image stays as lastImage for playback and
// Replay until the next render or releaseLastImage.
//
// One rule, because the sound service reads lastImage after the play call has returned:
// playback is stopped (synchronously) before lastImage is freed or replaced.
// Everything runs on the user-interface thread.

#include "engine/DeliveryServices.h"
#include "engine/LevelCurve.h"
#include "engine/WaveImage.h"

#include <memory>
#include <string>

namespace kalvitone {

enum class RenderMode { Play, Clipboard, File };

// The image of the most recent render, or empty. Owned by the engine.
extern std::unique_ptr<WaveImage> lastImage;

// Steps 1 to 13 of a render: the finished buffer of the current settings, before it becomes an
// image. Draws from nextRandom when noise is on.
SampleBuffer renderSamples();

// The whole render and delivery. `path` is used only with RenderMode::File.
void renderSound(RenderMode mode, const std::string& path = {});

void stopPlayback();
void replayLastImage();   // play lastImage again (current loopOn); nothing without one
void releaseLastImage();  // stop, then free lastImage

// The deliveries.
void copyToClipboard(const WaveImage& image);  // reports "Could not open clipboard!"
// Writes the image as a Wave file, atomically; reports "Could not open the write file!" with
// the reason when it cannot be written, and returns false then.
bool writeWaveFile(const WaveImage& image, const std::string& path);

} // namespace kalvitone
