#pragma once
// What an error box says under its message: first, in plain words, what happened and what was
// left as it was; then, after "Details:", the technical reason (a byte offset, the system's
// words), for whoever needs it. The messages themselves ("Invalid file format!") are the
// program's own and stay exactly as they are.

#include <string>

namespace kalvitone::platform {

// The plain explanation of the error message `text`; empty for a message without one.
std::string plainExplanation(const std::string& text);

// The text under the message: the explanation, then "Details: " and `detail` (each part only
// when there is one).
std::string errorInformativeText(const std::string& text, const std::string& detail);

} // namespace kalvitone::platform
