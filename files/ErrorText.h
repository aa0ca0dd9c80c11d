#pragma once
// The system's text for an errno value ("No such file or directory"), for the messages of any
// thread: the batch's workers report their files' failures at the same time, and strerror may
// hand them one shared buffer.

#include <string>

namespace kalvitone {

// The text of `error`; "Unknown error N" for a value the system has no text for.
std::string errorText(int error);

} // namespace kalvitone
