#!/usr/bin/env bash
# Measures what the desktop program costs while it does nothing after playing sounds: starts a
# private sound server (PulseAudio on a null sink) and the program under Xvfb, presses Play once
# in each of the twelve formats (8/16 bits, mono/stereo, 11/22/44 kHz) with the mouse, waits
# until the last sound has ended and then reads the processor time (user + system) the program
# and the sound server take over the next SECONDS seconds, and the server's playback streams.
#   bench/platform/idle-cpu.sh [PROGRAM] [SECONDS]     (default build/app/kalvitone, 10 s)
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/../.."
program=$(realpath "${1:-build/app/kalvitone}")
seconds=${2:-10}

if [ -z "${KALVITONE_INSIDE_XVFB:-}" ]; then
    export KALVITONE_INSIDE_XVFB=1
    # -noreset and a random first display number: see bench/ui/startup-time.sh.
    exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1024x768x24 -noreset" "$self" "$program" "$seconds"
fi

work=$(mktemp -d)
pids=()
cleanup() {
    # The program first, then the server it talks to.
    # Programs that catch SIGTERM get SIGKILL half a second later.
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || continue
        sleep 0.5
        kill -KILL "${pids[i]}" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/user" "$work/xdg" "$work/pulse"
export HOME="$work/user" XDG_RUNTIME_DIR="$work/xdg" PULSE_SERVER="unix:$work/pulse/native"
# No session bus: the sound server would start one of its own, which outlives the test.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --system=false --use-pid-file=false \
    -L 'module-null-sink sink_name=null rate=44100 channels=2 format=s16le' \
    -L "module-native-protocol-unix socket=$work/pulse/native auth-anonymous=1" 2>/dev/null &
server=$!
pids+=("$server")
until pactl info >/dev/null 2>&1; do sleep 0.1; done

SDL_AUDIODRIVER=pulseaudio "$program" &
app=$!
pids+=("$app")
until xwininfo -name "Kalvitone 1.0" 2>/dev/null | grep -q IsViewable; do sleep 0.01; done
window=$(xdotool search --onlyvisible --name '^Kalvitone 1.0$' | head -n 1)

# Pixel places of the controls: dialog units at 6 x 13 base units; the middle of a radio
# button's or check box's mark, and of the Play button.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
bits=("461 340" "461 359")          # "8 Bit", "16 Bit"
rates=("515 340" "515 359" "515 379") # "11 kHz", "22 kHz", "44 kHz"
stereo="317 158"
play="525 136"
for b in "${bits[@]}"; do
    click $b
    for r in "${rates[@]}"; do
        click $r
        for channels in mono stereo; do
            # "Stereo" is on for the second play of each pair and off again after it.
            [ "$channels" = stereo ] && click $stereo
            click $play
            sleep 0.3
            [ "$channels" = stereo ] && click $stereo
        done
    done
done
sleep 1 # the last sound (750 ms) has ended

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
app0=$(ticks "$app")
server0=$(ticks "$server")
streams=$(pactl list short sink-inputs | wc -l)
threads=$(ls "/proc/$app/task" | wc -l)
sleep "$seconds"
app1=$(ticks "$app")
server1=$(ticks "$server")
streamsAfter=$(pactl list short sink-inputs | wc -l)
threadsAfter=$(ls "/proc/$app/task" | wc -l)
percent() { awk -v t="$1" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * t / hz / s }'; }
echo "over ${seconds} s from 1 s after the last sound ended:"
echo "  program: $((app1 - app0)) ticks ($(percent $((app1 - app0))) % of a core)"
echo "  sound server: $((server1 - server0)) ticks ($(percent $((server1 - server0))) % of a core)"
echo "  playback streams on the server: $streams at the start, $streamsAfter at the end"
echo "  program threads: $threads at the start, $threadsAfter at the end"
