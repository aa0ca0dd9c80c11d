#pragma once
// Renders on several threads at once, each with its own RenderContext, compared with the same
// renders made one after the other: shared by the engine tests and the ThreadSanitizer program.

#include "model/SoundParameters.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kalvitone::testing {

// `count` different sets: random settings as the controls make them (noise on in two sets of
// three, the other stages at random, 100..300 ms), the same for the same seed.
std::vector<SoundParameters> randomRenderSets(size_t count, uint32_t seed);

// Renders every set `rounds` times spread over `threads` threads that start together (each
// thread keeps one context and reuses it; a set goes to another thread in each round), then
// once each on this thread alone with a fresh context. With `ranges` above 1, each of the
// threads' renders is itself split into that many ranges on the engine's workers, which all
// the renders share, whatever the sound's length. The first difference, described, or nothing
// when every image of the threads equals the one made alone.
std::optional<std::string> concurrentRenderMismatch(const std::vector<SoundParameters>& sets, int threads,
                                                    int rounds, int ranges = 1);

} // namespace kalvitone::testing
