#include "Boundary.h"

#include <cstring>

namespace kalvitone::capi {

namespace {

// Longer than every reason the library gives (they are short ASCII sentences); a longer one
// would be cut.
constexpr size_t MaxReason = 512;

thread_local char lastReason[MaxReason] = "";

} // namespace

void setLastError(const char* reason) noexcept
{
    // A fixed buffer per thread: storing a reason allocates nothing, so it works when memory
    // has run out too.
    std::strncpy(lastReason, reason, MaxReason - 1);
    lastReason[MaxReason - 1] = '\0';
}

const char* lastError() noexcept { return lastReason; }

void failNull(const char* what) { throw Failure {std::string(what) + " is NULL"}; }

} // namespace kalvitone::capi
