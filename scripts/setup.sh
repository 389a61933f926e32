# Shared set-up of ./scripts/run and ./scripts/test: installs the Debian packages that
# are missing, then configures and builds one build tree incrementally.
# Sourced, not run: the caller sets BUILD_DIR, BUILD_TYPE, CMAKE_EXTRA and EXTRA_PACKAGES.

REPO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev qt6-translations-l10n fonts-liberation2 fonts-dejavu-core ${EXTRA_PACKAGES:-})

# Runs a command as root: directly, or through sudo (which asks for the password
# on a terminal; elsewhere only a sudo without one serves).
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1 && { [ -t 0 ] || sudo -n true 2>/dev/null; }; then
        sudo "$@"
    else
        echo "Cannot run without root. Run:" >&2
        echo "  sudo $*" >&2
        exit 1
    fi
}

install_missing_packages() {
    local missing=() p
    # ZERKAVO_LIST_PACKAGES=1: the command's packages, one a line, and nothing done.
    if [ -n "${ZERKAVO_LIST_PACKAGES:-}" ]; then
        printf '%s\n' "${PACKAGES[@]}"
        exit 0
    fi
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}

# Makes the given UTF-8 locales of the C library (cs_CZ, ...) where they are
# missing: the tests run in the locales users have, with the C library's too.
generate_locales() {
    local name
    for name in "$@"; do
        locale -a 2>/dev/null | grep -qix "$name.utf8" && continue
        echo "Generating the locale $name.UTF-8"
        as_root localedef -i "$name" -c -f UTF-8 "$name.UTF-8"
    done
}

# Builds the given targets, or everything when none is given.
configure_and_build() {
    local dir="$REPO_ROOT/$BUILD_DIR" targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$REPO_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" ${CMAKE_EXTRA:-}
    fi
    cmake --build "$dir" "${targets[@]}" --parallel "$(nproc)"
}
