#!/usr/bin/env bash
# End to end with real input: starts the program under Xvfb and finds its controls through
# the accessibility bus. Changes two settings with the mouse, undoes and redoes with the
# keyboard, copies, and compares the clipboard with the command-line renderer's image of the
# same settings; generates a sound, undoes and redoes it, saves it through the file dialog and
# compares its copy with the renderer's image of the saved document; then drops a sound document on the window from another program (the display's
# own drag and drop), checks that it loaded, plays it and checks that the waveform strip
# shows it; Escape ends the program. Then a document named on the command line opens.
#   window_end_to_end.sh PROGRAM RENDERER DRAG_SOURCE
# Exits 77 (skipped) where Xvfb, xdotool, xprop, xclip, ImageMagick or the accessibility bus is
# missing.
set -euo pipefail
program=$1
renderer=$2
drag_source=$3

source "$(dirname "$0")/end_to_end_session.sh"
needs xvfb-run xdotool xprop xclip xwininfo import convert
inside_xvfb_with_accessibility "$0" "$@"
open_session
open_accessibility
export SDL_AUDIODRIVER=dummy

"$program" &
pid=$!
end_at_exit "$pid"
window_titled "Kalvitone 1.0" >/dev/null

# Echo on, Stereo on; undo both, redo both, undo Stereo again: echo alone is left.
click_control "check box" "Echo on"
click_control "check box" "Stereo"
xdotool key ctrl+z ctrl+z
xdotool key ctrl+shift+z ctrl+y
xdotool key ctrl+z
click_control "push button" Copy
"$renderer" --set echoOn=1 -o "$work/echo.wav" >/dev/null
expect_clipboard "$work/echo.wav" "the default sound with echo"

# A generated sound, undone and redone, saved through the real file dialog (the path typed into
# it): Copy gives exactly what the renderer makes of the saved document.
click_control "push button" Pickup
xdotool key ctrl+z ctrl+y
xdotool key ctrl+s
window_titled "Save Kalvitone 1.0 File" >/dev/null
sleep 0.3
xdotool key ctrl+a  # the dialog offers a name of its own
xdotool type --delay 5 "$work/generated.kvt"
xdotool key Return
for ((i = 0; i < 300; i++)); do
    [ -s "$work/generated.kvt" ] && break
    sleep 0.01
done
[ -s "$work/generated.kvt" ] || fail "the generated sound was not saved"
click_control "push button" Copy
"$renderer" "$work/generated.kvt" -o "$work/generated.wav" >/dev/null
expect_clipboard "$work/generated.wav" "the generated sound"
cmp -s "$work/generated.wav" "$work/echo.wav" && fail "the generated sound is the sound before it"

# A document dropped on the window from another program loads as Load does.
"$renderer" --set durationMs=1500 --set harmonicOn[2]=1 --save "$work/dropped.kvt" >/dev/null
"$renderer" "$work/dropped.kvt" -o "$work/dropped.wav" >/dev/null
"$drag_source" "$work/dropped.kvt" >"$work/drag.log" 2>&1 &
end_at_exit $!
for ((i = 0; i < 300; i++)); do
    xwininfo -name "Drag source" 2>/dev/null | grep -q IsViewable && break
    sleep 0.01
done
read -r sx sy < <(xwininfo -name "Drag source" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x + 100, y + 60}')
read -r tx ty < <(control_at "push button" Clear)
xdotool mousemove "$sx" "$sy" mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove $((sx + (tx - sx) * step / 10)) $((sy + (ty - sy) * step / 10))
    sleep 0.05
done
sleep 0.2
xdotool mouseup 1
for ((i = 0; i < 100; i++)); do
    grep -q . "$work/drag.log" && break
    sleep 0.02
done
grep -qx dropped "$work/drag.log" || fail "the window did not take the dropped document: $(cat "$work/drag.log")"
control_at label "1.500 Sec" >/dev/null
click_control "push button" Copy
expect_clipboard "$work/dropped.wav" "the dropped document's sound"

# Play: the strip draws the sound and says what it is.
click_control "push button" Play
summary=$(probe describe filler Waveform)
case "$summary" in
    "1.500 s · 22,050 Hz 8-bit mono · "*" bytes · "*" · peak "*" LUFS · "*" clipped") ;;
    *) fail "the waveform strip does not describe the played sound: $summary" ;;
esac
read -r x y w h < <(probe extents filler Waveform)
import -window root -crop "${w}x${h}+${x}+${y}" "$work/strip.png"
green=$(convert "$work/strip.png" -fill black +opaque "rgb(0,255,0)" -fill white -opaque "rgb(0,255,0)" -format "%[fx:mean*w*h]" info:)
[ "${green%.*}" -gt 1000 ] || fail "the waveform strip shows no outline after Play ($green green pixels)"

click_control "push button" Stop
xdotool key Escape
wait_for_end "$pid"

# A document named on the command line opens once the window is up.
"$program" "$work/dropped.kvt" &
pid=$!
end_at_exit "$pid"
window_titled "Kalvitone 1.0" >/dev/null
control_at label "1.500 Sec" >/dev/null
click_control "push button" Exit
wait_for_end "$pid"
echo "undo, redo, copy, a dropped document, the strip after Play and a document on the command line all as expected"
