#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# compare_pictures.sh SCRATCH PICTURE...: makes the docs' pictures named (light, dark, wine)
# again with scripts/doc-pictures.sh into the folder SCRATCH and compares each, pixel by
# pixel, with the one committed in docs/images/. Fails naming every picture that differs,
# with the command that makes them again. The programs are doc-pictures.sh's, as it is given
# them (QUILLOX_PROGRAM, QUILLOX_WINDOWS_PROGRAM).
set -euo pipefail
source=$(realpath "$(dirname "$0")/../..")
scratch=$1
shift
rm -rf "$scratch"
mkdir -p "$scratch"
"$source/scripts/doc-pictures.sh" "$scratch" "$@"

status=0
for picture in "$@"; do
    name=window-$picture.png
    # compare exits with 1 and prints the number of pixels that differ, or with 2 and a
    # message where it cannot compare, such as for pictures of different sizes.
    outcome=0
    said=$(compare -metric AE "$source/docs/images/$name" "$scratch/$name" \
        "$scratch/differences-$name" 2>&1) || outcome=$?
    case $outcome in
        0) echo "docs/images/$name matches the window" ;;
        1) echo "docs/images/$name no longer matches the window: pixels that differ: $said." \
               "The window now: $scratch/$name; the differences in red:" \
               "$scratch/differences-$name" ;;
        *) echo "docs/images/$name no longer matches the window ($said)." \
               "The window now: $scratch/$name" ;;
    esac
    [ $outcome -eq 0 ] || status=1
done
if [ $status -ne 0 ]; then
    # The programs doc-pictures.sh takes unless told, named only where others were tested.
    settings=""
    if [ -n "${QUILLOX_PROGRAM:-}" ] &&
        ! [ "$QUILLOX_PROGRAM" -ef "$source/build/bin/quillox" ]; then
        settings+="QUILLOX_PROGRAM=$QUILLOX_PROGRAM "
    fi
    if [ -n "${QUILLOX_WINDOWS_PROGRAM:-}" ] &&
        ! [ "$QUILLOX_WINDOWS_PROGRAM" -ef "$source/build-windows/bin/quillox.exe" ]; then
        settings+="QUILLOX_WINDOWS_PROGRAM=$QUILLOX_WINDOWS_PROGRAM "
    fi
    echo "Where the change is meant, make the pictures again and commit them with it:"
    echo "    cd $source && ${settings}scripts/doc-pictures.sh docs/images $*"
fi
exit $status
