#!/usr/bin/env bash
# ./bench.sh [RUNS]: builds the benchmarks into build-bench/ and prints a table of figures,
# each one Quillox against a baseline measured side by side in the same run:
#   start-up  time to a mapped window and peak RSS then, quillox against a bare Qt dialog,
#             started alternately RUNS times each (default 15) on a private virtual display
#   Enter     PrvekDMflag_KeyPress of 65535 with 16 flags against one forced repaint
#   load      LoadDefinitions of a 99-line file against reading its bytes whole
# Exits 1 when a figure misses its target. BENCHMARKS.md records a run.
set -euo pipefail
cd "$(dirname "$0")"
runs=${1:-15}
source scripts/setup.sh
ensure_packages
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
echo "start-up: $runs runs of each program..." >&2
DISPLAY=$display XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=xcb \
    measure dbus-run-session -- "$bin/startup_bench" "$runs" "$bin/quillox" "$bin/bare_dialog"
echo "Enter..." >&2
XDG_RUNTIME_DIR=$runtime measure "$bin/enter_bench"
echo "load..." >&2
measure "$bin/load_bench"

{
    echo "figure|Quillox|baseline|ratio|target|result"
    cut -d'|' -f2- "$figures"
} | column -t -s'|'
if grep -q '|miss$' "$figures"; then
    exit 1
fi
