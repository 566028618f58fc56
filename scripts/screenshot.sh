#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# screenshot.sh PROGRAM OUTPUT.png: starts PROGRAM on a private virtual display, waits until
# its window is mapped and painted, saves a picture of the whole screen and ends it again.
set -euo pipefail
program=$1
output=$2
source "$(dirname "$0")/xvfb.sh"
scratch=$(mktemp -d)
trap 'kill ${app:-} ${xvfb:-} 2>/dev/null || true; rm -rf "$scratch"' EXIT
start_xvfb
export DISPLAY=$display
# A runtime folder of its own where the session gives none, as a desktop session would.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    mkdir -m 700 "$scratch/runtime"
    export XDG_RUNTIME_DIR=$scratch/runtime
fi
# On this display whatever else the environment names.
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" &
app=$!

# Each wait gives up after 30 seconds: enough for a first start on a busy machine.
window=""
for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name "Quillox" 2>/dev/null | head -1) || true
    [ -n "$window" ] && break
    kill -0 "$app" 2>/dev/null || { echo "the program ended before its window appeared" >&2; exit 1; }
    sleep 0.1
done
[ -n "$window" ] || { echo "no Quillox window appeared" >&2; exit 1; }

# A window mapped but not yet painted shows what lay beneath it, or one flat colour. Painted
# means more than two colours, and the same picture twice in a row.
previous="" painted=""
for _ in $(seq 150); do
    import -window "$window" "$scratch/window.png" 2>/dev/null || true
    current=$(identify -format '%k %#' "$scratch/window.png" 2>/dev/null) || current=""
    if [ "${current%% *}" -gt 2 ] 2>/dev/null && [ "$current" = "$previous" ]; then
        painted=yes
        break
    fi
    previous=$current
    sleep 0.2
done
[ -n "$painted" ] || echo "the window did not finish painting; the picture shows it as it is" >&2
import -window root "$output"
echo "$output"
