#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# ./bench.sh [RUNS]: builds the benchmarks into build-bench/ and prints a table of figures,
# each one Quillox against a baseline measured side by side in the same run:
#   start-up  time to a mapped window, processor time and peak RSS then, quillox against a
#             bare Qt dialog, started alternately RUNS times each (default 15) on a private
#             virtual display, among a fresh machine's few fonts and again among KDE
#             Plasma's (Debian's Noto packages, about 2,500 faces, Noto CJK among them)
#   Enter     PrvekDMflag_KeyPress of 65535 with 16 flags against one forced repaint
#   load      LoadDefinitions of a 99-line file against reading its bytes whole
#   Wine      quillox.exe's time to a mapped window under Wine against a bare Qt dialog
#             built the same way (build-windows/, made by scripts/windows-build.sh, which
#             builds Qt for Windows first if this machine has none yet)
# Exits 1 when a figure misses its target. BENCHMARKS.md records a run.
set -euo pipefail
cd "$(dirname "$0")"
runs=${1:-15}
source scripts/setup.sh
ensure_bench_packages
mkdir -p build-bench
if ! build build-bench -DQUILLOX_BUILD_BENCH=ON -DQUILLOX_BUILD_TESTS=OFF \
    >build-bench/build.log 2>&1; then
    tail -40 build-bench/build.log >&2
    echo "bench: the build failed, see build-bench/build.log" >&2
    exit 2
fi
bin=build-bench/bin
figures=build-bench/figures.txt
: >"$figures"

# A private display and session bus, the same for both programs of the start-up figure.
source scripts/xvfb.sh
start_xvfb || exit 2
runtime=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$runtime"' EXIT

# Each program prints its figures as lines "figure|...", and exits 1 on a missed target.
measure() {
    local output
    output=$("$@" 2>/dev/null) || [ $? -eq 1 ] || { echo "bench: $1 failed" >&2; exit 2; }
    grep '^figure|' <<<"$output" >>"$figures"
}
# Each set of fonts is all that fontconfig sees, through a private configuration that keeps
# the system's rules and caches: the fonts of a fresh machine, and those with the Noto set
# that KDE Plasma brings. fc-match shows what stands in for Verdana, the window's font.
few_fonts=(/usr/share/fonts/truetype/dejavu /usr/share/fonts/opentype/urw-base35
    /usr/share/fonts/type1/urw-base35)
plasma_fonts=("${few_fonts[@]}" /usr/share/fonts/truetype/noto /usr/share/fonts/opentype/noto)
# font_config NAME FOLDER...: writes the configuration, fills its caches, prints its path.
font_config() {
    local name=$1 folder config=$runtime/fonts-$1.conf
    shift
    {
        echo '<?xml version="1.0"?>'
        echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
        echo '<fontconfig>'
        for folder in "$@"; do
            if [ -d "$folder" ]; then echo "  <dir>$folder</dir>"; fi
        done
        echo '  <cachedir>/var/cache/fontconfig</cachedir>'
        echo "  <cachedir>$runtime/fonts-$name-cache</cachedir>"
        echo '  <include ignore_missing="yes">/etc/fonts/conf.d</include>'
        echo '</fontconfig>'
    } >"$config"
    FONTCONFIG_FILE=$config fc-cache >/dev/null 2>&1 || true
    echo "$config"
}
# start_up NAME CONFIG: the start-up figures among one set of fonts.
start_up() {
    local faces standin
    faces=$(FONTCONFIG_FILE=$2 fc-list | wc -l)
    standin=$(FONTCONFIG_FILE=$2 fc-match -f '%{family[0]}' Verdana)
    echo "start-up among $1 ($faces faces, Verdana drawn as $standin): $runs runs of each..." >&2
    DISPLAY=$display XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=xcb FONTCONFIG_FILE=$2 \
        measure dbus-run-session -- "$bin/startup_bench" "$runs" "$bin/quillox" \
        "$bin/bare_dialog" "$1"
}
start_up "few fonts" "$(font_config few "${few_fonts[@]}")"
start_up "Plasma's fonts" "$(font_config plasma "${plasma_fonts[@]}")"
echo "Enter..." >&2
XDG_RUNTIME_DIR=$runtime measure "$bin/enter_bench"
echo "load..." >&2
measure "$bin/load_bench"
echo "start-up under Wine: $runs runs of each..." >&2
scripts/windows-build.sh build-windows >build-bench/windows-build.log 2>&1 ||
    { tail -40 build-bench/windows-build.log >&2; echo "bench: the Windows build failed" >&2; exit 2; }
measure /usr/bin/python3 bench/wine_startup.py "$runs" build-windows/bin/quillox.exe \
    build-windows/bin/bare_dialog.exe build-bench/wine

{
    echo "figure|Quillox|baseline|ratio|target|result"
    cut -d'|' -f2- "$figures"
} | column -t -s'|'
if grep -q '|miss$' "$figures"; then
    exit 1
fi
