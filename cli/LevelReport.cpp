/*
 * Builds the line that sets a sound's requested level beside the one in outcome.after, adding the
 * ceiling if one held the gain back.
 */
#include "cli/LevelReport.h"

#include <cmath>
#include <cstdio>

namespace kalvitone::cli {

namespace {

std::string tenths(double level)
{
    // Infinite levels are spelled out here; finite ones are rounded, so -17.96 gives "-18.0".
    if (std::isinf(level))
        return level < 0 ? "-inf" : "inf";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", level);
    return text;
}

// A ceiling as given: "-1", "-0.5".
std::string asGiven(double level)
{
    char text[32];
    // %g keeps up to six significant digits, so a ceiling of -0.25 shows both decimals, which
    // tenths would round away.
    std::snprintf(text, sizeof text, "%g", level);
    return text;
}

} // namespace

std::string levelReport(const std::string& name, const mastering::LevelTargets& targets,
                        const LevelOutcome& outcome)
{
    using mastering::GainLimit;
    const mastering::LevelMeasures& reached = outcome.after;
    std::string line = name + ": ";
    // Loudness is tested first because the peak levels act as ceilings beside it: with -16 LUFS
    // and a -1 dBTP ceiling, the line reports the loudness.
    if (targets.loudnessLufs)
        line += tenths(*targets.loudnessLufs) + " LUFS asked, " + tenths(reached.integratedLufs) +
                " LUFS reached";
    else if (targets.truePeakDbtp)
        line +=
            tenths(*targets.truePeakDbtp) + " dBTP asked, " + tenths(reached.truePeakDbtp) + " dBTP reached";
    else if (targets.samplePeakDbfs)
        line += tenths(*targets.samplePeakDbfs) + " dBFS peak asked, " + tenths(reached.samplePeakDbfs) +
                " dBFS reached";
    else
        return {};
    if (outcome.gain.heldByCeiling(targets)) {
        // truePeakLimit() is used because a loudness target has a true-peak ceiling even when
        // --true-peak was not given.
        if (outcome.gain.limit == GainLimit::TruePeak)
            line += ", held by the " + asGiven(*targets.truePeakLimit()) + " dBTP ceiling";
        else
            line += ", held by the " + asGiven(*targets.samplePeakDbfs) + " dBFS peak ceiling";
    }
    return line;
}

} // namespace kalvitone::cli
