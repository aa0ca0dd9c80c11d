#!/usr/bin/env bash
# End to end: starts the real program under Xvfb, clicks its Copy button with the mouse (found
# on the screen through the accessibility bus), and reads the clipboard with xclip while the
# program still runs (without a clipboard manager the data goes when the program ends). The
# wave audio must be the default sound, byte for byte as the command-line renderer writes it;
# Escape then closes the window and the program ends.
#   copy_end_to_end.sh PROGRAM RENDERER
# Exits 77 (skipped) where Xvfb, xdotool, xprop, xclip or the accessibility bus is missing.
set -euo pipefail
program=$1
renderer=$2

source "$(dirname "$0")/end_to_end_session.sh"
needs xvfb-run Xvfb xdotool xprop xclip
inside_xvfb_with_accessibility "$0" "$@"
open_session
open_accessibility
export SDL_AUDIODRIVER=dummy

"$renderer" -o "$work/expected.wav" >/dev/null

"$program" &
pid=$!
end_at_exit "$pid"
window_titled "Kalvitone 1.0" >/dev/null
click_control "push button" Copy

expect_clipboard "$work/expected.wav" "the default sound"

# The keyboard goes to the focused window, the main window (there is no window manager).
xdotool key Escape
wait_for_end "$pid"
echo "Copy put the default sound on the clipboard ($(stat -c %s "$work/copied.wav") bytes)"
