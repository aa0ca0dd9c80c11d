/*
 * Makes one take of a sound from a seed: a pitch offset stored in the base frequency through its
 * control bar, and a level offset that is only reported. takeOfSet may mutate the sound first,
 * then passes the result and the same seed to varySound. Locks are applied after the
 * transposition, so the reported pitch comes from the final base frequency, not from the draw.
 */
#include "design/Variation.h"

#include "design/ControlValues.h"
#include "design/DesignRandom.h"
#include "design/Mutate.h"
#include "model/ControlTable.h"

#include <cassert>
#include <cmath>

namespace kalvitone::design {

namespace {

// Its own sequence for a seed, apart from Mutate's and the recipes'. Bytes "variatio".
constexpr uint64_t VariationStream = 0x766172696174696Full;

// A draw within +-range, in steps of a millionth of the range.
constexpr int32_t DrawSteps = 1000000;

// The product is formed in floating point before the division, so nothing truncates: a range of 12
// and a draw of 250000 give 3.
double drawWithin(DesignRandom& random, double range)
{
    return range * random.between(-DrawSteps, DrawSteps) / DrawSteps;
}

double semitonesBetween(double from, double to) { return 12 * std::log2(to / from); }

// Moves the base frequency of `p` to the bar position nearest `semitones` away, within `range`;
// returns the offset it reached.
double transpose(SoundParameters& p, double semitones, double range)
{
    const ScrollBarControl& bar = *findScrollBar(MainWindowId::BaseFrequencyBar);
    const double base = p.baseFrequency;
    if (base <= 0 || semitones == 0)
        return 0;
    const double target = base * std::exp2(semitones / 12);
    // Trial positions are stored in a copy, so `p` stays unchanged until the best one is known.
    SoundParameters scratch = p;
    const auto fieldAt = [&](int32_t position) {
        storeFieldFromPosition(bar.barId, position, scratch);
        return double(scratch.baseFrequency);
    };
    const int32_t low = firstPositionReaching(bar.minimum, bar.maximum, fieldAt, target);
    int32_t best = positionFromField(bar.barId, p);
    // Staying put misses by the whole offset, so a candidate must beat that. For 0.4 wanted within
    // 0.5, steps at 0.2 and 0.6 give 0.2, as 0.6 is out of range.
    double bestDistance = std::fabs(semitones);
    for (const int32_t candidate : {low - 1, low}) {
        if (candidate < bar.minimum || candidate > bar.maximum)
            continue;
        const double field = fieldAt(candidate);
        if (field <= 0)
            continue;
        const double reached = semitonesBetween(base, field);
        const double distance = std::fabs(reached - semitones);
        if (std::fabs(reached) <= range && distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    storeFieldFromPosition(bar.barId, best, p);
    return semitonesBetween(base, p.baseFrequency);
}

} // namespace

Variation varySound(const SoundParameters& sound, double pitchRange, double levelRange, uint64_t seed,
                    const LockSet& locks)
{
    assert(pitchRange >= 0 && pitchRange <= MaxPitchRange);
    assert(levelRange >= 0 && levelRange <= MaxLevelRange);
    DesignRandom random(seed ^ VariationStream);
    // Pitch is drawn before level, even at range 0; swapping them would change the take a seed
    // gives.
    const double semitones = drawWithin(random, pitchRange);
    const double levelDb = drawWithin(random, levelRange);

    Variation variation;
    variation.sound = sound;
    transpose(variation.sound, semitones, pitchRange);
    locks.keep(sound, variation.sound);
    variation.pitchSemitones =
        sound.baseFrequency > 0 ? semitonesBetween(sound.baseFrequency, variation.sound.baseFrequency) : 0;
    variation.levelDb = levelDb;
    return variation;
}

Variation takeOfSet(const SoundParameters& sound, const SetOptions& options, int32_t index)
{
    const uint64_t seed = seedOfTake(options, index);
    // After a mutation, pitchSemitones counts from the mutated sound, not from `sound`.
    const SoundParameters start =
        options.mutateSpread > 0 ? mutateSound(sound, options.mutateSpread, seed, options.locks) : sound;
    return varySound(start, options.pitchRange, options.levelRange, seed, options.locks);
}

} // namespace kalvitone::design
