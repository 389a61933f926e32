#!/usr/bin/env bash
# Every command the README gives a user, run as written, in a fresh clone of the
# repository, on a real display with a window manager (run by
# with_window_manager.sh: Xvfb with openbox):
#   ./scripts/run                 the main menu appears; Ctrl+Q ends the program;
#                                 once more with an argument, which reaches Qt;
#   the install commands          built, installed into ~/.local of a home of its
#                                 own, the installed program started from an empty
#                                 folder and ended with the keypad's Enter on
#                                 "Zavřít", then uninstalled with the manifest;
#   ./scripts/package             the .deb is made;
#   sudo cmake --install, sudo apt install and sudo apt remove
#                                 as root, in a throwaway copy of this system (an
#                                 overlay of / in a mount namespace of its own); the
#                                 package's program started and ended, also without
#                                 HOME;
#   ./scripts/bench               the benchmarks build and write their table (in
#                                 the short form --quick).
# The README's commands (the lines of its `sh` blocks) must be exactly the ones
# listed below: one added without a test fails here. The clone is taken from the
# repository's last commit.
# Usage: with_window_manager.sh readme_commands.sh SOURCE_DIR
set -euo pipefail
source=$1
fail() { echo "readme: $*" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || fail "no display: run under with_window_manager.sh"

# Each README command, and where it is run.
declare -A tested_by=(
    ["./scripts/run"]=here
    ["cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release"]=here
    ["cmake --build build/release --target zerkavo"]=here
    ["build/release/src/app/zerkavo --check objekty/krychle.txt objekty/kvadr.txt objekty/komjehlan.txt"]=here
    ["cmake --install build/release --prefix ~/.local"]=here
    ["xargs rm < build/release/install_manifest.txt"]=here
    ["./scripts/package"]=here
    ["sudo cmake --install build/release"]=here
    ["sudo apt install ./build/package/zerkavo_*.deb"]=here
    ["sudo apt remove zerkavo"]=here
    ["./scripts/bench"]=here
    ["QT_QPA_PLATFORM=offscreen build/test/zerkavo_screenshots docs"]=tests/readme_screenshots.sh
    ["./scripts/test"]=.ci/run
    ["./scripts/test --sanitize"]=.ci/run
    ["./scripts/fuzz 60"]=.ci/run
)

# The README's commands: the lines of its sh blocks, without comments.
readme_commands() {
    awk '/^```sh$/ { inside = 1; next } /^```/ { inside = 0 } inside' "$source/README.md" |
        sed -e 's/[[:space:]]*#.*$//' -e 's/^[[:space:]]*//' | grep -v '^$'
}
while IFS= read -r command; do
    [ -n "${tested_by[$command]+x}" ] || fail "the README's command \"$command\" is run by no test"
done < <(readme_commands)
for command in "${!tested_by[@]}"; do
    readme_commands | grep -qxF -- "$command" || fail "\"$command\" is no longer in the README: update this test"
    case ${tested_by[$command]} in
        # A line of .ci/run may set the environment first (LANG=… ./scripts/test).
        .ci/run) sed -E 's/^([A-Za-z_][A-Za-z0-9_]*=[^ ]* )+//' "$source/.ci/run" | grep -qxF -- "$command" ||
            fail "\"$command\" is not run by .ci/run" ;;
        tests/*) grep -qF -- "$command" "$source/${tested_by[$command]}" || fail "${tested_by[$command]} does not run \"$command\"" ;;
    esac
done
echo "readme: every command of the README is run by a test"

work=$(mktemp -d)
layer=
cleanup() {
    [ -n "$layer" ] && rm -rf "$layer"
    rm -rf "$work"
}
trap cleanup EXIT
clone=$work/clone
git clone --quiet "$source" "$clone"
mkdir -p "$work/home" "$work/empty"
log=$work/log

# Runs one README line from the clone's root, as a user types it there.
readme() { # line
    echo "readme: $1"
    (cd "$clone" && bash -c "$1") >"$log" 2>&1 </dev/null || { tail -n 40 "$log" >&2; fail "\"$1\" failed"; }
}

# Starts a command in the background, waits for the main menu (the window
# "Zerkavo" of the given WM class name), sends it the keys and waits for the
# program to end with status 0.
start_and_end() { # class keys command...
    local class=$1 keys=$2 app id=
    shift 2
    "$@" >"$log.app" 2>&1 </dev/null &
    app=$!
    for _ in $(seq 1800); do
        # awk reads the whole tree: leaving early would end xwininfo with SIGPIPE.
        id=$(xwininfo -root -tree | awk -v c="(\"$class\"" 'index($0, "\"Zerkavo\": " c) && !found { print $1; found = 1 }')
        [ -n "$id" ] && xwininfo -id "$id" | grep -q IsViewable && break
        id=
        kill -0 "$app" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$id" ]; then
        kill "$app" 2>/dev/null || true
        tail -n 40 "$log.app" >&2
        echo "readme: no main menu \"Zerkavo\" of class $class appeared" >&2
        return 1
    fi
    sleep 0.3
    xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
    sleep 0.2
    # shellcheck disable=SC2086
    xdotool key --clearmodifiers $keys
    for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$app" 2>/dev/null; then
        kill "$app"
        echo "readme: the program did not end after $keys" >&2
        return 1
    fi
    wait "$app" || { echo "readme: the program ended with status $?" >&2; return 1; }
}

echo "readme: ./scripts/run"
(cd "$clone" && start_and_end zerkavo ctrl+q ./scripts/run) || fail "./scripts/run did not show the main menu and end with Ctrl+Q"
(cd "$clone" && start_and_end zerkavo-readme ctrl+q ./scripts/run -name zerkavo-readme) ||
    fail "./scripts/run did not pass its argument on"

readme "cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release"
readme "cmake --build build/release --target zerkavo"
readme "build/release/src/app/zerkavo --check objekty/krychle.txt objekty/kvadr.txt objekty/komjehlan.txt"
grep -qxF "objekty/krychle.txt: v pořádku: 8 vrcholů, 12 hran, 6 stěn" "$log" ||
    fail "--check did not print the cube's line: $(cat "$log")"
export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share
readme "cmake --install build/release --prefix ~/.local"
[ -x "$HOME/.local/bin/zerkavo" ] || fail "no ~/.local/bin/zerkavo after the install"
# "Zavřít" is the third button of the main menu: two Tabs from the first.
(cd "$work/empty" && start_and_end zerkavo "Tab Tab KP_Enter" "$HOME/.local/bin/zerkavo") ||
    fail "the program installed into ~/.local did not start and end with Enter on \"Zavřít\""
cp "$clone/build/release/install_manifest.txt" "$work/manifest"
readme "xargs rm < build/release/install_manifest.txt"
while IFS= read -r f; do
    [ ! -e "$f" ] || fail "$f is still there after the uninstall"
done <"$work/manifest"

readme "./scripts/package"
deb=$(ls "$clone"/build/package/zerkavo_*.deb) || fail "./scripts/package made no package"

# As root, the system-wide commands in a throwaway copy of the system.
if [ "$(id -u)" -eq 0 ] && command -v sudo >/dev/null && unshare --mount true 2>/dev/null; then
    layer=$(mktemp -d)
    before=$(ls -d /usr/bin/zerkavo /usr/local/bin/zerkavo 2>/dev/null || true)
    mkdir -p "$work/root-home" "$work/empty-root"
    export -f start_and_end
    export clone work log
    script='
        set -euo pipefail
        export HOME=$work/root-home XDG_DATA_HOME=$work/root-home/.local/share
        cd "$clone"
        sudo cmake --install build/release >"$log" 2>&1
        [ -x /usr/local/bin/zerkavo ] || { echo "readme: no /usr/local/bin/zerkavo" >&2; exit 1; }
        sudo apt install ./build/package/zerkavo_*.deb >"$log" 2>&1 </dev/null ||
            { tail -n 20 "$log" >&2; echo "readme: sudo apt install failed" >&2; exit 1; }
        [ -x /usr/bin/zerkavo ] || { echo "readme: no /usr/bin/zerkavo after apt install" >&2; exit 1; }
        (cd "$work/empty-root" && start_and_end zerkavo ctrl+q zerkavo)
        [ -f "$XDG_DATA_HOME/cz.zerkavo.Zerkavo/objekty/krychle.txt" ] ||
            { echo "readme: the packaged program made no per-user folder" >&2; exit 1; }
        # Run with no HOME (by a service, say): the home folder is the password
        # database'"'"'s, never /.
        root_home=$(getent passwd "$(id -u)" | cut -d: -f6)
        rm -rf "$root_home/.local/share/cz.zerkavo.Zerkavo" /.local/share/cz.zerkavo.Zerkavo
        (cd "$work/empty-root" && start_and_end zerkavo ctrl+q env -u HOME -u XDG_DATA_HOME zerkavo)
        [ -f "$root_home/.local/share/cz.zerkavo.Zerkavo/objekty/krychle.txt" ] ||
            { echo "readme: without HOME no per-user folder was made in $root_home" >&2; exit 1; }
        [ ! -e /.local/share/cz.zerkavo.Zerkavo ] || { echo "readme: without HOME the program wrote /.local" >&2; exit 1; }
        # apt asks before it removes: the user answers yes.
        echo y | sudo apt remove zerkavo >"$log" 2>&1 ||
            { tail -n 20 "$log" >&2; echo "readme: sudo apt remove failed" >&2; exit 1; }
        [ ! -e /usr/bin/zerkavo ] || { echo "readme: /usr/bin/zerkavo is still there after apt remove" >&2; exit 1; }
        # Removed is gone: no maintainer script keeps it in the state "rc" to be purged.
        state=$(dpkg-query -W -f="\${db:Status-Abbrev}" zerkavo 2>/dev/null || true)
        case $state in
            rc*|ii*) echo "readme: after apt remove the package is in the state \"$state\"" >&2; exit 1 ;;
        esac
    '
    echo "readme: sudo cmake --install build/release; sudo apt install ./build/package/zerkavo_*.deb; sudo apt remove zerkavo (throwaway root)"
    unshare --mount --propagation private bash -c '
        set -euo pipefail
        layer=$1 work=$2 script=$3
        mount -t tmpfs tmpfs "$layer"
        mkdir "$layer/upper" "$layer/scratch" "$layer/root"
        mount -t overlay overlay -o "lowerdir=/,upperdir=$layer/upper,workdir=$layer/scratch" "$layer/root"
        mount --rbind /proc "$layer/root/proc"
        mount --rbind /dev "$layer/root/dev"
        mkdir -p "$layer/root$work"
        mount --bind "$work" "$layer/root$work"
        exec chroot "$layer/root" /bin/bash -c "$script"
    ' throwaway "$layer" "$work" "$script" || fail "the system-wide install and removal failed"
    [ "$(ls -d /usr/bin/zerkavo /usr/local/bin/zerkavo 2>/dev/null)" = "$before" ] ||
        fail "the throwaway root's install reached the real system"
else
    echo "readme: not root, or no sudo or mount namespace: sudo cmake --install, sudo apt install and sudo apt remove skipped"
    dpkg-deb -c "$deb" >"$work/contents"
    grep -q ' \./usr/bin/zerkavo$' "$work/contents" || fail "the package lacks /usr/bin/zerkavo"
fi

# The short form: every row once, the table still written (the full run is the user's).
readme "./scripts/bench --quick"
grep -q '^| measure |' "$clone/docs/benchmarks.md" || fail "./scripts/bench wrote no table"
grep -q 'xcb (Xvfb, openbox)' "$clone/docs/benchmarks.md" || fail "./scripts/bench wrote no rows of the steps on X"
echo "readme: passed"
