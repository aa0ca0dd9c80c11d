#pragma once
// Random parameter sets for the tests and benchmarks that render many of them. One maker walks
// the model's field table (model/ParameterFields.h) in the set's order and gives each setting a
// value from the control behind it in the control table (model/ControlTable.h): its scroll bar,
// check box or radio group. How far a value may stray from what that control produces is the
// policy's range, chosen for the purpose. The three curves get random points as well; reserved,
// which no control sets, stays 0. The same seed and policy give the same sets.
//
// The frequency bar maps by the set's frequencyScale, which the walk reaches first.

#include "model/SoundParameters.h"

#include <cstdint>
#include <random>
#include <vector>

namespace kalvitone::testing {

enum class RandomRange {
    // What the window's controls produce: each bar at a random position of its range, each
    // switch 0 or 1, each radio group at one of its buttons, curve points within what the editor
    // draws. The window's refresh leaves such a set as it is.
    Controls,
    // What the engine must handle at the ends of those ranges: each bar's field anywhere in the
    // span of field values its range maps to (values between two positions included), one draw
    // in eight at an end of it; switches and groups as for Controls; one sound in four shorter
    // than the duration bar allows (0..40 ms).
    Edges,
    // Edges, and beyond: one setting in five (besides the switches and the duration) and one
    // curve point in four anywhere at all: just beyond its span, near or at the int32 limits,
    // within +-70000 or anywhere in int32. Values only a damaged document can carry.
    Wild,
};

struct RandomSetPolicy {
    RandomRange range = RandomRange::Controls;
    // Durations within shortestMs..longestMs (Controls: in the duration bar's steps of 5 ms and
    // within its range).
    int32_t shortestMs = 100;
    int32_t longestMs = 10000;
};

// The next set from `random`.
SoundParameters randomSet(std::mt19937& random, const RandomSetPolicy& policy);

// `count` sets from a generator seeded with `seed`.
std::vector<SoundParameters> randomSets(size_t count, uint32_t seed, const RandomSetPolicy& policy);

} // namespace kalvitone::testing
