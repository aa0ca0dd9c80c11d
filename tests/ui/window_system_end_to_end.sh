#!/usr/bin/env bash
# End to end under Xvfb: what the window system sees of the program's windows, and a real drag.
#  - The main window is an ordinary top-level window: type NORMAL, not modal, transient for
#    nothing, titled exactly "Kalvitone 1.0".
#  - Its dialogs (help window, curve editor) are titled exactly with their captions and are
#    modal and transient for the main window.
#  - The Echo Delay scroll bar's thumb, dragged with the mouse to the right end of the bar,
#    sets the longest delay: Copy then gives the sound the renderer makes with those settings.
#   window_system_end_to_end.sh PROGRAM RENDERER [SCREENSHOT.png]
# Exits 77 (skipped) where Xvfb, xdotool, xprop or xclip is missing.
set -euo pipefail
program=$1
renderer=$2
screenshot=${3:-}
source "$(dirname "$0")/end_to_end_session.sh"
needs xvfb-run Xvfb xdotool xclip xwininfo xprop
inside_xvfb "$0" "$@"
open_session
export SDL_AUDIODRIVER=dummy

# Fails unless window $1 is a modal dialog transient for window $2.
check_modal_to() {
    local name=$3
    xprop -id "$1" -notype _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "$name is not modal"
    [ "$(xprop -id "$1" -notype WM_TRANSIENT_FOR)" = "$(printf 'WM_TRANSIENT_FOR: window id # 0x%x' "$2")" ] ||
        fail "$name is not transient for the main window: $(xprop -id "$1" WM_TRANSIENT_FOR)"
}

"$renderer" --set echoOn=1 --set echoDelayMs=250 -o "$work/expected.wav" >/dev/null

"$program" &
pid=$!
end_at_exit "$pid"
main=$(window_titled "Kalvitone 1.0")

[ "$(xprop -id "$main" -notype _NET_WM_WINDOW_TYPE)" = "_NET_WM_WINDOW_TYPE = _NET_WM_WINDOW_TYPE_NORMAL" ] ||
    fail "the main window is not a normal window: $(xprop -id "$main" _NET_WM_WINDOW_TYPE)"
if xprop -id "$main" -notype _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL; then
    fail "the main window is modal"
fi
xprop -id "$main" WM_TRANSIENT_FOR | grep -q "not found" ||
    fail "the main window is transient for another: $(xprop -id "$main" WM_TRANSIENT_FOR)"

# Pixel places: a control's dialog units at 6 x 13 base units (x * 6 / 4, y * 13 / 8).
# Help (321, 142, 58, 14): middle (525, 242). The help window's Exit (244, 169, 95, 14): (437, 286).
xdotool mousemove --window "$main" 525 242 click 1
help=$(window_titled "Kalvitone 1.0 Help")
check_modal_to "$help" "$main" "the help window"
xdotool mousemove --window "$help" 437 286 click 1

# The base waveform's Change >> (53, 40, 40, 15): middle (110, 77). Escape cancels the editor.
xdotool mousemove --window "$main" 110 77 click 1
editor=$(window_titled "Edit Base Waveform")
check_modal_to "$editor" "$main" "the curve editor"
xdotool key Escape
for ((i = 0; i < 300; i++)); do
    xwininfo -id "$editor" 2>/dev/null | grep -q IsViewable || break
    sleep 0.01
done

# The echo's check box (203, 228, 12, 10): its box at (311, 379). The Echo Delay bar
# (235, 215, 34, 8) is pixels (353, 349) to (404, 362): square arrows of 13 pixels leave a
# 25-pixel trough whose 13-pixel thumb shows 140 of 1..250 at 373..386. Press on the thumb,
# drag it in small steps past the bar's right end and let go there.
xdotool mousemove --window "$main" 311 379 click 1
xdotool mousemove --window "$main" 379 355 mousedown 1
for x in 382 386 390 395 400 410 430; do
    xdotool mousemove --window "$main" "$x" 355
    sleep 0.02
done
xdotool mouseup 1
sleep 0.1
[ -n "$screenshot" ] && import -window "$main" "$screenshot"

# Copy (321, 126, 58, 14): middle (525, 216).
xdotool mousemove --window "$main" 525 216 click 1
for ((i = 0; i < 200; i++)); do
    if xclip -selection clipboard -t audio/wav -o >"$work/copied.wav" 2>/dev/null && [ -s "$work/copied.wav" ]; then
        break
    fi
    sleep 0.02
done
[ -s "$work/copied.wav" ] || fail "nothing came from the clipboard"
cmp -s "$work/expected.wav" "$work/copied.wav" ||
    fail "the copied sound is not the echo at the longest delay ($(stat -c %s "$work/copied.wav") bytes)"

xdotool key Escape
for ((i = 0; i < 300; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.01
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end when its window closed"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "main window normal, dialogs modal to it, titles exact; the Echo Delay drag reached 250 ms"
