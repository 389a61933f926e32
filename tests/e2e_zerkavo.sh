#!/usr/bin/env bash
# End-to-end run of the real program on a real X display (run by
# with_window_manager.sh: Xvfb with openbox): waits for the main menu "Zerkavo",
# takes a screenshot, checks that it is not blank, opens a solid file by typing its
# name into the space workspace's file dialog, and ends the program with Ctrl+Q.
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

# The space workspace by keys; a solid opened by typing its name into the file
# dialog, which shows the name field's completion; then Ctrl+Q. The completion
# must close with the dialog, and the program must end cleanly: its list was once
# deleted twice at the end.
xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
xdotool key alt+3
space_id() { xwininfo -root -tree | awk '/"Zerkavo - 3D": \("zerkavo"/ && !found { print $1; found = 1 }'; }
wait_for 10 sh -c '[ -n "$(xwininfo -root -tree | grep "\"Zerkavo - 3D\": (\"zerkavo\"")" ]' || fail "\"3D\" did not open"
sleep 0.5
xdotool key alt+s; sleep 0.3; xdotool key t; sleep 0.3; xdotool key n
# The file dialog has the focus once it is up (a busy machine takes its time).
space=$(space_id)
wait_for 20 sh -c "[ \"\$(xdotool getactivewindow 2>/dev/null)\" != \"\$(printf %d $space)\" ]" ||
    fail "the file dialog did not open"
sleep 0.5
xdotool type --delay 50 kr
sleep 0.7
xdotool type --delay 50 ychle.txt
sleep 0.3
xdotool key Return
cube_drawn() {
    import -window "$space" "${shot%.png}_cube.png" 2>/dev/null &&
        [ "$(convert "${shot%.png}_cube.png" -fill white -opaque '#efefef' -format '%k' info:)" -ge 2 ]
}
wait_for 20 cube_drawn || fail "the typed solid file was not drawn"
sleep 0.5
# A pop-up is an override-redirect window of the program's class that is mapped.
shown_popups=0
for w in $(xwininfo -root -tree | awk '/\("zerkavo"/ { print $1 }'); do
    info=$(xwininfo -id "$w")
    [[ $info == *"Override Redirect State: yes"* && $info == *IsViewable* ]] && shown_popups=$((shown_popups + 1))
done
[ "$shown_popups" -eq 0 ] || fail "a pop-up of the closed file dialog is still shown"
xdotool key ctrl+q
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the program did not end after Ctrl+Q"
wait "$app" && status=0 || status=$?
app=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "e2e: passed"
