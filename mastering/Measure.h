#pragma once
// How loud a finished sound is, measured as a loudness meter measures a programme: integrated
// loudness with the gating of ITU-R BS.1770 and EBU R 128 (libebur128), true peak, sample peak,
// length, and how much of each end is quiet.
//
// Integrated loudness is measured over the sound followed by 400 ms of silence. Each 400 ms
// gating block that begins inside the sound is then whole, so a sound shorter than one block is
// measured as well, and the end of a sound counts as it does in a file that is followed by
// silence; blocks of silence fall below the absolute gate (-70 LUFS) and are left out. A sound
// with no block above the gates (silence) measures -infinity.
//
// True peak is the largest magnitude between the samples, found by oversampling to at least
// 192 kHz (TruePeak.h). Levels are on the full scale of 1.0 (0 dBFS); a silent sound's peaks are
// -infinity.
//
// The measure takes the samples as they are; to measure a file as written, measure the signal
// after it is rounded to its sample format (SampleFormat.h). The sound is cut into pieces of a
// fixed length for the loudness and for the true peak, which are worked out side by side on the
// engine's worker threads (engine/WorkerPool.h); the result does not depend on the number of
// threads.

#include "mastering/Signal.h"
#include "mastering/Trim.h"

namespace kalvitone::mastering {

struct LevelMeasures {
    double integratedLufs = 0; // LUFS; -infinity for silence
    double truePeakDbtp = 0;   // dBTP
    double samplePeakDbfs = 0; // dBFS
    double durationMs = 0;
    double leadingQuietMs = 0;  // before the first frame at or above the quiet threshold
    double trailingQuietMs = 0; // after the last one (see Trim.h)

    bool silent() const;
};

// `threads`: how many threads work out the measure, the caller's among them; 0 is
// workers::defaultThreadCount(). Throws std::bad_alloc when memory for the meter runs out.
LevelMeasures measureLevels(const Signal& signal, double quietDb = DefaultQuietDb, int threads = 0);

// The integrated loudness with one meter over the whole sound, for comparison: measureLevels
// works it out in pieces side by side (Measure.cpp says how). The two differ where the
// weighting filter restarts at a piece: by about 0.002 LU for a sound with a large DC offset,
// by less than 1e-9 LU for the starter sounds and the heaviest test sound.
double integratedLoudnessInOnePass(const Signal& signal);

// 20 log10 of a magnitude on the full scale of 1.0 (-infinity for 0), and back.
double decibels(double magnitude);
double magnitudeOf(double decibels);

} // namespace kalvitone::mastering
