#!/usr/bin/env bash
# screenshot.sh PROGRAM OUTPUT.png: starts PROGRAM on a private virtual display, waits for
# its window, saves a picture of the screen and ends it again.
set -euo pipefail
program=$1
output=$2
source "$(dirname "$0")/xvfb.sh"
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null || true' EXIT
start_xvfb 90 140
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
