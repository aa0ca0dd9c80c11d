#pragma once
// The true peak of a signal: the largest magnitude of the sound between its samples, found by
// oversampling it to at least 192 kHz (the rate times the smallest whole factor that reaches
// 192000: 18 at 11025, 9 at 22050, 5 at 44100, 4 at 48000) with libsoxr and taking the largest
// magnitude there, never less than the sample peak. A fixed factor of four, as meters built for
// 48 kHz use, reads the peaks of a 11 or 22 kHz sound up to a few tenths of a dB low. The
// oversampling filter passes 98 % of the band: noise reaches up to the Nyquist frequency, and a
// filter that cut it earlier would read its peaks low.
//
// The signal is oversampled in pieces on the engine's worker threads; each piece is filtered
// with enough of its neighbours around it that its oversampled values are those of one pass to
// within rounding (far below 0.0001 dB). The pieces are fixed by the frames alone, so the result
// does not depend on the number of threads.

#include "mastering/Signal.h"

namespace kalvitone::mastering {

constexpr int32_t TruePeakRate = 192000;  // the oversampled rate reached at least
constexpr double TruePeakPassband = 0.98; // of the Nyquist frequency, libsoxr's passband_end

// The factor a signal at `rate` is oversampled by.
int32_t truePeakFactor(int32_t rate);

// The true peak as a magnitude on the full scale of 1.0 (0 for silence). `threads` as in
// measureLevels. Throws std::bad_alloc when memory runs out.
double truePeakOf(const Signal& signal, int threads);

// The same in the pieces it is made of, for a caller that runs them among tasks of its own:
// the true peak is the largest of the pieces' peaks and the sample peak.
size_t truePeakPieceCount(const Signal& signal);
double truePeakOfPiece(const Signal& signal, size_t piece);

} // namespace kalvitone::mastering
