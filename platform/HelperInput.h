#pragma once
// The image on a helper program's standard input (RenderHelpers.h), read whole.

#include <cstdint>
#include <string>
#include <vector>

namespace kalvitone::platform {

struct HelperInput {
    bool ok = false;
    std::vector<uint8_t> image;
    std::string problem; // when !ok, e.g. "the sound is larger than 64 MB"
};

// Reads standard input to its end. A read interrupted by a signal goes on, as the helpers'
// handlers restart it anyway (std::signal); the caller looks at what its handler noted after
// the reading.
HelperInput readHelperInput();

} // namespace kalvitone::platform
