#!/usr/bin/env bash
# The window on a small screen and a large one, under Xvfb with the accessibility bus: at a
# scale factor of 1.5 on a 1366 x 768 screen the window starts within the screen and every
# control of the main window's area lies on it (their places as the accessibility bus reports
# them); at 100 %, made 1200 x 900, the waveform strip takes the new width.
#   every_screen_end_to_end.sh PROGRAM
# Exits 77 (skipped) where Xvfb, xdotool, xwininfo or the accessibility bus is missing.
set -euo pipefail
program=$1
source "$(dirname "$0")/end_to_end_session.sh"
needs xvfb-run xdotool xprop xwininfo
export KALVITONE_XVFB_SCREEN=1366x768x24
inside_xvfb_with_accessibility "$0" "$@"
open_session
open_accessibility
export SDL_AUDIODRIVER=dummy

# The window's size on the screen, "WIDTH HEIGHT", in screen pixels.
window_size() {
    xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }'
}

QT_SCALE_FACTOR=1.5 "$program" &
pid=$!
end_at_exit "$pid"
window=$(window_titled "Kalvitone 1.0")
read -r width height <<<"$(window_size "$window")"
[ "$width" -le 1366 ] && [ "$height" -le 768 ] || fail "the window starts at $width x $height on a 1366 x 768 screen"
# The bus reports places in the toolkit's own pixels, 1.5 screen pixels each here: the
# screen is 910 x 512 of them.
if ! outside=$(probe outside 910 512); then
    fail "controls of the area off the 1366 x 768 screen at 150 %:
$outside"
fi
kill "$pid"
wait "$pid" || true

# At 100 %, made 1200 x 900 (no window manager keeps a window within the screen).
"$program" &
pid=$!
end_at_exit "$pid"
window=$(window_titled "Kalvitone 1.0")
read -r before _ <<<"$(probe extents filler Waveform | cut -d' ' -f3-)"
xdotool windowsize "$window" 1200 900
for ((i = 0; i < 500; i++)); do
    read -r width height <<<"$(window_size "$window")"
    [ "$width" = 1200 ] && [ "$height" = 900 ] && break
    sleep 0.01
done
[ "$width" = 1200 ] || fail "the window did not take the size 1200 x 900 ($width x $height)"
for ((i = 0; i < 500; i++)); do
    read -r after _ <<<"$(probe extents filler Waveform | cut -d' ' -f3-)"
    [ "$after" -gt $((before + 500)) ] && break
    sleep 0.01
done
[ "$after" -gt $((before + 500)) ] || fail "the strip stayed $after pixels wide in a 1200-pixel window (was $before)"
echo "the area fits a 1366 x 768 screen at 150 %; the strip takes the width of a 1200-pixel window"
