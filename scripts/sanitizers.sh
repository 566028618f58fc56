#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# scripts/sanitizers.sh: builds everything into build-asan/ with AddressSanitizer and
# UndefinedBehaviorSanitizer, every report fatal, and runs the core and widget tests there
# on the offscreen platform. Quiet but for one line when all is well; fails on a failing
# test and on any sanitizer report, and then shows them.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
ensure_test_packages

checks="-fsanitize=address,undefined -fno-sanitize-recover=all"
# The tests run at build time too (listing their cases), so the options hold for both.
# Leak checking needs no suppressions: nothing leaks, not even in the system libraries.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen

mkdir -p build-asan
if ! build build-asan -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="$checks -O1 -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="$checks" -DCMAKE_SHARED_LINKER_FLAGS="$checks" \
    >build-asan/build.log 2>&1; then
    tail -40 build-asan/build.log >&2
    echo "sanitizers: the build failed, see build-asan/build.log" >&2
    exit 1
fi

log=build-asan/tests.log
status=0
ctest --test-dir build-asan -L 'core|widget' --output-on-failure >"$log" 2>&1 || status=$?
# A report in a child process, or one a test swallowed, counts as well.
if grep -E -q 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$log"; then
    grep -E -A12 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$log" | head -60 >&2 || true
    status=1
fi
if [ "$status" -ne 0 ]; then
    grep -E -B2 -A30 'Failed|\*\*\*' "$log" | head -120 >&2 || true
    echo "sanitizers: FAILED, see $log" >&2
    exit 1
fi
echo "sanitizers: $(grep -E 'tests passed' "$log") under ASan and UBSan"
