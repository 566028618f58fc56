# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts a private virtual X display. Sourced, not run: start_xvfb [WIDTHxHEIGHT] sets
# `display` (":N") and `xvfb` (its process id); the caller ends it. The screen is 1024x768
# unless given.
#
# Every virtual display the scripts start comes from here, and the e2e tests'
# tests/e2e/desktop.py starts Xvfb with the same flags, because each one closes a race:
#   -displayfd  the server takes a free display number itself and writes it once it accepts
#               connections, so there is no scanning for a free number, no lock-file race
#               with another run, and no polling: reading the number is the wait;
#   -noreset    without it the server resets when its last client leaves (a probe, or
#               xdotool looking for the window), and a client connecting at that moment
#               is dropped: "could not connect to display";
#   -nolisten tcp  local clients only.
start_xvfb() {
    local size=${1:-1024x768} folder number=""
    folder=$(mktemp -d)
    mkfifo "$folder/displayfd"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset \
        3>"$folder/displayfd" >/dev/null 2>"$folder/xvfb.log" &
    xvfb=$!
    # Ends with the number, or at once with nothing when the server dies before it is ready.
    read -r -t 30 number <"$folder/displayfd" || true
    if [ -z "$number" ]; then
        echo "Xvfb did not start:" >&2
        tail -5 "$folder/xvfb.log" >&2
        kill "$xvfb" 2>/dev/null || true
        rm -rf "$folder"
        return 1
    fi
    rm -rf "$folder" # the server keeps writing to its open, now nameless, log
    display=":$number"
}

# wait_for_window PID: prints the id of the visible window named Quillox once it is mapped;
# fails when process PID ends first or no such window appears within ten seconds.
wait_for_window() {
    local id
    for _ in $(seq 100); do
        if id=$(xdotool search --onlyvisible --name Quillox 2>/dev/null | head -1) && [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        kill -0 "$1" 2>/dev/null || { echo "the program ended before its window appeared" >&2; return 1; }
        sleep 0.1
    done
    echo "no Quillox window appeared" >&2
    return 1
}
