#include "mastering/Mastering.h"

#include "engine/WorkerPool.h"
#include "mastering/Resample.h"
#include "mastering/SeamlessLoop.h"
#include "mastering/Trim.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <span>
#include <utility>
#include <vector>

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

// Multiplies `signal` by gainDb and rounds it to `format`, in pieces of a fixed length side by
// side (each sample on its own, so neither the pieces nor the threads change a value). Gives
// the samples limited at full scale and the sample peak of the result.
struct GainedSamples {
    size_t limited = 0;
    double samplePeak = 0;
};

GainedSamples gainAndRound(Signal& signal, double gainDb, SampleFormat format, int threads)
{
    constexpr size_t PieceSamples = size_t(1) << 16;
    const size_t count = (signal.samples.size() + PieceSamples - 1) / PieceSamples;
    std::vector<GainedSamples> pieces(count);
    workers::runTasks(int(count), threads > 0 ? threads : workers::defaultThreadCount(), [&](int task) {
        const size_t first = size_t(task) * PieceSamples;
        const std::span<double> samples =
            std::span<double>(signal.samples)
                .subspan(first, std::min(PieceSamples, signal.samples.size() - first));
        applyGain(samples, gainDb);
        pieces[size_t(task)].limited = roundToFormat(samples, format);
        pieces[size_t(task)].samplePeak = largestMagnitude(samples.data(), samples.size());
    });
    GainedSamples whole;
    for (const GainedSamples& piece : pieces) {
        whole.limited += piece.limited;
        whole.samplePeak = std::max(whole.samplePeak, piece.samplePeak);
    }
    return whole;
}

// The levels of `gained`, the measured sound multiplied by gainDb and rounded to 16 bits or
// more: the loudness and the true peak move with the gain (the rounding moves them by less than
// 0.001 dB), the sample peak (`samplePeak`, found by the rounding) and the quiet ends are read
// from the samples.
LevelMeasures levelsAfterGain(const LevelMeasures& before, double gainDb, const Signal& gained,
                              double samplePeak)
{
    LevelMeasures after = before;
    after.integratedLufs += gainDb;
    after.truePeakDbtp += gainDb;
    after.samplePeakDbfs = decibels(samplePeak);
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
            const GainedSamples gained =
                gainAndRound(result.signal, result.gain.gainDb, format, options.threads);
            result.limitedSamples = gained.limited;
            result.after =
                levelsAfterGain(result.before, result.gain.gainDb, result.signal, gained.samplePeak);
            result.ok = true;
            return result;
        }
        for (int rounding = 0;; ++rounding) {
            result.signal = prepared;
            result.limitedSamples =
                gainAndRound(result.signal, result.gain.gainDb, format, options.threads).limited;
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
