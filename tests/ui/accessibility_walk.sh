#!/usr/bin/env bash
# Walks the program window's accessibility tree (AT-SPI, as a screen reader sees it) under
# Xvfb: no interactive control on the screen may be without a name, the scroll bars and the
# unlabelled check boxes carry the names of their settings, every scroll bar says its setting
# as its label shows it, the radio buttons are radio buttons, the "on" boxes say what they
# switch, the curve panes and the waveform strip say what they show, and a control locked from
# its context menu says it is locked; then the same with the
# curve editor (whose canvas takes the keyboard) and its preset tables open.
#   accessibility_walk.sh PROGRAM
# Exits 77 (skipped) where Xvfb, xdotool, xprop or the accessibility bus is missing.
set -euo pipefail
program=$1
source "$(dirname "$0")/end_to_end_session.sh"
needs xvfb-run xdotool xprop
inside_xvfb_with_accessibility "$0" "$@"
open_session
open_accessibility
export SDL_AUDIODRIVER=dummy

"$program" &
pid=$!
end_at_exit "$pid"
window_titled "Kalvitone 1.0" >/dev/null
if ! unnamed=$(probe unnamed); then
    fail "interactive controls without a name:
$unnamed"
fi
for control in "scroll bar|Echo delay" "scroll bar|Harmonic 3 level" "scroll bar|Harmonic 8 multiple" \
               "scroll bar|Base frequency" "check box|Harmonic 3 on" "check box|Envelope on" \
               "check box|Noise on" "check box|Stereo" "push button|Change envelope"; do
    control_at "${control%%|*}" "${control#*|}" >/dev/null
done
for radio in "8 Bit" "16 Bit" "11 kHz" "22 kHz" "44 kHz" x10 x100 x1000; do
    control_at "radio button" "$radio" >/dev/null
done
if ! untold=$(probe bars); then
    fail "scroll bars that do not say their setting:
$untold"
fi
case "$(probe describe "scroll bar" "Duration")" in
    *" Sec") ;;
    *) fail "the duration bar does not say its time" ;;
esac
for box in "Envelope on" "FM on" "Noise on" "Echo on" "Harmonic 1 on"; do
    [ -n "$(probe describe "check box" "$box")" ] || fail "the $box box does not say what it switches"
done
for pane in "Base waveform curve" "Envelope curve" "FM curve" "Waveform"; do
    [ -n "$(probe describe filler "$pane")" ] || fail "the $pane says nothing of what it shows"
done
# A lock set from a control's context menu (a right click, then the keys in the menu) is heard
# in the control's description, after its setting.
# shellcheck disable=SC2046
xdotool mousemove $(control_at "scroll bar" "Echo delay") click 3
sleep 0.5
xdotool key Down Return
sleep 0.3
case "$(probe describe "scroll bar" "Echo delay")" in
    *"Locked against Randomize and Mutate"*) ;;
    *) fail "the locked echo delay bar does not say it is locked" ;;
esac
[ -z "$(probe unnamed)" ] || fail "a lock mark took a control's place on the accessibility bus"
# The curve editor and its preset tables, opened on top: every control named there too.
click_control "push button" "Change envelope"
window_titled "Edit Envelope" >/dev/null
for radio in x8 x16 x32 x64; do
    control_at "radio button" "$radio" >/dev/null
done
probe focusable filler "Curve handles" || fail "the curve canvas does not take the keyboard"
click_control "push button" "Presets..."
window_titled "Preset Tables" >/dev/null
if ! unnamed=$(probe unnamed); then
    fail "interactive controls without a name with the curve editor's presets open:
$unnamed"
fi
# Without a window manager the keys go to the window under the pointer.
# shellcheck disable=SC2046
xdotool mousemove $(control_at "push button" Cancel) key Escape
# shellcheck disable=SC2046
xdotool mousemove $(control_at "push button" Cancel) key Escape
# shellcheck disable=SC2046
xdotool mousemove $(control_at "push button" Play) key Escape
wait_for_end "$pid"
echo "every interactive control has a name; panes and strip are described"
