#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# font-screenshots.sh [BUILD]: shows the window as a desktop user finds it under each font
# that stands in for Verdana, chosen through the widget tests' fontconfig files (in
# BUILD/tests/desktopfonts/, made when BUILD is configured with the tests), under the
# metacity window manager on a private virtual display. Types 5 into the value box, presses
# Enter, and saves the window with its frame as BUILD/fonts/FONT-SCALE.png, where SCALE is
# the toolkit's scale factor, or 144dpi-unscaled for a desktop of 144 dots per inch with the
# toolkit's scaling turned off. Prints each picture's path and the window's client size.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
program=$build/bin/quillox
fonts=$(realpath "$build/tests/desktopfonts") # fontconfig reads a relative name in its own folder
folder=$build/fonts
mkdir -p "$folder"
[ -f "$fonts/noto.conf" ] || { echo "no $fonts/noto.conf: configure $build with the tests" >&2; exit 1; }

source scripts/xvfb.sh
runtime=$(mktemp -d)
app="" wm=""
stop() {
    local pid
    for pid in "$@"; do
        if [ -n "$pid" ] && kill "$pid" 2>/dev/null; then
            wait "$pid" 2>/dev/null || true
        fi
    done
    return 0
}
trap 'stop "$app" "$wm" "${xvfb:-}"; rm -rf "$runtime"' EXIT

start_xvfb 1600x1000
export DISPLAY=$display XDG_RUNTIME_DIR=$runtime
metacity --replace --sm-disable --no-composite >"$runtime/metacity.log" 2>&1 &
wm=$!
sleep 1 # metacity takes over the display

# shoot FONT NAME [VARIABLE=VALUE...]: one program run under FONT's fontconfig file.
shoot() {
    local font=$1 name=$2
    shift 2
    env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u QT_ENABLE_HIGHDPI_SCALING \
        FONTCONFIG_FILE="$fonts/$font.conf" "$@" "$program" >"$runtime/quillox.log" 2>&1 &
    app=$!
    local window frame size
    window=$(wait_for_window "$app")
    xdotool windowactivate --sync "$window"
    # Into the value box, whose middle lies a third of the way across the window's first
    # fifteenth; select its text, type 5 and press Enter.
    size=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
    xdotool mousemove --window "$window" $((${size%x*} * 96 / 560)) $((${size#*x} * 28 / 347)) click 1
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 50 5
    xdotool key Return
    frame=$(xwininfo -tree -id "$window" | awk '/Parent window id/ {print $4}')
    sleep 0.4 # let the repaint land
    import -window "$frame" "$folder/$font-$name.png"
    echo "$folder/$font-$name.png: client area $size"
    stop "$app"
    app=""
}

for font in noto cantarell dejavu liberation; do
    shoot "$font" x1 QT_SCALE_FACTOR=1
done
for scale in 1.25 1.5 2; do
    shoot noto "x$scale" QT_SCALE_FACTOR="$scale"
done
# The desktop's dots per inch as Qt reads them, from the X resources.
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	144"
shoot noto 144dpi-unscaled QT_ENABLE_HIGHDPI_SCALING=0
shoot noto 144dpi-scaled
