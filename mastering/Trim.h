#pragma once
// The quiet ends of a signal, and cutting them off. A frame is quiet when every sample of it
// lies below the threshold, a level in dBFS: |x| < 10^(dB / 20) on the full scale of 1.0. The
// smallest 8-bit step is -42 dBFS, so at 8 bits a lower threshold finds only silence (128) quiet.
//
// trimQuietEnds keeps the frames from the first loud one to the last and then fades the new
// ends with the engine's fade (engine/Effects.h, fadeLevel): frame k from the nearer end is
// scaled by fadeLevel(k) / 32768 for k below FadeLength, so the first and last frames are zero
// and the sound starts and ends without a click, as a render does.

#include "mastering/Signal.h"

#include <cstddef>

namespace kalvitone::mastering {

constexpr double DefaultQuietDb = -60.0;
// The thresholds a trim takes: from this up to, but not including, 0 dBFS.
constexpr double LowestQuietDb = -120.0;

struct QuietEnds {
    size_t leading = 0;  // frames before the first loud frame
    size_t trailing = 0; // frames after the last loud frame; a signal with no loud frame is
                         // all leading (trailing 0)
};

QuietEnds quietEnds(const Signal& signal, double thresholdDb);

// Cuts the quiet ends and fades the new ends as above. A signal with no loud frame becomes
// empty.
void trimQuietEnds(Signal& signal, double thresholdDb);

} // namespace kalvitone::mastering
