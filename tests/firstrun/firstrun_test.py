#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The first run on a machine with no display, as ./run makes it: scripts/screenshot.sh
starts the built program on a virtual screen and saves a picture. Done several times over,
since the faults it guards against (a connection dropped by a server reset, a picture taken
before the window is there) show up in some runs only. Each picture must be a PNG of the
virtual screen's size with the painted window at the centre, where the program puts it when
no window manager runs.

usage: firstrun_test.py PROGRAM SCRIPTS_FOLDER OUTPUT_FOLDER
"""
import os
import pathlib
import re
import subprocess
import sys

RUNS = 5
SCREEN = (1024, 768)  # start_xvfb's screen
# The client area at 96 dots per inch; with no window manager there is no frame around it.
WINDOW = (560, 347)
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def no_display_env():
    return {key: value for key, value in os.environ.items()
            if key not in ("DISPLAY", "WAYLAND_DISPLAY")}


def magick(*arguments):
    return subprocess.run(arguments, check=True, capture_output=True, text=True,
                          timeout=60).stdout.strip()


def picture_of_empty_screen(scripts, path):
    """The virtual screen as start_xvfb makes it, with nothing on it: the background."""
    subprocess.run(
        ["bash", "-c", 'source "$1/xvfb.sh" && start_xvfb || exit 1\n'
         'DISPLAY=$display import -window root "$2"; status=$?\n'
         'kill "$xvfb"; exit $status', "empty-screen", scripts, str(path)],
        env=no_display_env(), check=True, timeout=120)


def area_unlike(picture, background):
    """(x, y, width, height) around every pixel that differs from the background, or None."""
    # A black frame keeps the trim from taking a differing corner for the background.
    box = magick("convert", str(picture), str(background), "-compose", "difference",
                 "-composite", "-threshold", "0", "-bordercolor", "black", "-border", "1",
                 "-format", "%@", "info:")
    width, height, x, y = map(int, re.fullmatch(r"(\d+)x(\d+)\+(\d+)\+(\d+)", box).groups())
    if width == 0 or height == 0:
        return None
    return x - 1, y - 1, width, height


def colours_in(picture, x, y, width, height):
    return int(magick("convert", str(picture), "-crop", f"{width}x{height}+{x}+{y}", "+repage",
                      "-format", "%k", "info:"))


def centred(screen, size):
    """The places a centred size may take: the centre rounds either way when odd."""
    return {(screen - size) // 2, (screen - size + 1) // 2}


def faults_in_picture(picture, background):
    if picture.read_bytes()[:8] != PNG_SIGNATURE:
        return ["not a PNG file"]
    kind, width, height = magick("identify", "-format", "%m %w %h", str(picture)).split()
    if (kind, int(width), int(height)) != ("PNG", *SCREEN):
        return [f"a {kind} of {width}x{height}, not a PNG of the screen's {SCREEN[0]}x{SCREEN[1]}"]
    area = area_unlike(picture, background)
    if area is None:
        return ["the empty screen: no window in it"]
    x, y, width, height = area
    if (width, height) != WINDOW or x not in centred(SCREEN[0], width) or \
            y not in centred(SCREEN[1], height):
        return [f"what differs from the empty screen is {width}x{height} at {x},{y}, "
                f"not the {WINDOW[0]}x{WINDOW[1]} window at the centre"]
    colours = colours_in(picture, *area)
    if colours < 2:
        return ["the window's place is one flat colour: nothing painted there"]
    return [f"ok: the window is {width}x{height} at {x},{y} with {colours} colours"]


def first_run(program, scripts, picture):
    """Faults in one run of screenshot.sh, or one line starting with "ok"."""
    picture.unlink(missing_ok=True)
    run = subprocess.run([str(scripts / "screenshot.sh"), program, str(picture)],
                         env=no_display_env(), capture_output=True, text=True, timeout=120)
    if run.returncode != 0:
        return [f"screenshot.sh ended with status {run.returncode}: {run.stderr.strip()}"]
    if run.stdout.strip().splitlines()[-1:] != [str(picture)]:
        return [f"screenshot.sh printed {run.stdout!r}, not the picture's path"]
    if not picture.exists():
        return ["screenshot.sh saved no picture"]
    return faults_in_picture(picture, pathlib.Path(picture.parent, "empty-screen.png"))


def main():
    program, scripts, output = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    output.mkdir(parents=True, exist_ok=True)
    picture_of_empty_screen(scripts, output / "empty-screen.png")
    failed = 0
    for run in range(1, RUNS + 1):
        picture = output / f"screenshot-{run}.png"
        results = first_run(program, scripts, picture)
        failed += not results[0].startswith("ok")
        for result in results:
            print(f"run {run} ({picture}): {result}")
    print(f"{RUNS - failed} of {RUNS} first runs showed the window")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
