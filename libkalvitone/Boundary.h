#pragma once
// The C boundary's one rule: nothing but a result leaves a kvt_ function. `guarded` runs the
// body of a public function, turns every exception into a failure with text (out of memory
// included) and keeps that text per thread for kvt_last_error.

#include <exception>
#include <new>
#include <string>

namespace kalvitone::capi {

// A failure the body reports: the text kvt_last_error gives.
struct Failure {
    std::string reason;
};

// Stores `reason` as this thread's last error, cut to its first 511 bytes. Never throws and
// allocates nothing: the text goes into a fixed buffer per thread.
void setLastError(const char* reason) noexcept;

// This thread's last error ("" before any).
const char* lastError() noexcept;

// Runs body(); what it returns, or `failed` after storing the reason when it throws a Failure
// (its text), std::bad_alloc ("out of memory") or anything else.
template <typename Result, typename Body>
Result guarded(Result failed, Body&& body) noexcept
{
    try {
        return body();
    } catch (const Failure& failure) {
        setLastError(failure.reason.c_str());
    } catch (const std::bad_alloc&) {
        setLastError("out of memory");
    } catch (const std::exception& error) {
        setLastError(error.what());
    } catch (...) {
        setLastError("an unexpected failure inside the library");
    }
    return failed;
}

// The text of a failure because `what` is NULL, e.g. "sound is NULL".
[[noreturn]] void failNull(const char* what);

} // namespace kalvitone::capi
