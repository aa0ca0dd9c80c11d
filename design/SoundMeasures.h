#pragma once
// What a listener hears in a rendered sound, measured from its samples: how loud, how long,
// where the loudness peaks and how it dies away, whether it is a tone or noise, and how its
// pitch moves. The category traits and the library checks are stated in these terms.
//
// Measured in floating point (only here: the measures never feed back into a document).
// Pitch is found per frame by normalised autocorrelation of the sound averaged down to about
// 11 kHz (a pitch of 250 Hz or more again at about 22 kHz): the frame's period is the lag of
// the highest correlation after the first dip below zero, and that correlation (0..1) is the
// frame's clarity: near 1 for a steady tone, low for noise.

#include "model/SoundParameters.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kalvitone::design {

struct PitchFrame {
    double timeMs = 0;  // centre of the frame
    double hz = 0;      // 0 when the frame has no period between 30 Hz and half its rate
    double clarity = 0; // 0..1
};

struct SoundMeasures {
    int32_t peak = 0;              // largest |sample|, 0..32752
    double lengthMs = 0;           // of the whole buffer
    double activeStartMs = 0;      // first sample at a tenth of the peak or more (-20 dB)
    double activeMs = 0;           // from there to the last such sample
    double loudestMs = 0;          // centre of the loudest 5 ms frame
    double tailDb = 0;             // the last fifth of the active part against the loudest frame
    double headDb = 0;             // the first fifth of the active part against the loudest frame
    double flutterDb = 0;          // median change of loudness from one 5 ms frame to the next
    double acRms = 0;              // swingRms: what is left once the slow changes are removed
    double crossingsPerSecond = 0; // zero crossings over the active part
    double clarity = 0;            // median clarity of the frames in `pitch`; 0 without any
    // Voiced frames: those with a clarity of 0.5 or more.
    double earlyHz = 0;            // median pitch of the first quarter of the voiced frames
    double lateHz = 0;             // median pitch of the last third
    double lowHz = 0, highHz = 0;  // the 10th and 90th percentile of the voiced pitches
    int32_t pitchTurns = 0;        // times the pitch changes direction by more than 12 %
    std::vector<PitchFrame> pitch; // frames within 20 dB of the loudest one

    bool audible = false; // isAudible
};

// Renders `params` through the engine exactly as the command-line tool renders a document (the
// noise generator from its start state, in a render context of its own) and returns the
// finished samples of the one channel before they are placed into a Wave image. Touches no
// program-wide state.
std::vector<int32_t> renderForMeasuring(const SoundParameters& params);

// The RMS of the sound less its running mean over 50 ms (what changes slower than about 20 Hz
// removed), from integer sums: the mean of the squares is truncated to an integer before its
// root is taken, so the comparison with an integer threshold is exact everywhere.
double swingRms(std::span<const int32_t> samples, int32_t rate);

// Not silent and not a constant: a peak of 300 or more and a swing (swingRms) of 100 or more,
// about -40 dB of full scale. Decided from exact integer sums, so a sound is audible or not on
// every machine alike. Reads only what it needs: no swing when the peak is too low, and the swing
// only until it is reached (a small part of what measureSamples costs).
bool isAudible(std::span<const int32_t> samples, int32_t rate);

// The measures of `samples` at `rate` samples per second.
SoundMeasures measureSamples(std::span<const int32_t> samples, int32_t rate);

// renderForMeasuring, then measureSamples at the set's own rate.
SoundMeasures measureSound(const SoundParameters& params);

} // namespace kalvitone::design
