#!/usr/bin/env bash
# Runs a command on a display of its own with a window manager, as users have
# one: Xvfb, then openbox, then the command with QT_QPA_PLATFORM=xcb. Exits with
# the command's status.
# Usage: with_window_manager.sh [--screen WxH] COMMAND [ARGS...]
set -euo pipefail
screen=1280x800
if [ "${1:-}" = "--screen" ]; then screen=$2; shift 2; fi

wait_for() { # seconds command...
    local limit=$1; shift
    for _ in $(seq $((limit * 10))); do "$@" && return 0; sleep 0.1; done
    return 1
}

displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$displayfile" 2>/dev/null &
xvfb=$!
wm=
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -f "$displayfile" "${wmlog:-}"
}
trap cleanup EXIT
wait_for 10 test -s "$displayfile" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$displayfile")"
answers() { xprop -root >/dev/null 2>&1; }
wait_for 10 answers || { echo "Xvfb does not answer on $DISPLAY" >&2; exit 1; }

wmlog=$(mktemp)
wm_running() { [[ "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" == *"window id"* ]]; }
for attempt in 1 2 3; do
    openbox --sm-disable >"$wmlog" 2>&1 &
    wm=$!
    wait_for 10 wm_running && break
    kill "$wm" 2>/dev/null || true
    wm=
    [ "$attempt" -lt 3 ] || { echo "openbox did not start on $DISPLAY:" >&2; cat "$wmlog" >&2; exit 1; }
done

export QT_QPA_PLATFORM=xcb
"$@"
