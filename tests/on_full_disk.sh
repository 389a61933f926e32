#!/usr/bin/env bash
# Runs a test program in a mount namespace of its own, with ZERKAVO_FULL_DISK
# naming a small tmpfs there that the test may fill. Without the rights for a
# mount namespace (neither root nor user namespaces), the program runs without
# it and skips what needs it.
# Usage: on_full_disk.sh PROGRAM [ARGS...]
set -euo pipefail
inside='dir=$(mktemp -d) && mount -t tmpfs -o size=512k,mode=0700 tmpfs "$dir" && ZERKAVO_FULL_DISK=$dir exec "$@"'
if [ "$(id -u)" -eq 0 ] && unshare --mount true 2>/dev/null; then
    exec unshare --mount --propagation private bash -c "$inside" bash "$@"
elif unshare --map-root-user --mount true 2>/dev/null; then
    exec unshare --map-root-user --mount --propagation private bash -c "$inside" bash "$@"
fi
echo "on_full_disk.sh: no mount namespace here: the cases on a full disk are skipped" >&2
exec "$@"
