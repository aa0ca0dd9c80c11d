#pragma once
// QuietPlay: runs a play and tells whether it failed. playQuietly keeps the error boxes the play
// would show (no sound server, a device that will not open) instead of showing them, for a
// caller that tells the failure in its own way: Play on Change tells a missing sound server once
// and then in the status line, not at every change. playWatched shows them as usual and only
// reports the first, so that a play that failed is never taken for one that sounded. Every other
// box is shown as usual by both.
//
// Used on the user-interface thread only.

#include "platform/Prompter.h"

#include <functional>
#include <optional>

namespace kalvitone {

struct QuietPlayFailure {
    std::string message; // the program's text, "Could not play the sound!"
    std::string detail;  // why
};

// Runs `play` with the error boxes held back; the first one it would have shown, if any.
std::optional<QuietPlayFailure> playQuietly(const std::function<void()>& play);

// Runs `play` with the error boxes shown; the first one it showed, if any.
std::optional<QuietPlayFailure> playWatched(const std::function<void()>& play);

} // namespace kalvitone
