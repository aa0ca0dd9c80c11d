#!/usr/bin/env bash
# Makes the README's pictures: docs/main-window.png, the program's window with a sound of the
# starter library opened from the command line and played (the waveform strip showing it), and
# docs/menu-sound.png, the same window with its Sound menu open. Starts the program under Xvfb
# (no window manager, so the pictures have no frame) with settings of its own, so that nothing
# remembered from an earlier run shows.
#   docs/make-screenshot.sh [PROGRAM]      (default build/app/kalvitone)
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
program=$(realpath "${1:-build/app/kalvitone}")

if [ -z "${KALVITONE_INSIDE_XVFB:-}" ]; then
    export KALVITONE_INSIDE_XVFB=1
    # -noreset: the server must not restart whenever its last client goes, or the next one that
    # connects at that moment fails. A random first display number keeps clear of other servers.
    exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1024x768x24 -noreset" "$self" "$program"
fi

work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -m 700 "$work/xdg" "$work/user"
export XDG_RUNTIME_DIR="$work/xdg" HOME="$work/user" XDG_CONFIG_HOME="$work/user/.config" SDL_AUDIODRIVER=dummy
sound=$(dirname "$program")/../share/kalvitone/sounds/bell-chime.kvt
[ -f "$sound" ] || sound=""
"$program" ${sound:+"$sound"} &
pid=$!
until xwininfo -name "Kalvitone 1.0" 2>/dev/null | grep -q IsViewable; do
    kill -0 "$pid" 2>/dev/null || { echo "the program ended before its window was shown" >&2; exit 1; }
    sleep 0.01
done
read -r x y w h < <(xwininfo -name "Kalvitone 1.0" |
    awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width/ {w=$2} /Height/ {h=$2} END {print x, y, w, h}')
# Without a window manager the window takes the keyboard once it is clicked: a click on the
# waveform strip, which does nothing else. Then F5 plays.
xdotool mousemove $((x + 20)) $((y + h - 40)) click 1
sleep 0.3
xdotool key F5
sleep 0.4 # let the strip and the first paint finish
import -window "Kalvitone 1.0" docs/main-window.png
xdotool key alt+s
sleep 0.5
# The menu opens inside the window, so the window's rectangle holds it.
import -window root -crop "${w}x${h}+$x+$y" docs/menu-sound.png
xdotool key Escape
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "Wrote docs/main-window.png and docs/menu-sound.png"
