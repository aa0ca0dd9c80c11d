#pragma once
// The true peak of a signal: the largest magnitude of the sound between its samples, never less
// than the sample peak. The signal is oversampled to at least 192 kHz (the rate times the
// smallest whole factor that reaches 192000: 18 at 11025, 9 at 22050, 5 at 44100, 4 at 48000):
// a fixed factor of four, as meters built for 48 kHz use, reads the peaks of a 11 or 22 kHz
// sound up to a few tenths of a dB low.
//
// The values between the samples come from a polyphase interpolator: a Kaiser-windowed sinc
// with its cutoff at the Nyquist frequency, TruePeakTaps input frames per value (half before,
// half after), so content up to the Nyquist frequency counts, as noise reaching it must. Each
// value depends on those frames alone and is worked out in one fixed order (single precision,
// exact to a few parts in ten million), so the result does not depend on how the signal is
// cut into pieces or on the number of threads. Frames beyond the ends are silence.
//
// Most of a sound cannot hold its peak: a stretch whose largest sample, times the largest sum
// of the interpolator's magnitudes, stays under the sample peak or the peak found so far is
// passed over, since no value between its samples can exceed it. That changes no result, only
// the time.

#include "mastering/Signal.h"

#include <cstddef>
#include <cstdint>

namespace kalvitone::mastering {

constexpr int32_t TruePeakRate = 192000; // the oversampled rate reached at least
constexpr int TruePeakTaps = 32;         // input frames of each value between the samples

// The factor a signal at `rate` is oversampled by.
int32_t truePeakFactor(int32_t rate);

// The value the interpolator gives between frames: at `position` frames (not a whole number),
// from the frames of channel `channel` of `signal`, in double precision. For tests: the measure
// takes the same values, in single precision.
double interpolatedValue(const Signal& signal, int32_t channel, double position);

// The true peak as a magnitude on the full scale of 1.0 (0 for silence). `threads` as in
// measureLevels. Throws std::bad_alloc when memory runs out.
double truePeakOf(const Signal& signal, int threads);

// The same in the pieces it is made of, for a caller that runs them among tasks of its own:
// the true peak is the largest of the pieces' peaks and the sample peak. Values no higher than
// `floor` (the sound's sample peak, which the true peak is never under) need not be found, so a
// piece passes over every stretch that cannot exceed it, and its result may then be lower than
// its own peak, but never when that peak is above the floor.
size_t truePeakPieceCount(const Signal& signal);
double truePeakOfPiece(const Signal& signal, size_t piece, double floor = 0);

} // namespace kalvitone::mastering
