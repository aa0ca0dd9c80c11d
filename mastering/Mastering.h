#pragma once
// What is done to a finished sound before it leaves the program, in this order:
//
//   1. resample to the rate asked for (Resample.h);
//   2. cut the quiet ends and fade the new ones (Trim.h), then, for a looping sound, fold its
//      ends into a seamless loop (SeamlessLoop.h);
//   3. measure (Measure.h) and choose the gain for the level targets (Gain.h), or take the
//      gain given for a whole run of sounds;
//   4. multiply by the gain and round to the output's sample format (SampleFormat.h).
//
// The levels of what is written: at 16 bits and more the measure of step 3 moved by the gain
// (rounding there moves a level by less than 0.001 dB, which the 0.02 dB margin under a
// true-peak ceiling covers), with the sample peak and the quiet ends read from the rounded
// samples. At 8 bits rounding can lift a peak by about 0.1 dB, so the rounded sound is measured
// again, and where a peak lies above its ceiling the gain is lowered by the excess and the sound
// rounded once more. Without a level option the sound is measured once, as written. Every step
// is deterministic: the same sound and options give the same samples on every run and on any
// number of threads.
//
// A sound that no option changes comes back with the same samples, so writing it in its own
// format gives the bytes the engine built.

#include "mastering/Gain.h"
#include "mastering/Measure.h"
#include "mastering/SampleFormat.h"
#include "mastering/Signal.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kalvitone::mastering {

struct MasteringOptions {
    LevelTargets levels;
    // A gain given outright, in dB, in place of the one the targets would choose: the one gain
    // of a run whose sounds keep their relative levels (see commonGain). The targets' ceilings
    // still hold it back where rounding would break them.
    std::optional<double> gainDb;
    std::optional<double> trimDb; // cut the ends quieter than this (dBFS)
    bool seamlessLoop = false;    // fold the ends into a seamless loop (SeamlessLoop.h)
    std::optional<int32_t> rate;  // resample to this rate
    // Not a change to the sound: the threads of the measure (Measure.h), 0 for the default;
    // 1 where the caller already keeps the cores busy (a batch rendering several at once).
    int threads = 0;

    // Whether any step changes the samples.
    bool changesSound() const { return levels.any() || gainDb || trimDb || rate || seamlessLoop; }
};

struct MasteredSound {
    bool ok = false;
    std::string problem; // when !ok, e.g. "cannot resample: out of memory"
    Signal signal;       // rounded to `format`: the samples to write
    SampleFormat format = SampleFormat::Signed16;
    LevelMeasures before;      // after steps 1 and 2, before the gain
    GainChoice gain;           // what was applied
    LevelMeasures after;       // of `signal` (see the top of this file)
    size_t limitedSamples = 0; // integer samples beyond full scale after the gain, limited
};

// `plain` is taken by value: a caller that hands over its signal (a temporary, or std::move)
// spares a copy of the whole sound.
MasteredSound masterSignal(Signal plain, const MasteringOptions& options, SampleFormat format);

// Steps 1 to 3 alone: the gain the sound would get by itself.
struct GainResult {
    bool ok = false;
    std::string problem;
    GainChoice gain;
};
GainResult gainToReach(Signal plain, const MasteringOptions& options);

} // namespace kalvitone::mastering
