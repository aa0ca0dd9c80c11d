#pragma once
// The mastering of an image in the calling process: a SoundMaster and a GainMeasure
// (SoundMaster.h) over the mastering layer, for the window, the C library and the tool's
// encoder helper. Keeps no state; calls may run on several threads at once.

#include "output/SoundMaster.h"

namespace kalvitone {

// The sample format the sound is mastered in for `options` when the image holds `imageBits`
// (8 or 16) bits: the one asked for, else Float32 for Ogg Vorbis, else the image's own.
mastering::SampleFormat sampleFormatOfOutput(const OutputOptions& options, int imageBits);

// The image mastered in sampleFormatOfOutput.
MasterResult masterImage(const WaveImage& image, const OutputOptions& options);

mastering::GainResult gainOfImage(const WaveImage& image, const OutputOptions& options);

} // namespace kalvitone
