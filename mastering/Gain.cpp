/*
 * Picks the lowest of the gains the requested levels ask for, each target minus measure, and
 * scales samples by a gain in dB.
 */
#include "mastering/Gain.h"

#include <cmath>

namespace kalvitone::mastering {

GainChoice chooseGain(const LevelMeasures& measures, const LevelTargets& targets)
{
    GainChoice choice;
    bool chosen = false;
    // A level whose measure is -infinity (silence) cannot be reached by any gain.
    const auto consider = [&](double target, double measured, GainLimit limit) {
        if (!std::isfinite(measured))
            return;
        // Without `chosen`, the initial 0 dB would beat every positive gain. Loudness -20 aimed at
        // -14 asks +6; a true peak of -4 under -1 then asks 2.98 and wins.
        if (!chosen || target - measured < choice.gainDb) {
            choice = {target - measured, limit};
            chosen = true;
        }
    };
    if (targets.loudnessLufs) {
        consider(*targets.loudnessLufs, measures.integratedLufs, GainLimit::Loudness);
        // Going on without a finite loudness would turn the ceilings into targets, which could
        // raise the sound.
        if (!chosen)
            return choice;
    }
    if (const std::optional<double> truePeak = targets.truePeakLimit())
        consider(*truePeak - TruePeakMarginDb, measures.truePeakDbtp, GainLimit::TruePeak);
    if (targets.samplePeakDbfs)
        consider(*targets.samplePeakDbfs, measures.samplePeakDbfs, GainLimit::SamplePeak);
    return choice;
}

void applyGain(std::span<double> samples, double gainDb)
{
    // 0 dB means a factor of 1, so the pass is skipped.
    if (gainDb == 0)
        return;
    const double factor = magnitudeOf(gainDb);
    for (double& x : samples)
        x *= factor;
}

} // namespace kalvitone::mastering
