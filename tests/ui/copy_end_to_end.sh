#!/usr/bin/env bash
# End to end: starts the real program under Xvfb, clicks its Copy button with the mouse, and
# reads the clipboard with xclip while the program still runs (without a clipboard manager the
# data goes when the program ends). The wave audio must be the default sound, byte for byte as
# the command-line renderer writes it; Escape then closes the window and the program ends.
#   copy_end_to_end.sh PROGRAM RENDERER
# Exits 77 (skipped), naming the tool, where xvfb-run, Xvfb, xdotool, xclip or xwininfo is
# missing.
set -euo pipefail
program=$1
renderer=$2
source "$(dirname "$0")/end_to_end_session.sh"
needs xvfb-run Xvfb xdotool xclip xwininfo
inside_xvfb "$0" "$@"
open_session
export SDL_AUDIODRIVER=dummy

"$renderer" -o "$work/expected.wav" >/dev/null

"$program" &
pid=$!
end_at_exit "$pid"
for ((i = 0; i < 500; i++)); do
    xwininfo -name "Kalvitone 1.0" 2>/dev/null | grep -q IsViewable && break
    sleep 0.01
done
window=$(xdotool search --name '^Kalvitone 1.0$' | head -n 1)
[ -n "$window" ] || { echo "the main window did not appear"; exit 1; }

# The Copy button: dialog units (321, 126, 58, 14) at 6 x 13 base units are pixels
# (482, 205) to (569, 228); click its middle.
xdotool mousemove --window "$window" 525 216 click 1

for ((i = 0; i < 200; i++)); do
    if xclip -selection clipboard -t audio/wav -o >"$work/copied.wav" 2>/dev/null && [ -s "$work/copied.wav" ]; then
        break
    fi
    sleep 0.02
done
[ -s "$work/copied.wav" ] || { echo "nothing came from the clipboard"; exit 1; }
if ! cmp "$work/expected.wav" "$work/copied.wav"; then
    echo "the clipboard does not hold the default sound ($(stat -c %s "$work/copied.wav") bytes)"
    exit 1
fi

# The keyboard goes to the focused window, the main window (there is no window manager).
xdotool key Escape
for ((i = 0; i < 300; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.01
done
if kill -0 "$pid" 2>/dev/null; then
    echo "the program did not end when its window closed"
    exit 1
fi
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "the program ended with status $status"; exit 1; }
echo "Copy put the default sound on the clipboard ($(stat -c %s "$work/copied.wav") bytes)"
