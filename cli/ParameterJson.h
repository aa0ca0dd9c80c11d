#pragma once
// The parameter set as JSON, for --print: the three tables as objects
// {"periodic": 1, "unipolar": 0, "values": [64 integers]}, then every setting under its field
// name in stored order, per-harmonic settings as arrays of eight. Integers only, so the text is
// exact and the same on every machine.

#include "model/SoundParameters.h"

#include <string>

namespace kalvitone::cli {

// The whole set as one JSON object, pretty-printed, ending in a newline.
std::string parametersToJson(const SoundParameters& params);

} // namespace kalvitone::cli
