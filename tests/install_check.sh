#!/usr/bin/env bash
# The installation as a user gets it: `cmake --install` into a temporary prefix,
# the desktop entry and metainfo validated, the installed program started on a
# real display from an empty folder with a home of its own (it must show the main
# menu and make its per-user folder with the stock solids and logs/), and the
# Debian package's file list.
# Usage: install_check.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 source=$2
id=cz.zerkavo.Zerkavo
fail() { echo "install: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/zerkavo share/zerkavo/objekty/krychle.txt share/zerkavo/objekty/kvadr.txt \
         share/zerkavo/objekty/komjehlan.txt share/applications/$id.desktop \
         share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/256x256/apps/$id.png \
         share/metainfo/$id.metainfo.xml share/man/man1/zerkavo.1.gz libexec/zerkavo/zerkavo-material.so \
         share/doc/zerkavo/changelog.gz share/doc/zerkavo/copyright; do
    [ -f "$prefix/$f" ] || fail "not installed: $f"
done
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null || fail "the metainfo is not valid"
[ "$(file -b "$prefix/share/icons/hicolor/256x256/apps/$id.png" | cut -d, -f2)" = " 256 x 256" ] || fail "the PNG icon is not 256 px"

# The installed program, started where there are no solids.
mkdir -p "$work/empty" "$work/home"
export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share
"$source/tests/with_window_manager.sh" bash -c '
    set -euo pipefail
    cd "$1" && "$2" &
    app=$!
    for _ in $(seq 200); do
        id=$(xdotool search --name "^Zerkavo\$" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || { echo "install: no main menu appeared" >&2; kill $app; exit 1; }
    sleep 0.3
    xdotool mousemove --window "$id" 60 124 click 1   # "Zavřít"
    wait $app
' check "$work/empty" "$prefix/bin/zerkavo" || fail "the installed program did not start and end cleanly"
user=$XDG_DATA_HOME/$id
for f in objekty/krychle.txt objekty/kvadr.txt objekty/komjehlan.txt; do
    cmp -s "$user/$f" "$source/$f" || fail "the per-user folder lacks $f"
done
[ -d "$user/logs" ] || fail "the per-user folder lacks logs/"
[ -z "$(ls -A "$work/empty")" ] || fail "the program wrote into the folder it was started in"

# The Debian package holds the same files under /usr.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb" >/dev/null || fail "cpack failed"
deb=$(ls "$work"/deb/zerkavo_*.deb)
list=$(dpkg-deb -c "$deb")
for f in usr/bin/zerkavo usr/share/zerkavo/objekty/krychle.txt usr/share/applications/$id.desktop \
         usr/share/icons/hicolor/256x256/apps/$id.png usr/share/icons/hicolor/scalable/apps/$id.svg \
         usr/share/metainfo/$id.metainfo.xml usr/share/man/man1/zerkavo.1.gz usr/libexec/zerkavo/zerkavo-material.so \
         usr/share/doc/zerkavo/changelog.gz usr/share/doc/zerkavo/copyright; do
    grep -q " \./$f\$" <<<"$list" || fail "the package lacks /$f"
done
[[ "$(dpkg-deb -f "$deb" Depends)" == *libqt6widgets6* ]] || fail "the package does not depend on Qt Widgets"
# No maintainer script: removal leaves nothing behind (no "rc" state to purge).
scripts=$(dpkg-deb -I "$deb" | grep -E '^ +[0-9]+ bytes, +[0-9]+ lines +\*? *(pre|post)(inst|rm)' || true)
[ -z "$scripts" ] || fail "the package has maintainer scripts: $scripts"
# Debian's own check: no error and no warning. Run as a user, as lintian asks.
if command -v lintian >/dev/null; then
    cp "$deb" "$work/check.deb"
    chmod a+r "$work/check.deb"
    chmod a+rx "$work"
    if [ "$(id -u)" -eq 0 ] && id nobody >/dev/null 2>&1 && command -v runuser >/dev/null; then
        report=$(runuser -u nobody -- env HOME=/tmp lintian --fail-on none "$work/check.deb" 2>&1) || fail "lintian failed: $report"
    else
        report=$(lintian --fail-on none "$work/check.deb" 2>&1) || fail "lintian failed: $report"
    fi
    problems=$(grep -E '^(E|W): ' <<<"$report" || true)
    [ -z "$problems" ] || fail "lintian: $problems"
fi
echo "install: passed ($(basename "$deb"))"
