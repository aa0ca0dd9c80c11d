#!/usr/bin/env bash
# End to end under Xvfb: the program started while no sound server runs (SDL then settles on
# a driver whose device cannot open). Every Play and Replay tries the device again and shows
# its own "Could not open the sound device!" box, a modal one; once a sound server
# (PulseAudio on a null sink) has started, the next Play plays through it without a restart.
# SIGTERM then ends the program.
#   sound_server_end_to_end.sh PROGRAM
# Exits 77 (skipped) where Xvfb, xdotool, xprop or PulseAudio is missing.
set -euo pipefail
program=$1
source "$(dirname "$0")/end_to_end_session.sh"
needs xvfb-run Xvfb xdotool xwininfo xprop pulseaudio pactl
inside_xvfb "$0" "$@"
open_session
mkdir -m 700 "$work/home" "$work/pulse"
# No SDL_AUDIODRIVER: SDL chooses, as on a user's desktop. The server's socket does not exist yet.
unset SDL_AUDIODRIVER
export HOME="$work/home" PULSE_SERVER="unix:$work/pulse/native"
# No session bus: the sound server would start one of its own, which outlives the test.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"

# Waits up to 5 s for exactly one error box, checks that it is modal, and closes it.
expect_one_error_box() {
    local boxes=""
    for ((i = 0; i < 500; i++)); do
        boxes=$(windows_titled "Kalvitone Error")
        [ -n "$boxes" ] && break
        sleep 0.01
    done
    [ -n "$boxes" ] || fail "$1: no error box"
    [ "$(echo "$boxes" | wc -l)" -eq 1 ] || fail "$1: more than one error box"
    xprop -id "$boxes" -notype _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "$1: the error box is not modal"
    xdotool key Return
    for ((i = 0; i < 300; i++)); do
        [ -z "$(windows_titled "Kalvitone Error")" ] && return
        sleep 0.01
    done
    fail "$1: the error box did not close"
}

"$program" 2>"$work/stderr" &
pid=$!
end_at_exit "$pid"
main=$(window_titled "Kalvitone 1.0")

# Play >> (321, 72, 58, 24) at 6 x 13 base units: middle (525, 136); Replay (321, 98, 30, 12):
# middle (504, 169).
for press in "Play 525 136" "Play 525 136" "Replay 504 169"; do
    set -- $press
    xdotool mousemove --window "$main" "$2" "$3" click 1
    expect_one_error_box "$1 without a sound server"
done

pulseaudio -n --daemonize=no --exit-idle-time=-1 --system=false --use-pid-file=false \
    -L 'module-null-sink sink_name=null rate=44100 channels=2 format=s16le' \
    -L "module-native-protocol-unix socket=$work/pulse/native auth-anonymous=1" 2>/dev/null &
end_at_exit $!
until pactl info >/dev/null 2>&1; do sleep 0.1; done

xdotool mousemove --window "$main" 525 136 click 1
streams=0
for ((i = 0; i < 300; i++)); do
    streams=$(pactl list short sink-inputs | wc -l)
    [ "$streams" -gt 0 ] && break
    [ -n "$(windows_titled "Kalvitone Error")" ] && fail "Play after the server started shows an error box"
    sleep 0.01
done
[ "$streams" -gt 0 ] || fail "Play after the server started gives no stream on the server"
[ -z "$(windows_titled "Kalvitone Error")" ] || fail "Play after the server started shows an error box"

# SIGTERM (as at the end of a desktop session) still ends the program once sound has started.
kill "$pid"
for ((i = 0; i < 200; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.01
done
kill -0 "$pid" 2>/dev/null && fail "SIGTERM did not end the program"
echo "three failed commands, three boxes; Play after the server started plays through it; SIGTERM ends it"
