# What the window's end-to-end scripts share; sourced by them after `set -euo pipefail`.
#   needs TOOL...           exits 77 (skipped), naming the missing ones, unless every tool is
#                           installed
#   inside_xvfb SCRIPT ARGS runs SCRIPT again under an Xvfb of its own, unless it already runs in one;
#                           its screen is 1024x768x24 unless KALVITONE_XVFB_SCREEN names another
#   inside_xvfb_with_accessibility SCRIPT ARGS
#                           the same with a session bus of its own, for the accessibility bus;
#                           exits 77 unless at-spi2-core and python3-pyatspi are installed
#   open_accessibility      starts the accessibility bus (ended at exit); Qt programs started
#                           afterwards show their controls on it
#   control_at ROLE NAME    the centre "X Y" on the screen of the program's control with that
#                           role and accessible name, found through the accessibility bus
#   click_control ROLE NAME a left click there
#   wait_for_end PID        the program must end by itself within 3 s with status 0
#   open_session            $work, a private folder removed at exit, with the runtime folder
#                           XDG_RUNTIME_DIR and a home (HOME, so the program's remembered
#                           settings start empty) in it; processes named by end_at_exit are
#                           ended first
#   end_at_exit PID         SIGTERM at exit, SIGKILL half a second later if it is still there
#   window_titled TITLE     the visible window whose title (both title properties) is exactly
#                           TITLE, waiting up to 5 s; fails when there is none
#   fail MESSAGE            the message and the titles of the visible windows on standard
#                           error, exit 1; also from inside $(...)
#   expect_clipboard FILE WHAT
#                           the clipboard's wave audio must become exactly FILE within 4 s
#                           (read into $work/copied.wav); fails naming WHAT otherwise

needs() {
    local missing=()
    for tool in "$@"; do
        command -v "$tool" >/dev/null || missing+=("$tool")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "skipped: not installed: ${missing[*]}"
        exit 77
    fi
}

inside_xvfb() {
    if [ -z "${KALVITONE_INSIDE_XVFB:-}" ]; then
        export KALVITONE_INSIDE_XVFB=1
        # -noreset: the server must not restart whenever its last client goes, or the next one
        # that connects at that moment fails. A random first display number keeps clear of
        # other servers.
        exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 ${KALVITONE_XVFB_SCREEN:-1024x768x24} -noreset" "$@"
    fi
}

inside_xvfb_with_accessibility() {
    needs dbus-run-session
    [ -x /usr/libexec/at-spi-bus-launcher ] || { echo "at-spi2-core is not installed"; exit 77; }
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "python3-pyatspi is not installed"; exit 77; }
    inside_xvfb dbus-run-session -- "$@"
}

session_pids=()

end_at_exit() { session_pids+=("$1"); }

close_session() {
    for ((i = ${#session_pids[@]} - 1; i >= 0; i--)); do
        kill "${session_pids[i]}" 2>/dev/null || continue
        sleep 0.5
        kill -KILL "${session_pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}

open_session() {
    work=$(mktemp -d)
    trap close_session EXIT
    mkdir -m 700 "$work/xdg" "$work/user"
    export XDG_RUNTIME_DIR="$work/xdg" HOME="$work/user" XDG_CONFIG_HOME="$work/user/.config" \
        XDG_DATA_HOME="$work/user/.local/share"
}

fail() {
    {
        echo "$1"
        echo "windows now:"
        for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            echo "  $(xprop -id "$id" -notype _NET_WM_NAME 2>/dev/null)"
        done
    } >&2
    exit 1
}

# The ids of the visible windows titled exactly $1, one a line.
windows_titled() {
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        if [ "$(xprop -id "$id" -notype _NET_WM_NAME)" = "_NET_WM_NAME = \"$1\"" ] &&
           [ "$(xprop -id "$id" -notype WM_NAME)" = "WM_NAME = \"$1\"" ]; then
            echo "$id"
        fi
    done
    true
}

window_titled() {
    local found
    for ((i = 0; i < 500; i++)); do
        found=$(windows_titled "$1" | head -n 1)
        [ -n "$found" ] && { echo "$found"; return; }
        sleep 0.01
    done
    fail "no window is titled exactly \"$1\""
}

open_accessibility() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    end_at_exit $!
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

probe() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/atspi_probe.py" "$@"; }

control_at() { probe find "$1" "$2" || fail "no $1 named \"$2\" on the screen"; }

click_control() {
    local where
    where=$(control_at "$1" "$2")
    # shellcheck disable=SC2086
    xdotool mousemove $where click 1
}

wait_for_end() {
    for ((i = 0; i < 300; i++)); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.01
    done
    kill -0 "$1" 2>/dev/null && fail "the program did not end when its window closed"
    local status=0
    wait "$1" || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

expect_clipboard() {
    local expected=$1 what=$2
    rm -f "$work/copied.wav"
    for ((i = 0; i < 200; i++)); do
        if xclip -selection clipboard -t audio/wav -o >"$work/copied.wav" 2>/dev/null && cmp -s "$expected" "$work/copied.wav"; then
            return 0
        fi
        sleep 0.02
    done
    fail "the clipboard does not hold $what ($(stat -c %s "$work/copied.wav" 2>/dev/null || echo 0) bytes)"
}
