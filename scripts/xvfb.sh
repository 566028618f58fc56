# Starts a private virtual X display on the first free number from FIRST to LAST and waits
# until it answers. Sourced, not run: start_xvfb FIRST LAST [WIDTHxHEIGHT] sets `display`
# (":N") and `xvfb` (its process id); the caller ends it. The screen is 1024x768 unless
# given.
start_xvfb() {
    local number
    display=""
    for number in $(seq "$1" "$2"); do
        if [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ]; then
            display=":$number"
            break
        fi
    done
    [ -n "$display" ] || { echo "no free X display number from $1 to $2" >&2; return 1; }
    Xvfb "$display" -screen 0 "${3:-1024x768}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do
        DISPLAY=$display xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "Xvfb on $display did not answer" >&2
    return 1
}
