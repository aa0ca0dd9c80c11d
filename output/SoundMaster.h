#pragma once
// What the mastering steps (mastering/Mastering.h) make of a finished image under OutputOptions,
// and the shape of the function a caller hands to the output routes to do it. The routes do not
// link the measure and the resampler themselves: the window and the C library master in their
// own process (MasterImage.h), the tool in its encoder helper (cli/HelperMaster.h), so that the
// tool stays a static program with no shared library to load.

#include "engine/WaveImage.h"
#include "mastering/Gain.h"
#include "mastering/Measure.h"
#include "output/OutputOptions.h"

#include <functional>
#include <string>

namespace kalvitone {

// What the options did to the sound's levels, for the caller's report.
struct LevelOutcome {
    mastering::LevelMeasures before; // after the resample and the trim, before the gain
    mastering::LevelMeasures after;  // of the samples written
    mastering::GainChoice gain;
    size_t limitedSamples = 0; // samples beyond full scale after the gain, limited
};

struct MasterResult {
    bool ok = false;
    WaveImage file; // when ok: the Wave file of the mastered samples (mastering/WaveFile.h)
    LevelOutcome levels;
    std::string problem; // when !ok, e.g. "cannot resample: out of memory"
};

// Masters a complete wave image under `options` (its mastering steps and sample format).
using SoundMaster = std::function<MasterResult(const WaveImage& image, const OutputOptions& options)>;

// What the level targets of `options` would give an image alone: for a run whose sounds share
// one gain (mastering::commonGain).
using GainMeasure =
    std::function<mastering::GainResult(const WaveImage& image, const OutputOptions& options)>;

} // namespace kalvitone
