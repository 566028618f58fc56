# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared set-up for ./run, ./test, ./bench and ./fuzz: installs the Debian packages the
# project needs when any is missing, then configures and builds into build/.
# Sourced, not run.

# Building the program and running it, also with no display: screenshot.sh starts it on a
# virtual X display (Xvfb), finds its window with xdotool and saves the screen with
# ImageMagick.
QUILLOX_RUN_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libxcb1-dev libxcb-icccm4-dev
    xvfb xauth x11-utils xdotool imagemagick fonts-dejavu-core libfontconfig-dev
)
# A real desktop's fonts, as KDE Plasma and GNOME install them: Debian's whole Noto family,
# its colour emoji and CJK, which the long-text, start-up-file and Wine tests run among.
QUILLOX_DESKTOP_FONT_PACKAGES=(
    fonts-noto fonts-noto-core fonts-noto-extra fonts-noto-ui-core fonts-noto-ui-extra
    fonts-noto-mono fonts-noto-unhinted fonts-noto-color-emoji fonts-noto-cjk
)
# Everything else the tests, the sanitizer and fuzz builds and the benchmarks use. Qt Test
# comes with qt6-base-dev.
QUILLOX_TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev
    dbus dbus-x11 at-spi2-core python3-pyatspi python3-gi python3-xlib
    clang libclang-rt-14-dev hyperfine time libx11-dev bsdextrautils
    desktop-file-utils appstream dpkg-dev file python3 lintian man-db
    metacity qt6-gtk-platformtheme
    # The window managers and compositors of the real-desktop tests. KWin draws its frame
    # with the Breeze decoration; without it, windows have no frame. kwin-wayland runs the
    # Plasma Wayland session.
    openbox xfwm4 icewm fluxbox kwin-x11 kwin-wayland kwin-style-breeze mutter weston xwayland
    qt6-wayland
    # The screen reader the window is heard through, and the speech server it speaks to,
    # whose generic output module writes each utterance to a file for the test to read.
    orca speech-dispatcher
    # The fonts desktops put in for the missing Verdana, which the widget tests run under
    # one by one (tests/desktopfonts/), and fc-match, which proves each choice.
    fonts-noto-core fonts-liberation2 fonts-cantarell fontconfig
    "${QUILLOX_DESKTOP_FONT_PACKAGES[@]}"
    # The tree's own checks: every file's licence (reuse), the Debian copyright file read as
    # DEP-5 (python3-debian).
    reuse python3-debian
)
# Building the Windows program and testing it under Wine: MinGW-w64, Qt's host tools for
# the Qt for Windows built from Debian's own qt6-base source (scripts/windows-qt.sh, which
# apt-get source and dpkg-source need dpkg-dev for), resources read back with icoutils,
# the installer made with NSIS, Wine with its own fonts, and the tests' desktop.
QUILLOX_WINDOWS_PACKAGES=(
    g++-mingw-w64-x86-64-posix qt6-base-dev-tools dpkg-dev patch icoutils nsis
    # The notices read the runtime packages' copyright records with python3-debian.
    python3-debian
    wine64 fonts-wine xvfb metacity python3-xlib xdotool imagemagick fonts-dejavu-core
    fonts-liberation2 "${QUILLOX_DESKTOP_FONT_PACKAGES[@]}"
)
# The benchmarks' second set of fonts: the Noto families that KDE Plasma installs, about
# 2,500 faces with Noto CJK, which the start-up is measured among too.
QUILLOX_BENCH_PACKAGES=(
    fontconfig fonts-noto-core fonts-noto-cjk fonts-noto-extra fonts-noto-ui-core
    fonts-noto-ui-extra
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# install_missing PACKAGE...: installs those not installed yet, none when all are.
install_missing() {
    local missing=()
    local package
    for package in "$@"; do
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

# What ./run needs.
ensure_run_packages() {
    install_missing "${QUILLOX_RUN_PACKAGES[@]}"
}
# What ./test needs: the program's packages and the test tools, and Node.js for the
# Markdown link checker (scripts/doclinks.sh) where the machine has none of its own.
ensure_test_packages() {
    install_missing "${QUILLOX_RUN_PACKAGES[@]}" "${QUILLOX_TEST_PACKAGES[@]}"
    if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
        install_missing nodejs npm
    fi
}
# What ./bench.sh needs: the test tools and the second set of fonts.
ensure_bench_packages() {
    install_missing "${QUILLOX_RUN_PACKAGES[@]}" "${QUILLOX_TEST_PACKAGES[@]}" \
        "${QUILLOX_BENCH_PACKAGES[@]}"
}
# What building and testing the Windows program needs.
ensure_windows_packages() {
    install_missing "${QUILLOX_WINDOWS_PACKAGES[@]}"
}
# The older name, kept for the scripts that build tests, benchmarks or fuzz targets.
ensure_packages() {
    ensure_test_packages
}

# build [DIR [extra cmake arguments...]]: configures and builds everything, the tests too
# unless the arguments say otherwise.
build() {
    local dir="${1:-build}"
    shift || true
    cmake -S . -B "$dir" -G Ninja -DQUILLOX_BUILD_TESTS=ON "$@"
    cmake --build "$dir"
}
# build_program [DIR]: configures and builds the program alone. A folder configured afresh
# leaves the tests out, so that the configure asks for none of the test packages; a folder
# that ./test configured keeps its tests, so that ./run and ./test do not undo each other.
build_program() {
    local dir="${1:-build}"
    local tests=()
    [ -f "$dir/CMakeCache.txt" ] || tests=(-DQUILLOX_BUILD_TESTS=OFF)
    cmake -S . -B "$dir" -G Ninja "${tests[@]}"
    cmake --build "$dir" --target quillox
}
