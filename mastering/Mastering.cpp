#include "mastering/Mastering.h"

#include "mastering/Resample.h"
#include "mastering/SeamlessLoop.h"
#include "mastering/Trim.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace kalvitone::mastering {

namespace {

// How far above the ceilings the rounded sound's peaks are, in dB; 0 when they keep them.
double excessOverCeilings(const LevelMeasures& after, const LevelTargets& targets)
{
    double excess = 0;
    if (const std::optional<double> truePeak = targets.truePeakLimit())
        excess = std::max(excess, after.truePeakDbtp - *truePeak);
    if (targets.samplePeakDbfs)
        excess = std::max(excess, after.samplePeakDbfs - *targets.samplePeakDbfs);
    return excess;
}

// The levels of `gained`, the measured sound multiplied by gainDb and rounded to 16 bits or
// more: the loudness and the true peak move with the gain (the rounding moves them by less than
// 0.001 dB), the sample peak and the quiet ends are read from the samples.
LevelMeasures levelsAfterGain(const LevelMeasures& before, double gainDb, const Signal& gained)
{
    LevelMeasures after = before;
    after.integratedLufs += gainDb;
    after.truePeakDbtp += gainDb;
    after.samplePeakDbfs = decibels(samplePeakOf(gained));
    const QuietEnds quiet = quietEnds(gained, DefaultQuietDb);
    after.leadingQuietMs = 1000.0 * double(quiet.leading) / gained.rate;
    after.trailingQuietMs = 1000.0 * double(quiet.trailing) / gained.rate;
    return after;
}

// A little more than the excess itself, so that the next rounding lands under the ceiling.
constexpr double ExcessMarginDb = 0.001;
constexpr int MaxRoundings = 4;

// Steps 1 and 2, on `plain`'s own samples where there is no resample.
bool prepare(Signal& plain, const MasteringOptions& options, Signal& signal, std::string& problem)
{
    if (options.rate) {
        ResampleResult resample = resampled(plain, *options.rate);
        if (!resample.ok) {
            problem = "cannot resample: " + resample.problem;
            return false;
        }
        signal = std::move(resample.signal);
    } else {
        signal = std::move(plain);
    }
    if (options.trimDb)
        trimQuietEnds(signal, *options.trimDb);
    if (options.seamlessLoop)
        makeSeamlessLoop(signal);
    return true;
}

} // namespace

MasteredSound masterSignal(Signal plain, const MasteringOptions& options, SampleFormat format)
{
    MasteredSound result;
    result.format = format;
    try {
        Signal prepared;
        if (!prepare(plain, options, prepared, result.problem))
            return result;
        if (!options.levels.any() && !options.gainDb) {
            result.signal = std::move(prepared);
            result.limitedSamples = roundToFormat(result.signal, format);
            result.before = result.after = measureLevels(result.signal, DefaultQuietDb, options.threads);
            result.ok = true;
            return result;
        }
        result.before = measureLevels(prepared, DefaultQuietDb, options.threads);
        result.gain = options.gainDb ? GainChoice {*options.gainDb, GainLimit::None}
                                     : chooseGain(result.before, options.levels);
        if (format != SampleFormat::Unsigned8) {
            result.signal = std::move(prepared);
            applyGain(result.signal, result.gain.gainDb);
            result.limitedSamples = roundToFormat(result.signal, format);
            result.after = levelsAfterGain(result.before, result.gain.gainDb, result.signal);
            result.ok = true;
            return result;
        }
        for (int rounding = 0;; ++rounding) {
            result.signal = prepared;
            applyGain(result.signal, result.gain.gainDb);
            result.limitedSamples = roundToFormat(result.signal, format);
            result.after = measureLevels(result.signal, DefaultQuietDb, options.threads);
            const double excess = excessOverCeilings(result.after, options.levels);
            if (excess <= 0 || rounding + 1 == MaxRoundings)
                break;
            result.gain.gainDb -= excess + ExcessMarginDb;
        }
    } catch (const std::bad_alloc&) {
        result.problem = "out of memory";
        return result;
    }
    result.ok = true;
    return result;
}

GainResult gainToReach(Signal plain, const MasteringOptions& options)
{
    GainResult result;
    try {
        Signal prepared;
        if (!prepare(plain, options, prepared, result.problem))
            return result;
        result.gain = chooseGain(measureLevels(prepared, DefaultQuietDb, options.threads), options.levels);
    } catch (const std::bad_alloc&) {
        result.problem = "out of memory";
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace kalvitone::mastering
