// The per-thread last error, and the texts of the error codes.

#include "Boundary.h"

#include <cstring>

namespace kalvitone::capi {

namespace {

// Longer than every reason the library gives (they are short ASCII sentences); a longer one
// would be cut.
constexpr size_t MaxReason = 512;

// Plain thread-locals with nothing to destroy: usable in any thread at any time, also while
// the process exits.
thread_local char lastReason[MaxReason] = "";
thread_local kvt_error lastCode = KVT_OK;

} // namespace

void setLastError(kvt_error code, const char* reason) noexcept
{
    // A fixed buffer per thread: storing a reason allocates nothing, so it works when memory
    // has run out too.
    lastCode = code;
    std::strncpy(lastReason, reason, MaxReason - 1);
    lastReason[MaxReason - 1] = '\0';
}

kvt_error lastErrorCode() noexcept { return lastCode; }

const char* lastError() noexcept { return lastReason; }

void failNull(const char* what) { throw Failure {KVT_ERROR_NULL_ARGUMENT, std::string(what) + " is NULL"}; }

void failIndex(const char* what, size_t index, size_t count)
{
    throw Failure {KVT_ERROR_OUT_OF_RANGE, "there is no " + std::string(what) + " " + std::to_string(index) +
                                               "; there are " + std::to_string(count)};
}

} // namespace kalvitone::capi

using namespace kalvitone::capi;

extern "C" {

int kvt_last_error_code(void) { return lastErrorCode(); }

const char* kvt_last_error(void) { return lastError(); }

const char* kvt_error_text(int code)
{
    switch (code) {
    case KVT_OK: return "no error";
    case KVT_ERROR_NULL_ARGUMENT: return "an argument is NULL";
    case KVT_ERROR_OUT_OF_MEMORY: return "out of memory";
    case KVT_ERROR_NOT_A_DOCUMENT: return "not a sound document";
    case KVT_ERROR_NOT_A_TABLE: return "not a table file";
    case KVT_ERROR_UNKNOWN_NAME: return "unknown name";
    case KVT_ERROR_OUT_OF_RANGE: return "a number out of range";
    case KVT_ERROR_BUFFER_TOO_SMALL: return "the buffer is too small";
    case KVT_ERROR_INTERNAL: return "an internal failure of the library";
    }
    return "unknown error code";
}

} // extern "C"
