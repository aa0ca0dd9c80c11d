#!/usr/bin/env bash
# End to end under Xvfb: the program started while no sound server runs (SDL then settles on
# a driver whose device cannot open). Every Play and Replay tries the device again and shows
# its own "Could not open the sound device!" box, a modal one; once a sound server
# (PulseAudio on a null sink) has started, the next Play plays through it without a restart.
# SIGTERM then ends the program.
#   sound_server_end_to_end.sh PROGRAM
# Exits 77 (skipped) where Xvfb, xdotool, xprop, PulseAudio or the accessibility bus is missing.
set -euo pipefail
program=$1
source "$(dirname "$0")/end_to_end_session.sh"
needs xvfb-run Xvfb xdotool xprop pulseaudio pactl
# The session bus of its own carries the accessibility bus (which finds the buttons) and is
# the one the sound server joins, so that it starts none of its own that would outlive the test.
inside_xvfb_with_accessibility "$0" "$@"
open_session
open_accessibility
mkdir -m 700 "$work/pulse"
# No SDL_AUDIODRIVER: SDL chooses, as on a user's desktop. The server's socket does not exist yet.
unset SDL_AUDIODRIVER
export PULSE_SERVER="unix:$work/pulse/native"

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

read -r play_x play_y < <(control_at "push button" Play)
read -r replay_x replay_y < <(control_at "push button" Replay)
for press in "Play $play_x $play_y" "Play $play_x $play_y" "Replay $replay_x $replay_y"; do
    set -- $press
    xdotool mousemove "$2" "$3" click 1
    expect_one_error_box "$1 without a sound server"
done

pulseaudio -n --daemonize=no --exit-idle-time=-1 --system=false --use-pid-file=false \
    -L 'module-null-sink sink_name=null rate=44100 channels=2 format=s16le' \
    -L "module-native-protocol-unix socket=$work/pulse/native auth-anonymous=1" 2>/dev/null &
end_at_exit $!
until pactl info >/dev/null 2>&1; do sleep 0.1; done

xdotool mousemove "$play_x" "$play_y" click 1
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
