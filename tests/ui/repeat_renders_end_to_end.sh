#!/usr/bin/env bash
# End to end under Xvfb with a real sound server (PulseAudio on a private null sink): a sound
# with noise (Explosion, then 16 Bit and 44 kHz so that the server plays its samples as they
# are) is played, copied twice, exported and saved. Both copies, the exported file and the
# command-line renderer's image of the saved document are byte-identical, and the recording of
# the sink's monitor during the Play holds the same samples (in blocks of 10 ms, in order).
#   repeat_renders_end_to_end.sh PROGRAM RENDERER
# Exits 77 (skipped) where Xvfb, xdotool, xprop, xclip, PulseAudio or the accessibility bus is
# missing.
set -euo pipefail
program=$1
renderer=$2
source "$(dirname "$0")/end_to_end_session.sh"
needs xvfb-run Xvfb xdotool xprop xclip pulseaudio pactl pacat parec
inside_xvfb_with_accessibility "$0" "$@"
open_session
open_accessibility

mkdir -m 700 "$work/pulse"
export PULSE_SERVER="unix:$work/pulse/native" SDL_AUDIODRIVER=pulseaudio
echo "autospawn = no" >"$work/client.conf"
export PULSE_CLIENTCONFIG="$work/client.conf"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --system=false --use-pid-file=false \
    -L 'module-null-sink sink_name=null rate=44100 channels=2 format=s16le' \
    -L "module-native-protocol-unix socket=$work/pulse/native auth-anonymous=1" 2>/dev/null &
end_at_exit $!
for ((i = 0; i < 100; i++)); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
done
pactl info >/dev/null 2>&1 || fail "the sound server did not start"
# A silent stream keeps the sink awake; an idle null sink delays new streams.
pacat --playback --raw --format=s16le --rate=44100 --channels=2 --latency-msec=10 /dev/zero &
end_at_exit $!

"$program" &
pid=$!
end_at_exit "$pid"
window_titled "Kalvitone 1.0" >/dev/null

click_control "push button" Explosion
click_control "radio button" "16 Bit"
click_control "radio button" "44 kHz"
click_control "push button" Stop
sleep 0.3

parec -d null.monitor --format=s16le --rate=44100 --channels=2 --latency-msec=20 "$work/played.raw" &
recorder=$!
end_at_exit "$recorder"
sleep 0.3
click_control "push button" Play
# Every render stops what plays: the Play is left to end before the copies. The strip says how
# long the sound is ("1.234 s · ...").
summary=$(probe describe filler Waveform)
seconds=${summary%% s *}
sleep "$(/usr/bin/python3 -c "print($seconds + 0.5)")"
kill -INT "$recorder"
wait "$recorder" 2>/dev/null || true

click_control "push button" Copy
expect_clipboard_bytes() {
    for ((i = 0; i < 200; i++)); do
        xclip -selection clipboard -t audio/wav -o >"$1" 2>/dev/null && [ -s "$1" ] && return 0
        sleep 0.02
    done
    fail "nothing on the clipboard after Copy"
}
expect_clipboard_bytes "$work/first.wav"
click_control "push button" Copy
expect_clipboard "$work/first.wav" "the first copy again"

click_control "push button" Export
window_titled "Export Wave File" >/dev/null
sleep 0.3
xdotool key ctrl+a  # the dialog offers a name of its own
xdotool type --delay 5 "$work/exported.wav"
xdotool key Return
click_control "push button" Save
window_titled "Save Kalvitone 1.0 File" >/dev/null
sleep 0.3
xdotool key ctrl+a  # the dialog offers a name of its own
xdotool type --delay 5 "$work/saved.kvt"
xdotool key Return
for ((i = 0; i < 300; i++)); do
    [ -s "$work/exported.wav" ] && [ -s "$work/saved.kvt" ] && break
    sleep 0.01
done
cmp -s "$work/first.wav" "$work/exported.wav" || fail "the exported file differs from the copies"
"$renderer" "$work/saved.kvt" -o "$work/rendered.wav" >/dev/null
cmp -s "$work/first.wav" "$work/rendered.wav" || fail "the renderer's image of the saved document differs from the copies"


/usr/bin/python3 - "$work/first.wav" "$work/played.raw" <<'EOF' || fail "the recording of the Play is not the copied sound"
import array, sys, wave

image = wave.open(sys.argv[1])
channels = image.getnchannels()
expected = array.array("h", image.readframes(image.getnframes()))[::channels]  # the left channel
recorded = array.array("h", open(sys.argv[2], "rb").read())[::2].tobytes()

# The sound in blocks of 10 ms, each looked for, sample for sample, in the recording after the
# block before it. The server may fade the first 2 ms in, and on a busy machine a late period
# of the stream becomes a gap of silence, cutting a block. Half of them found is far beyond
# chance: other noise gives none.
block = 441
found = checked = 0
position = 0
for start in range(block, len(expected) - block + 1, block):
    samples = expected[start:start + block]
    if max(abs(v) for v in samples) < 64:
        continue  # silence is found anywhere
    checked += 1
    at = recorded.find(samples.tobytes(), position)
    if at >= 0 and at % 2 == 0:
        found += 1
        position = at + 2 * block
print("%d of %d blocks of the sound found in order in the recording" % (found, checked))
sys.exit(0 if checked > 0 and found >= checked // 2 else 1)
EOF

echo "two copies, the export, the renderer's image of the saved document and the recorded Play are the same sound"
