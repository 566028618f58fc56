#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# ./fuzz.sh [SECONDS]: builds the libFuzzer targets with clang into build-fuzz/ and runs
# each for SECONDS (default 20) on a fresh copy of its seeds from fuzz/corpus/. Fails when
# a target finds an input that breaks a property or crashes; the input is kept in
# build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")"
seconds=${1:-20}
source scripts/setup.sh
ensure_packages
mkdir -p build-fuzz
if ! CC=clang CXX=clang++ build build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DQUILLOX_BUILD_FUZZ=ON \
    -DQUILLOX_BUILD_WINDOW=OFF -DQUILLOX_BUILD_TESTS=OFF >build-fuzz/build.log 2>&1; then
    tail -40 build-fuzz/build.log >&2
    echo "fuzz: the build failed, see build-fuzz/build.log" >&2
    exit 1
fi

failed=()
for target in loader numbertext commandline; do
    corpus=build-fuzz/corpus/$target
    findings=build-fuzz/findings/$target
    log=build-fuzz/$target-fuzz.log
    rm -rf "$corpus"
    mkdir -p "$corpus" "$findings"
    cp fuzz/corpus/$target/* "$corpus"/
    if build-fuzz/bin/${target}_fuzz -max_total_time="$seconds" -artifact_prefix="$findings/" \
        "$corpus" >"$log" 2>&1; then
        echo "fuzz $target: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log"), no fault"
    else
        echo "fuzz $target: FAILED, the input is in $findings/" >&2
        grep -E -A3 'property broken|ERROR: |runtime error|SUMMARY' "$log" | head -30 >&2 || true
        failed+=("$target")
    fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz: failed: ${failed[*]}" >&2; exit 1; }
