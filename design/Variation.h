#pragma once
// A take of a sound for a set that a game plays at random (one footstep of eight): the same
// sound a little higher or lower and a little louder or softer, its length kept.
//
// - Pitch: the base frequency goes to the position of its bar nearest base x 2^(s / 12) for a
//   drawn s within +-pitchRange semitones, never beyond the range (where the nearest position
//   lies outside it, the nearest inside). The FM bounds and the Auto range are shares of the
//   base frequency and the harmonics multiples of it, so the whole tone moves together and the
//   frequency modulation keeps its shape. Noise, filters and echo are not tones and stay.
// - Level: an offset in dB drawn within +-levelRange. It is not a setting of the sound: the
//   caller applies it to the finished sound as a gain (mastering/Mastering.h), so that the
//   document holds only values its controls can produce and every setting but the base
//   frequency stays.
// - The parts `locks` names come out as they were; a locked base frequency keeps the pitch.
// The same sound, ranges and seed give the same take; a range of 0 gives an offset of 0.

#include "design/LockSet.h"
#include "model/SoundParameters.h"

#include <cstdint>

namespace kalvitone::design {

constexpr double MaxPitchRange = 12; // semitones either way
constexpr double MaxLevelRange = 24; // dB either way

struct Variation {
    SoundParameters sound;
    double pitchSemitones = 0; // what the bar gave: 12 log2(new base / old base)
    double levelDb = 0;        // the gain for the caller to apply
};

// REQUIRES: 0 <= pitchRange <= MaxPitchRange, 0 <= levelRange <= MaxLevelRange.
Variation varySound(const SoundParameters& sound, double pitchRange, double levelRange, uint64_t seed,
                    const LockSet& locks = {});

// How the takes of a set are drawn (kalvitone-render --variations, the window's Make
// Variations): take k (1-based) is drawn from seed + k - 1, first Mutate's variation by
// mutateSpread percent (none at 0; it moves the length too), then varySound's.
struct SetOptions {
    int32_t mutateSpread = 0;
    double pitchRange = 0;
    double levelRange = 0;
    uint64_t seed = 1;
    LockSet locks;
};

// REQUIRES: index >= 1 and the ranges as varySound requires them.
Variation takeOfSet(const SoundParameters& sound, const SetOptions& options, int32_t index);
// The seed take `index` is drawn from.
inline uint64_t seedOfTake(const SetOptions& options, int32_t index)
{
    return options.seed + uint64_t(index - 1);
}

} // namespace kalvitone::design
