# Shared set-up of ./scripts/run and ./scripts/test: installs the Debian packages that
# are missing, then configures and builds one build tree incrementally.
# Sourced, not run: the caller sets BUILD_DIR, BUILD_TYPE, CMAKE_EXTRA and EXTRA_PACKAGES.

REPO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev qt6-translations-l10n fonts-liberation2 fonts-dejavu-core ${EXTRA_PACKAGES:-})

install_missing_packages() {
    local missing=() p
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        # sudo asks for the password on a terminal; elsewhere only a sudo without one serves.
        if command -v sudo >/dev/null 2>&1 && { [ -t 0 ] || sudo -n true 2>/dev/null; }; then
            sudo=(sudo)
        else
            echo "Cannot install packages without root. Run:" >&2
            echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
            exit 1
        fi
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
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
