#pragma once
// The gain that brings a sound to a level, and its application: one multiplication of every
// sample by the same factor, before the signal is rounded to its sample format.
//
// The targets: a loudness in LUFS, a true-peak level in dBTP and a sample-peak level in dBFS,
// each optional. With a loudness, the peaks are ceilings: the gain is the one that reaches the
// loudness, lowered where it would take a peak above its ceiling, and the true-peak ceiling is
// DefaultTruePeakCeiling when none is given. Without one, the peaks given are the targets: the
// gain brings the highest of them to its level (the lowest of the gains they ask for). A silent
// sound, or one with no level to reach, is left as it is.
//
// A true-peak level is aimed TruePeakMarginDb under: meters find the peaks between samples with
// different filters, and their readings of one sound differ by a few hundredths of a dB.

#include "mastering/Measure.h"
#include "mastering/Signal.h"

#include <cstddef>
#include <optional>
#include <span>

namespace kalvitone::mastering {

constexpr double DefaultTruePeakCeiling = -1.0; // dBTP
// The levels a target may ask for, in its unit (LUFS, dBTP, dBFS): loud enough for any
// platform's target, and far above the absolute gate.
constexpr double LowestTargetDb = -60;
constexpr double HighestTargetDb = 0;
constexpr double TruePeakMarginDb = 0.02;

struct LevelTargets {
    std::optional<double> loudnessLufs;
    std::optional<double> truePeakDbtp;
    std::optional<double> samplePeakDbfs;

    bool any() const { return loudnessLufs || truePeakDbtp || samplePeakDbfs; }
    // The true-peak level that applies: the one given, or the default ceiling with a loudness.
    std::optional<double> truePeakLimit() const
    {
        if (truePeakDbtp)
            return truePeakDbtp;
        if (loudnessLufs)
            return DefaultTruePeakCeiling;
        return std::nullopt;
    }
};

// What set the gain.
enum class GainLimit {
    Loudness,   // the loudness target is reached
    TruePeak,   // the true-peak level (a ceiling that held a loudness back, or the target)
    SamplePeak, // the same for the sample peak
    None,       // no target, or a silent sound: gain 0 dB
};

struct GainChoice {
    double gainDb = 0;
    GainLimit limit = GainLimit::None;

    // A loudness was asked for and a ceiling kept it from being reached.
    bool heldByCeiling(const LevelTargets& targets) const
    {
        return targets.loudnessLufs && (limit == GainLimit::TruePeak || limit == GainLimit::SamplePeak);
    }
};

GainChoice chooseGain(const LevelMeasures& measures, const LevelTargets& targets);

// The one gain for a run of sounds that brings the loudest to the target and keeps every
// ceiling: the lowest of the sounds' own gains. `limit` is that sound's. Inline, like the
// records above, so that a program that only passes gains along links none of the measure.
inline GainChoice commonGain(const GainChoice* gains, size_t count)
{
    GainChoice common;
    bool chosen = false;
    for (size_t i = 0; i < count; ++i)
        if (gains[i].limit != GainLimit::None && (!chosen || gains[i].gainDb < common.gainDb)) {
            common = gains[i];
            chosen = true;
        }
    return common;
}

// Multiplies every sample by 10^(gainDb / 20).
void applyGain(std::span<double> samples, double gainDb);
inline void applyGain(Signal& signal, double gainDb) { applyGain(std::span<double>(signal.samples), gainDb); }

} // namespace kalvitone::mastering
