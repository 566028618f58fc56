#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# doc-pictures.sh [OUTDIR [PICTURE...]]: makes the pictures of the window that the README and
# docs/ show, from the built programs, into OUTDIR (default docs/images):
#   window-light.png  the Linux window under GNOME's light theme, with metacity's frame
#   window-dark.png   the same under GNOME's dark theme
#   window-wine.png   the Windows window under Wine, its client area
# PICTURE is light, dark or wine; without one, all three, wine only where the Windows build
# (with its tests' winprobe.exe beside quillox.exe) and Wine are there. Each shows the
# sample definition file beside the program with SAMPLE_VALUE entered. The programs are
# build/bin/quillox and build-windows/bin/quillox.exe, or QUILLOX_PROGRAM and
# QUILLOX_WINDOWS_PROGRAM.
# Two runs on the same kind of machine give the same pixels: one font (DejaVu Sans), one
# theme each, scale 1, a screen of a fixed size, and nothing read from the user's own
# settings. The tests docs.pictures (Linux build) and windows.docs.pictures (Windows build)
# make them again and compare them with these.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs/images}")
shift || true
pictures=("$@")
program=$(realpath -m "${QUILLOX_PROGRAM:-build/bin/quillox}")
windows_program=$(realpath -m "${QUILLOX_WINDOWS_PROGRAM:-build-windows/bin/quillox.exe}")
if [ ${#pictures[@]} -eq 0 ]; then
    pictures=(light dark)
    if [ -f "$windows_program" ] && [ -f "$(dirname "$windows_program")/winprobe.exe" ] &&
        [ -x /usr/lib/wine/wine64 ]; then
        pictures+=(wine)
    else
        echo "no Windows build or no Wine: window-wine.png is left as it is" >&2
    fi
fi
# 1556 = 4 + 16 + 512 + 1024: Weapons stay, Instant respawn, Low gravity and Infinite ammo on,
# spread over the rows.
SAMPLE_VALUE=1556

scratch=$(mktemp -d)
wine_session="" # a Wine session this script started, ended on the way out
finish() {
    if [ -n "$wine_session" ]; then
        /usr/bin/python3 -B tests/windows/wine_session.py stop "$wine_session" || true
    fi
    rm -rf "$scratch"
}
trap finish EXIT
mkdir -p "$out"

# DejaVu Sans alone, regular and bold: a folder of links to those files, read through the
# font sets' own fontconfig file.
fonts=/usr/share/fonts/truetype/dejavu
mkdir "$scratch/fonts"
ln -s "$fonts/DejaVuSans.ttf" "$fonts/DejaVuSans-Bold.ttf" "$scratch/fonts/"
sed -e "s|@FONT_FAMILY@|DejaVu Sans|" -e "s|@FONT_FOLDER@|$scratch/fonts|" \
    -e "s|@FONT_CACHE@|$scratch/fontcache|" \
    tests/desktopfonts/fonts.conf.in >"$scratch/fonts.conf"

# A home of its own: no settings of the user's reach the program or the window manager.
# Qt's GTK theme reads the caret's blink time alone (not gtk-cursor-blink): a blink longer
# than any run keeps the caret steady in the picture.
mkdir -p "$scratch/home/.config/gtk-3.0"
printf '[Settings]\ngtk-cursor-blink-time=2147483647\n' \
    >"$scratch/home/.config/gtk-3.0/settings.ini"

# The environment every picture is made in.
clean=(env -u QT_QPA_PLATFORM -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE -u QT_FONT_DPI
       -u QT_SCREEN_SCALE_FACTORS -u QT_ENABLE_HIGHDPI_SCALING -u QT_AUTO_SCREEN_SCALE_FACTOR
       -u GDK_SCALE -u GDK_DPI_SCALE -u GTK_THEME -u XDG_CURRENT_DESKTOP -u XDG_RUNTIME_DIR
       -u LANGUAGE
       HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config"
       XDG_CACHE_HOME="$scratch/home/.cache" XDG_DATA_HOME="$scratch/home/.local/share"
       FONTCONFIG_FILE="$scratch/fonts.conf" LC_ALL=C.UTF-8 QT_SCALE_FACTOR=1
       GSETTINGS_BACKEND=memory)

# linux_picture NAME GTK_THEME: the Linux window as a GNOME user with that theme sees it;
# metacity draws its frame in the same theme.
linux_picture() {
    "${clean[@]}" QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME="$2" \
        /usr/bin/python3 -B tests/docs/window_picture.py "$program" "$SAMPLE_VALUE" \
        "$out/window-$1.png"
}

# The Windows window, in the Wine session of the Windows tests where one is given
# (QUILLOX_WINE_SESSION), else in a session of its own whose prefix is kept beside the
# Windows build, made as the tests make theirs.
wine_picture() {
    local session=${QUILLOX_WINE_SESSION:-}
    if [ -z "$session" ]; then
        session=$(dirname "$(dirname "$windows_program")")/doc-pictures-wine
        wine_session=$session
        "${clean[@]}" /usr/bin/python3 -B tests/windows/wine_session.py start "$session"
    fi
    "${clean[@]}" QUILLOX_WINE_SESSION="$session" \
        /usr/bin/python3 -B tests/docs/wine_picture.py "$windows_program" \
        "$(dirname "$windows_program")/winprobe.exe" "$SAMPLE_VALUE" "$out/window-wine.png"
}

for picture in "${pictures[@]}"; do
    case $picture in
        light) linux_picture light Adwaita ;;
        dark) linux_picture dark Adwaita:dark ;;
        wine) wine_picture ;;
        *) echo "doc-pictures.sh: no picture named $picture (light, dark or wine)" >&2; exit 2 ;;
    esac
done
