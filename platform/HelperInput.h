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

// Reads standard input to its end. `stop`, when given, is polled after an interrupted read and
// ends the reading early (ok, with what was read).
HelperInput readHelperInput(volatile const int* stop = nullptr);

} // namespace kalvitone::platform
