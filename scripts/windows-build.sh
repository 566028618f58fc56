#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Windows program, quillox.exe, and its tests into build-windows/ (or the folder
# given): installs what is missing, builds Qt for Windows once per machine
# (scripts/windows-qt.sh), then configures through that Qt's qt-cmake and builds.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
ensure_windows_packages
folder="${1:-build-windows}"
qt=$(scripts/windows-qt.sh)
"$qt/bin/qt-cmake" -S . -B "$folder" -G Ninja -DQUILLOX_BUILD_TESTS=ON
cmake --build "$folder"
