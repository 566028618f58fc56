#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Qt for 64-bit Windows once per machine, from Debian's own qt6-base source (the same
# version as the Linux build), static and with only what Quillox needs, and prints the
# folder it is installed in. Later runs find it there and build nothing.
#
# The cache is ${QUILLOX_CACHE_DIR:-${XDG_CACHE_HOME:-~/.cache}/quillox}, outside every build
# tree; its Qt folder is named by the Qt version and a hash of the configure options, the
# cross toolchain file and the patches, so a change to any builds a new one beside the old.
#
# Changes to Qt are patch files in scripts/qt-patches/, applied in name order to the
# unpacked source; each says at its top why it is there.
#
# Besides Qt, the folder keeps what the Windows program's notices are made from: every
# qt_attribution.json of the source with the licence files it names, Qt's own licence
# texts, the configure summary, the source package's name, version and copyright record,
# and which of those files went into each object of each library (share/quillox-notices/).
#
# Usage: scripts/windows-qt.sh            builds when needed, prints the folder
#        scripts/windows-qt.sh --folder   prints the folder, builds nothing
set -euo pipefail
cd "$(dirname "$0")/.."

# The one list of configure options. Everything Quillox does not use is off: network, SQL,
# D-Bus, OpenGL, printing, XML, concurrency. Debian's source has no wintab.h, so tablet
# events go too, and its zstd patch wants a shared zstd, which MinGW does not have.
QT_CONFIGURE_OPTIONS=(
    -release -static -static-runtime
    -nomake examples -nomake tests
    -no-opengl -no-feature-dynamicgl -no-dbus -no-feature-tabletevent -no-zstd
    -no-feature-network -no-feature-sql -no-feature-printsupport -no-feature-xml
    -no-feature-concurrent
    -qt-zlib -qt-libpng -qt-pcre -qt-harfbuzz -qt-freetype -no-libjpeg
)
TOOLCHAIN_SOURCE=cmake/mingw-w64-x86_64.cmake
PATCH_FOLDER=scripts/qt-patches

qt_version() {
    dpkg-query -W -f='${Version}' qt6-base-dev | sed 's/[+~-].*//'
}

cache_root() {
    echo "${QUILLOX_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/quillox}"
}

qt_folder() {
    local hash
    hash=$({
        printf '%s\n' "${QT_CONFIGURE_OPTIONS[@]}"
        cat "$TOOLCHAIN_SOURCE"
        cat "$PATCH_FOLDER"/*.patch 2>/dev/null || true
        echo notices-1 # the layout of share/quillox-notices: a new one needs a new folder
    } | sha256sum | cut -c1-12)
    echo "$(cache_root)/qt-$(qt_version)-mingw-w64-static-$hash"
}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# apt-get source needs a deb-src entry. Derive one from the machine's own Debian entries,
# so that the source comes from wherever its binaries come from.
ensure_deb_src() {
    if apt-get source --print-uris qt6-base >/dev/null 2>&1; then
        return
    fi
    local list=/etc/apt/sources.list.d/quillox-deb-src
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types:.*$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
            as_root tee "$list.sources" >/dev/null
    else
        grep -h '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
            sed 's/^deb /deb-src /' | as_root tee "$list.list" >/dev/null
    fi
    as_root apt-get update -q
}

fetch_source() {
    local work=$1
    mkdir -p "$work"
    (cd "$work" && apt-get source --download-only "qt6-base=$(dpkg-query -W -f='${Version}' qt6-base-dev)")
    rm -rf "$work/qtbase"
    dpkg-source -x "$work"/qt6-base_*.dsc "$work/qtbase" >/dev/null
}

apply_patches() {
    local source=$1 patch
    for patch in "$PATCH_FOLDER"/*.patch; do
        [ -e "$patch" ] || continue
        echo "Applying $patch" >&2
        patch -d "$source" -p1 --forward --batch <"$patch"
    done
}

# keep_notice_sources SOURCE BUILD PREFIX: what the notices of a program linked against
# this Qt are made from, kept since the source folder goes once Qt is installed.
keep_notice_sources() {
    local source=$1 build=$2 notices=$3/share/quillox-notices
    rm -rf "$notices"
    mkdir -p "$notices/source"
    (
        cd "$source"
        find . -name qt_attribution.json -not -path './tests/*' -not -path './examples/*' |
            while read -r json; do
                local folder
                folder=$(dirname "$json")
                mkdir -p "$notices/source/$folder"
                cp "$json" "$notices/source/$folder/"
                # The licence files each entry names, relative to its own folder.
                python3 - "$json" <<'PY' | while read -r file; do
import json, sys
# Some of Qt's files break lines inside strings, which strict JSON does not allow.
data = json.loads(open(sys.argv[1], encoding="utf-8").read(), strict=False)
for entry in data if isinstance(data, list) else [data]:
    for key in ("LicenseFile", "LicenseFiles", "CopyrightFile"):
        value = entry.get(key)
        for name in ([value] if isinstance(value, str) else value or []):
            print(name)
PY
                    [ -f "$folder/$file" ] || continue
                    mkdir -p "$notices/source/$(dirname "$folder/$file")"
                    cp "$folder/$file" "$notices/source/$folder/$file"
                done
            done
        cp LICENSE.* "$notices/source/" 2>/dev/null || true
        [ -d LICENSES ] && cp -r LICENSES "$notices/source/"
    )
    cp "$build/config.summary" "$notices/"
    # Which of those files went into each object of each library, for the notices to name
    # only what a program's linker took; and the source package's own copyright record.
    python3 packaging/windows/record_qt_sources.py "$build" "$source" "$notices/linked-sources"
    cp "$source/debian/copyright" "$notices/debian-copyright"
    dpkg-parsechangelog -l "$source/debian/changelog" -S Version >"$notices/source-version"
    echo qt6-base >"$notices/source-package"
}

build_qt() {
    local prefix=$1
    local work
    work="$(cache_root)/build-$(basename "$prefix")"
    ensure_deb_src
    fetch_source "$work"
    apply_patches "$work/qtbase"
    mkdir -p "$prefix"
    # qt-cmake keeps using the toolchain file it was configured with.
    cp "$TOOLCHAIN_SOURCE" "$prefix/mingw-w64-x86_64.cmake"
    local started=$SECONDS
    mkdir -p "$work/build"
    (
        cd "$work/build"
        ../qtbase/configure -prefix "$prefix" "${QT_CONFIGURE_OPTIONS[@]}" \
            -xplatform win32-g++ -qt-host-path /usr -- \
            -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
        cmake --build . --parallel
        cmake --install .
    )
    keep_notice_sources "$work/qtbase" "$work/build" "$prefix"
    echo "$((SECONDS - started))" >"$prefix/build-seconds"
    touch "$prefix/.complete"
    rm -rf "$work"
}

main() {
    local prefix
    prefix=$(qt_folder)
    if [ "${1:-}" = --folder ]; then
        echo "$prefix"
        return
    fi
    if [ ! -f "$prefix/.complete" ]; then
        echo "Building Qt $(qt_version) for Windows once, into $prefix (about 20 minutes)" >&2
        rm -rf "$prefix"
        build_qt "$prefix" >&2
    fi
    echo "$prefix"
}

main "$@"
