#!/usr/bin/env bash
# The README's table of the Debian packages each command installs is the
# scripts' own lists: each script run with ZERKAVO_LIST_PACKAGES=1 prints its
# packages and does nothing else.
# Usage: readme_packages.sh SOURCE_DIR
set -euo pipefail
source=$1
fail() { echo "readme packages: $*" >&2; exit 1; }
# The packages of a row of the table: the names in backticks of its second cell,
# and those of the command's row it names ("also what `./scripts/test` installs").
row() { # command
    local cell
    cell=$(awk -F'|' -v c="$1" '$2 ~ "^ *" c " *$" { print $3 }' "$source/README.md")
    {
        grep -o '`[^`]*`' <<<"$cell" | tr -d '`' | grep -v '^\./scripts/' || true
        for named in $(grep -o '`\./scripts/[a-z]*`' <<<"$cell" | tr -d '`' || true); do
            row "\`${named//./\\.}\`"
        done
    } | sort -u
}
base=$(row "every one")
[ -n "$base" ] || fail "the README has no row \"every one\""
declare -A commands=(
    ["./scripts/run"]="scripts/run"
    ["./scripts/test"]="scripts/test"
    ["./scripts/test --sanitize"]="scripts/test --sanitize"
    ["./scripts/package"]="scripts/package"
    ["./scripts/bench"]="scripts/bench"
    ["./scripts/fuzz"]="scripts/fuzz"
)
for command in "${!commands[@]}"; do
    read -r -a script <<<"${commands[$command]}"
    actual=$(cd "$source" && ZERKAVO_LIST_PACKAGES=1 "./${script[0]}" "${script[@]:1}" | sort -u)
    [ -n "$actual" ] || fail "$command lists no packages"
    written=$( { echo "$base"; row "\`${command//./\\.}\`"; } | sort -u)
    [ "$actual" = "$written" ] ||
        fail "$command installs: $(echo $actual); the README says: $(echo $written)"
done
echo "readme packages: the README's table is the scripts' lists"
