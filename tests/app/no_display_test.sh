#!/usr/bin/env bash
# The desktop program started where there is no display: one line on standard error that says
# so and names the renderer that works without one, and exit status 1 (Qt alone would abort
# with lines about its plug-ins). --version still needs no display.
#   no_display_test.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/xdg"
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/xdg" HOME="$work" "$@"; }

status=0
run "$program" "$work/x.kvt" >"$work/out" 2>"$work/err" || status=$?
expected="kalvitone: no display; kalvitone-render renders sounds without one"
if [ "$status" -ne 1 ] || [ "$(cat "$work/err")" != "$expected" ] || [ -s "$work/out" ]; then
    echo "without a display: status $status, standard error:"
    cat "$work/err"
    exit 1
fi
run "$program" --version >/dev/null || { echo "--version needs a display"; exit 1; }
echo "no display: one line and status 1"
