#!/usr/bin/env bash
# End to end under Xvfb: what the window system sees of the program's windows, and a real drag.
#  - The main window is an ordinary top-level window: type NORMAL, not modal, transient for
#    nothing, titled exactly "Kalvitone 1.0".
#  - Its dialogs (help window, curve editor) are titled exactly with their captions and are
#    modal and transient for the main window.
#  - The Echo Delay scroll bar's thumb, dragged with the mouse to the right end of the bar,
#    sets the longest delay: Copy then gives the sound the renderer makes with those settings.
#  - Escape with the changed sound asks Save / Discard / Cancel; Discard ends the program.
#   window_system_end_to_end.sh PROGRAM RENDERER [SCREENSHOT.png]
# Exits 77 (skipped) where Xvfb, xdotool, xprop, xclip or the accessibility bus is missing.
set -euo pipefail
program=$1
renderer=$2
screenshot=${3:-}
source "$(dirname "$0")/end_to_end_session.sh"
needs xvfb-run Xvfb xdotool xclip xwininfo xprop
inside_xvfb_with_accessibility "$0" "$@"
open_session
open_accessibility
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

# The main window's controls are found on the screen by their names. Pixel places in the help
# window: a control's dialog units at 6 x 13 base units (x * 6 / 4, y * 13 / 8); its Exit
# (244, 169, 95, 14) has its middle at (437, 286).
click_control "push button" Help
help=$(window_titled "Kalvitone 1.0 Help")
check_modal_to "$help" "$main" "the help window"
xdotool mousemove --window "$help" 437 286 click 1

# The base waveform's Change >>; Escape cancels the editor.
click_control "push button" "Change base waveform"
editor=$(window_titled "Edit Base Waveform")
check_modal_to "$editor" "$main" "the curve editor"
xdotool key Escape
for ((i = 0; i < 300; i++)); do
    xwininfo -id "$editor" 2>/dev/null | grep -q IsViewable || break
    sleep 0.01
done

# The echo's check box, then the Echo Delay bar (235, 215, 34, 8 in dialog units: 51 by 13
# pixels): square arrows of 13 pixels leave a 25-pixel trough whose 13-pixel thumb shows 140 of
# 1..250 at 20..33 pixels from the bar's left end. Press on the thumb, drag it in small steps
# past the bar's right end and let go there.
click_control "check box" "Echo on"
read -r bar_x bar_y _ bar_h < <(probe extents "scroll bar" "Echo delay")
y=$((bar_y + bar_h / 2))
xdotool mousemove $((bar_x + 26)) "$y" mousedown 1
for dx in 29 33 37 42 47 57 77; do
    xdotool mousemove $((bar_x + dx)) "$y"
    sleep 0.02
done
xdotool mouseup 1
sleep 0.1
[ -n "$screenshot" ] && import -window "$main" "$screenshot"

click_control "push button" Copy
expect_clipboard "$work/expected.wav" "the echo at the longest delay"

# The sound was changed: Escape asks first, and the program stays until the change is discarded.
xdotool key Escape
window_titled "Unsaved Changes" >/dev/null
sleep 0.3
kill -0 "$pid" 2>/dev/null || fail "the program ended at Escape with a changed sound"
click_control "push button" Discard
wait_for_end "$pid"
echo "main window normal, dialogs modal to it, titles exact; the Echo Delay drag reached 250 ms; Escape asked about the change"
