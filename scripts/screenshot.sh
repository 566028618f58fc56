#!/usr/bin/env bash
# screenshot.sh PROGRAM OUTPUT.png: starts PROGRAM on a private virtual display, waits for
# its window, saves a picture of the screen and ends it again.
set -euo pipefail
program=$1
output=$2
display=""
for number in $(seq 90 140); do
    if [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ]; then
        display=":$number"
        break
    fi
done
[ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "${app:-}" "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
DISPLAY=$display "$program" &
app=$!
for _ in $(seq 100); do
    if DISPLAY=$display xdotool search --onlyvisible --name "Quillox" >/dev/null 2>&1; then
        break
    fi
    kill -0 "$app" 2>/dev/null || { echo "the program ended before its window appeared" >&2; exit 1; }
    sleep 0.1
done
sleep 0.5 # let the first paint land
DISPLAY=$display import -window root "$output"
echo "$output"
