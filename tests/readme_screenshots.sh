#!/usr/bin/env bash
# The README's command for its pictures, run as written from a folder laid out as
# the repository (its stock solids, logs/, and the built tool at build/test/): the
# pictures it writes must be the ones in docs/, byte for byte.
# Usage: readme_screenshots.sh TOOL SOURCE_DIR
set -euo pipefail
tool=$1 source=$2
command='QT_QPA_PLATFORM=offscreen build/test/zerkavo_screenshots docs'
fail() { echo "screenshots: $*" >&2; exit 1; }
grep -qxF -- "$command" "$source/README.md" || fail "the README no longer gives \"$command\""
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/build/test" "$work/logs" "$work/docs"
cp -r "$source/objekty" "$work/"
ln -s "$tool" "$work/build/test/zerkavo_screenshots"
(cd "$work" && bash -c "$command") >"$work/log" 2>&1 || { cat "$work/log" >&2; fail "\"$command\" failed"; }
written=0
for picture in "$work"/docs/*.png; do
    name=docs/$(basename "$picture")
    cmp -s "$picture" "$source/$name" || fail "$name differs from the one the README shows: regenerate it"
    written=$((written + 1))
done
for picture in "$source"/docs/*.png; do
    [ -f "$work/docs/$(basename "$picture")" ] || fail "docs/$(basename "$picture") is no longer made by the tool"
done
echo "screenshots: passed ($written pictures as in docs/)"
