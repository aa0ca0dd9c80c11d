#pragma once
// QuietPlay: runs a play whose failure the caller tells in its own way. While it runs, the
// error boxes the play would show (no sound server, a device that will not open) are kept
// instead of shown; every other box is shown as usual. Play on Change uses it so that a
// missing sound server is told once and then in the status line, not at every change.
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

} // namespace kalvitone
