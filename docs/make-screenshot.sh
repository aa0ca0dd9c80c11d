#!/usr/bin/env bash
# Makes docs/main-window.png, the README's picture of the main window: starts the program under
# Xvfb (no window manager, so the picture has no frame) and grabs its window.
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
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/xdg"
export XDG_RUNTIME_DIR="$work/xdg" SDL_AUDIODRIVER=dummy
"$program" &
pid=$!
until xwininfo -name "Kalvitone 1.0" 2>/dev/null | grep -q IsViewable; do
    kill -0 "$pid" 2>/dev/null || { echo "the program ended before its window was shown" >&2; exit 1; }
    sleep 0.01
done
sleep 0.5 # let the first paint finish
import -window "Kalvitone 1.0" docs/main-window.png
kill "$pid"
echo "Wrote docs/main-window.png"
