#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# theme-screenshots.sh [PROGRAM [FOLDER]]: shows the window as a desktop user finds it, under
# the metacity window manager on a private virtual display, with no desktop theme (light) and
# with GNOME's dark theme as Qt's GTK 3 platform theme passes it on (dark), each also at a
# device scale of 2. In each it types 5 into the value box, presses Enter and saves the
# window with its frame into FOLDER (default build/theme/):
#   THEME-enter.png       after Enter: toggles 0 and 2 on, the focus in the value box
#   THEME-focus-on.png    after Tab: the focus on toggle 0, which is on
#   THEME-focus-off.png   after another Tab: the focus on toggle 1, which is off
# THEME is light, dark, light-scale2 or dark-scale2. PROGRAM defaults to build/bin/quillox.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/bin/quillox}
folder=${2:-build/theme}
mkdir -p "$folder"

source scripts/xvfb.sh
runtime=$(mktemp -d)
app="" wm="" bus=""
stop() {
    local pid
    for pid in "$@"; do
        if [ -n "$pid" ] && kill "$pid" 2>/dev/null; then
            wait "$pid" 2>/dev/null || true # the bus is no child of ours
        fi
    done
    return 0
}
trap 'stop "$app" "$wm" "$bus" "${xvfb:-}"; rm -rf "$runtime"' EXIT

# Large enough for the window at scale 2.
start_xvfb 1600x1000
export DISPLAY=$display XDG_RUNTIME_DIR=$runtime
# A session bus as a desktop has one; metacity and the GTK theme read their settings on it.
eval "$(dbus-launch --sh-syntax)"
bus=$DBUS_SESSION_BUS_PID

# The window with the frame the window manager put around it.
shoot() {
    local frame
    frame=$(xwininfo -tree -id "$1" | awk '/Parent window id/ {print $4}')
    sleep 0.4 # let the repaint land
    import -window "$frame" "$2"
    echo "$2"
}

# shoot_theme NAME SCALE [VARIABLE=VALUE...]: one program run in the environment given.
shoot_theme() {
    local name=$1 scale=$2
    shift 2
    stop "$wm"
    env -u QT_QPA_PLATFORMTHEME -u GTK_THEME "$@" metacity --replace --sm-disable --no-composite \
        >"$runtime/metacity.log" 2>&1 &
    wm=$!
    sleep 1 # metacity takes over the display
    env -u QT_QPA_PLATFORMTHEME -u GTK_THEME -u QT_QPA_PLATFORM QT_SCALE_FACTOR="$scale" "$@" \
        "$program" >"$runtime/quillox.log" 2>&1 &
    app=$!
    local window
    window=$(wait_for_window "$app")
    xdotool windowactivate --sync "$window"
    # Into the value box (logical 32, 16, 129 x 24), select its text, type 5 and press Enter.
    xdotool mousemove --window "$window" $((96 * scale)) $((28 * scale)) click 1
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 50 5
    xdotool key Return
    shoot "$window" "$folder/$name-enter.png"
    xdotool key Tab
    shoot "$window" "$folder/$name-focus-on.png"
    xdotool key Tab
    shoot "$window" "$folder/$name-focus-off.png"
    stop "$app"
    app=""
}

dark=(QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark)
shoot_theme light 1
shoot_theme dark 1 "${dark[@]}"
shoot_theme light-scale2 2
shoot_theme dark-scale2 2 "${dark[@]}"
