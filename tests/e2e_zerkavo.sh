#!/usr/bin/env bash
# End-to-end run of the real program on a real X display (run by
# with_window_manager.sh: Xvfb with openbox): waits for the main menu "Zerkavo",
# takes a screenshot, checks that it is not blank, and ends the program with its
# "Zavřít" button.
# Usage: with_window_manager.sh e2e_zerkavo.sh PROGRAM WORKING_DIRECTORY SCREENSHOT
set -euo pipefail
program=$1 workdir=$2 shot=$3

fail() { echo "e2e: $*" >&2; exit 1; }
wait_for() { # seconds command...
    local limit=$1; shift
    for _ in $(seq $((limit * 10))); do "$@" && return 0; sleep 0.1; done
    return 1
}

app=
cleanup() { [ -n "$app" ] && kill "$app" 2>/dev/null || true; }
trap cleanup EXIT
[ -n "${DISPLAY:-}" ] || fail "no display: run under with_window_manager.sh"

(cd "$workdir" && exec "$program") &
app=$!

# The main menu is the window titled "Zerkavo" that carries the program's class.
# awk reads the whole tree: leaving early would end xwininfo with SIGPIPE.
window_id() { xwininfo -root -tree | awk '/"Zerkavo": \("zerkavo"/ && !found { print $1; found = 1 }'; }
has_window() { [ -n "$(window_id)" ]; }
wait_for 20 has_window || fail "no window \"Zerkavo\" appeared"
id=$(window_id)
wait_for 10 sh -c "xwininfo -id $id | grep -q 'IsViewable'" || fail "the window is not mapped"
sleep 0.5

import -window "$id" "$shot"
colours=$(convert "$shot" -format '%k' info:)
size=$(convert "$shot" -format '%wx%h' info:)
echo "e2e: screenshot $size with $colours colours"
[ "$colours" -ge 3 ] || fail "the screenshot is blank"

# "Zavřít" is the third button, 75 x 25 at (24, 112).
xdotool mousemove --window "$id" 60 124 click 1
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the program did not end after \"Zavřít\""
wait "$app" && status=0 || status=$?
app=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "e2e: passed"
