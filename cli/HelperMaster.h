#pragma once
// The mastering of the tool's sounds (level targets, trim, resample, sample formats), done by
// the encoder helper (platform/RenderHelpers.h), so that the tool loads neither the loudness
// meter nor the resampler. Its shapes are a SoundMaster's and a GainMeasure's
// (output/SoundMaster.h).

#include "output/SoundMaster.h"

namespace kalvitone::cli {

// When !ok the problem is the helper's reason, or why it could not run.
MasterResult masterInHelper(const WaveImage& image, const OutputOptions& options);
mastering::GainResult gainInHelper(const WaveImage& image, const OutputOptions& options);

} // namespace kalvitone::cli
