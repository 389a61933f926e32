#!/usr/bin/env bash
# The view options are the user's, kept in the configuration under HOME: the real
# program, started twice for a new user (a HOME of its own, no XDG_CONFIG_HOME),
# switches "Mřížka" of the plane on by keys in its first run, and the second run
# starts with it on: the same keys switch it off. Run by with_window_manager.sh.
# Usage: with_window_manager.sh remembered_options.sh PROGRAM WORKING_DIRECTORY
set -euo pipefail
program=$1 workdir=$2

fail() { echo "options: $*" >&2; exit 1; }
wait_for() { # seconds command...
    local limit=$1; shift
    for _ in $(seq $((limit * 10))); do "$@" && return 0; sleep 0.1; done
    return 1
}
[ -n "${DISPLAY:-}" ] || fail "no display: run under with_window_manager.sh"

home=$(mktemp -d)
app=
cleanup() { [ -n "$app" ] && kill "$app" 2>/dev/null || true; rm -rf "$home"; }
trap cleanup EXIT
ini=$home/.config/cz.zerkavo.Zerkavo/zobrazeni.ini

window_id() { # title
    xwininfo -root -tree | awk -v t="\"$1\": (\"zerkavo\"" 'index($0, t) && !found { print $1; found = 1 }'
}
has_window() { [ -n "$(window_id "$1")" ]; }
focused() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$(printf %d "$1")" ]; }

# One run: the plane by keys, "Nástroje", "Mřížka" by its letter, Ctrl+Q.
switch_grid() {
    (cd "$workdir" && exec env -u XDG_CONFIG_HOME HOME="$home" "$program") &
    app=$!
    wait_for 20 has_window Zerkavo || fail "no window \"Zerkavo\" appeared"
    local menu plane
    menu=$(window_id Zerkavo)
    xdotool windowactivate --sync "$menu" >/dev/null 2>&1 || true
    wait_for 10 focused "$menu" || fail "the main menu has no focus"
    xdotool key alt+2
    wait_for 10 has_window "Zerkavo - 2D" || fail "\"2D\" did not open"
    plane=$(window_id "Zerkavo - 2D")
    wait_for 10 focused "$plane" || fail "the plane has no focus"
    sleep 0.3
    xdotool key alt+n
    sleep 0.5
    xdotool key a
    sleep 0.5
    xdotool key ctrl+q
    for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$app" 2>/dev/null && fail "the program did not end after Ctrl+Q"
    wait "$app" && status=0 || status=$?
    app=
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

switch_grid
[ -f "$ini" ] || fail "no $ini after the first run"
grep -qx 'mrizka=true' "$ini" || { cat "$ini" >&2; fail "the first run did not keep the grid on"; }
switch_grid
grep -qx 'mrizka=false' "$ini" || { cat "$ini" >&2; fail "the second run did not start with the grid on"; }
echo "options: passed"
