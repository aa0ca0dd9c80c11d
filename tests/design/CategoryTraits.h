/*
 * Pairs category names with predicates over a sound's parameters and its measures. traits() builds
 * the table on its first call and returns that same table afterwards; traitOf() searches it and
 * returns a pointer into it, which the caller must not delete. A caller measures the sound first,
 * then passes both records to holds.
 */
#pragma once
// The trait that names each category, stated in the measures of a rendered sound: what the
// category tests check over many seeds and the library tests check of every library sound.

#include "design/SoundMeasures.h"
#include "model/SoundParameters.h"

#include <functional>
#include <string_view>
#include <vector>

namespace kalvitone::design {

struct Trait {
    const char* category;
    const char* trait;
    // Decides alone; the text in trait is for people. Only alarm and engine look at the
    // parameters, for loopOn.
    std::function<bool(const SoundParameters&, const SoundMeasures&)> holds;
};

inline const std::vector<Trait>& traits()
{
    using P = const SoundParameters&;
    using M = const SoundMeasures&;
    // clang-format off
    static const std::vector<Trait> table = {
        {"pickup", "short, bright, steps up",
         [](P, M m) { return m.activeMs <= 600 && m.earlyHz >= 600 && m.lateHz >= 1.15 * m.earlyHz; }},
        {"laser", "falls",
         [](P, M m) { return m.activeMs <= 500 && m.earlyHz > 0 && m.lateHz <= 0.75 * m.earlyHz; }},
        {"explosion", "noisy, dies away",
         [](P, M m) { return m.clarity < 0.5 && m.tailDb <= -12 && m.activeMs >= 300; }},
        {"powerup", "rises", [](P, M m) { return m.earlyHz > 0 && m.lateHz >= 1.4 * m.earlyHz; }},
        {"hit", "short, decays at once",
         [](P, M m) {
             // The peak is timed from where the sound becomes active, not from the start of the
             // file: with 100 active ms it may come at most 20 ms in.
             return m.activeMs <= 160 && m.loudestMs - m.activeStartMs <= 0.2 * m.activeMs && m.tailDb <= -10;
         }},
        {"jump", "short, rises",
         [](P, M m) { return m.activeMs <= 400 && m.earlyHz > 0 && m.lateHz >= 1.25 * m.earlyHz; }},
        {"blip", "very short", [](P, M m) { return m.activeMs <= 100; }},
        {"alarm", "loops, steady, alternates in pitch",
         [](P p, M m) {
             // From a lowest pitch of 500 Hz the highest must reach 600 Hz.
             return p.loopOn && m.headDb >= -6 && m.tailDb >= -6 && m.highHz >= 1.2 * m.lowHz && m.pitchTurns >= 1;
         }},
        {"engine", "loops, low, steady",
         [](P p, M m) { return p.loopOn && m.lateHz > 0 && m.lateHz <= 200 && m.tailDb >= -8; }},
        {"bell", "a struck tone that rings and fades",
         [](P, M m) {
             // For a length of 1000 ms, the peak lies within the first 150 ms.
             return m.clarity >= 0.6 && m.loudestMs <= 0.15 * m.lengthMs && m.activeMs >= 500 && m.tailDb <= -10;
         }},
        {"click", "a burst of at most 25 ms", [](P, M m) { return m.activeMs <= 25; }},
        {"whoosh", "noise that swells and passes",
         [](P, M m) {
             // The peak lies in the middle half: 250 to 750 ms of 1000.
             return m.clarity < 0.5 && m.loudestMs >= 0.25 * m.lengthMs && m.loudestMs <= 0.75 * m.lengthMs &&
                 m.headDb <= -6 && m.tailDb <= -6;
         }},
        {"footstep", "a short, dull, rough thump",
         [](P, M m) { return m.activeMs <= 140 && m.crossingsPerSecond <= 3000 && m.flutterDb >= 2; }},
        {"zap", "harsh and broken",
         [](P, M m) { return m.flutterDb >= 1.5 && m.clarity < 0.8 && m.activeMs <= 600; }},
    };
    // clang-format on
    return table;
}

inline const Trait* traitOf(std::string_view category)
{
    for (const Trait& t : traits()) {
        // Compares the text, not the pointers, and letter case counts.
        if (t.category == category)
            return &t;
    }
    // An unknown name gives null, so callers check before using holds.
    return nullptr;
}

} // namespace kalvitone::design
