# Shared set-up for ./run, ./test, ./bench and ./fuzz: installs the Debian packages the
# project needs when any is missing, then configures and builds into build/.
# Sourced, not run.

QUILLOX_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth x11-utils xdotool imagemagick fonts-dejavu-core
    dbus dbus-x11 at-spi2-core python3-pyatspi python3-gi python3-xlib
    clang libclang-rt-14-dev hyperfine time libx11-dev bsdextrautils
    desktop-file-utils appstream dpkg-dev file python3 lintian man-db
    libxcb-ewmh-dev metacity qt6-gtk-platformtheme
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

ensure_packages() {
    local missing=()
    local package
    for package in "${QUILLOX_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root apt-get update -q
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
    fi
}

# build [DIR [extra cmake arguments...]]: configures and builds everything.
build() {
    local dir="${1:-build}"
    shift || true
    cmake -S . -B "$dir" -G Ninja "$@"
    cmake --build "$dir"
}
# build_program [DIR]: configures and builds the program alone, none of the tests.
build_program() {
    local dir="${1:-build}"
    cmake -S . -B "$dir" -G Ninja
    cmake --build "$dir" --target quillox
}
