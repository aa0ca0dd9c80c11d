#pragma once
// The C boundary's one rule: nothing but a result leaves a kvt_ function. `guarded` runs the
// body of a public function, turns every exception into a failure with a code and a text (out of
// memory included) and keeps both per thread for kvt_last_error_code and kvt_last_error.

#include "kalvitone/kalvitone.h"

#include <exception>
#include <new>
#include <string>

namespace kalvitone::capi {

// A failure the body reports: the kvt_error value and the text the caller gets.
struct Failure {
    kvt_error code;
    std::string reason;
};

// Stores `code` and `reason` as this thread's last error, the text cut to its first 511 bytes.
// Never throws and allocates nothing: the text goes into a fixed buffer per thread.
void setLastError(kvt_error code, const char* reason) noexcept;

// This thread's last error (KVT_OK and "" before any).
kvt_error lastErrorCode() noexcept;
const char* lastError() noexcept;

// Runs body(); what it returns, or `failed` after storing the failure when it throws a Failure
// (its code and text), std::bad_alloc (KVT_ERROR_OUT_OF_MEMORY) or anything else
// (KVT_ERROR_INTERNAL).
template <typename Result, typename Body>
Result guarded(Result failed, Body&& body) noexcept
{
    try {
        return body();
    } catch (const Failure& failure) {
        setLastError(failure.code, failure.reason.c_str());
    } catch (const std::bad_alloc&) {
        setLastError(KVT_ERROR_OUT_OF_MEMORY, "out of memory");
    } catch (const std::exception& error) {
        setLastError(KVT_ERROR_INTERNAL, error.what());
    } catch (...) {
        setLastError(KVT_ERROR_INTERNAL, "an unexpected failure inside the library");
    }
    return failed;
}

// The failure because `what` is NULL, e.g. "sound is NULL" (KVT_ERROR_NULL_ARGUMENT).
[[noreturn]] void failNull(const char* what);

// The failure because index `index` is beyond the `count` items of `what`: "there is no
// field 54; there are 54" (KVT_ERROR_OUT_OF_RANGE).
[[noreturn]] void failIndex(const char* what, size_t index, size_t count);

} // namespace kalvitone::capi
