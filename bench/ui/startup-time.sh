#!/usr/bin/env bash
# Measures how long the desktop program takes from its start to its main window being on the
# screen: starts it under Xvfb several times and polls the X server every few milliseconds for
# a viewable window titled "Kalvitone 1.0".
#   bench/ui/startup-time.sh [PROGRAM] [RUNS]      (default build/app/kalvitone, 10 runs)
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/../.."
program=$(realpath "${1:-build/app/kalvitone}")
runs=${2:-10}

if [ -z "${KALVITONE_INSIDE_XVFB:-}" ]; then
    export KALVITONE_INSIDE_XVFB=1
    # -noreset: the server must not restart whenever its last client goes, or the next one that
    # connects at that moment fails. A random first display number keeps clear of other servers.
    exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1024x768x24 -noreset" "$self" "$program" "$runs"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/xdg"
export XDG_RUNTIME_DIR="$work/xdg" SDL_AUDIODRIVER=dummy

for ((run = 1; run <= runs; run++)); do
    start=$(date +%s%N)
    "$program" &
    pid=$!
    until xwininfo -name "Kalvitone 1.0" 2>/dev/null | grep -q "IsViewable"; do
        kill -0 "$pid" 2>/dev/null || { echo "the program ended before its window was shown" >&2; exit 1; }
        sleep 0.002
    done
    shown=$(date +%s%N)
    echo "run $run: $(( (shown - start) / 1000000 )) ms"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done
