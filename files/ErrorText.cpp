#include "files/ErrorText.h"

#include <cstring>

namespace kalvitone {

namespace {

// strerror_r comes in two kinds: the GNU one returns the text (which may be a constant of its
// own rather than the buffer), the POSIX one fills the buffer and returns 0.
[[maybe_unused]] const char* textOf(const char* returned, const char*) { return returned; }
[[maybe_unused]] const char* textOf(int returned, const char* buffer)
{
    return returned == 0 ? buffer : nullptr;
}

} // namespace

std::string errorText(int error)
{
    char buffer[256] = {};
    const char* text = textOf(strerror_r(error, buffer, sizeof buffer), buffer);
    return text && *text ? std::string(text) : "Unknown error " + std::to_string(error);
}

} // namespace kalvitone
