# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""A picture of the Linux window for the docs: the program, beside the definition file it
ships with, on a private desktop under metacity, a value entered as a user enters it; saved
once the window shows the value and its flags, cropped to the window and its frame.

usage: window_picture.py PROGRAM VALUE OUTPUT.png

Fonts, theme and home folder come from the environment, which doc-pictures.sh sets.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

import processes  # noqa: E402
import x11  # noqa: E402
from desktop import VirtualDesktop  # noqa: E402
from fixtures import Definitions, FlagDefinition  # noqa: E402
from polling import SETTLE_TIME, wait_until  # noqa: E402
from quillox_process import QuilloxProcess  # noqa: E402
from quillox_user import CAPTION_MARK  # noqa: E402
from user_input import UserInput  # noqa: E402
from window_checks import expect_window  # noqa: E402

WINDOW_MANAGER = "metacity"
# Where the pointer rests while the picture is taken: off the window, so that nothing in it
# shows a hover.
POINTER_REST = (0, 0)
PAINT_TIMEOUT = 10.0


def read_definitions(path):
    """The definition file as the cases' Definitions, to tell which toggles a value sets."""
    with open(path, encoding="utf-8") as file:
        lines = file.read().splitlines()
    count = int(lines[1])
    flags = tuple(FlagDefinition(lines[2 + 2 * k], lines[3 + 2 * k]) for k in range(count))
    return Definitions(lines[0], flags)


def flags_of(value, definitions):
    return {bit for bit in range(len(definitions.flags)) if int(value) >> bit & 1}


def grab(env, window_id, path):
    """Saves the window as the screen shows it, without the PNG chunks that carry the time."""
    subprocess.run(["import", "-window", str(window_id), "-strip",
                    "-define", "png:exclude-chunks=date,time", path],
                   env=env, check=True, capture_output=True, timeout=20)


def grab_when_still(env, window_id, path, folder):
    """Grabs the window until two grabs in a row, SETTLE_TIME apart, are the same pixels, and
    keeps that one: a repaint still under way shows as a difference."""
    previous = os.path.join(folder, "previous.png")
    current = os.path.join(folder, "current.png")
    grab(env, window_id, previous)

    def still():
        time.sleep(SETTLE_TIME)
        grab(env, window_id, current)
        same = subprocess.run(["compare", "-metric", "AE", previous, current, "null:"],
                              capture_output=True, timeout=20).returncode == 0
        os.replace(current, previous)
        return same

    wait_until(still, "the window to stop changing", PAINT_TIMEOUT)
    shutil.move(previous, path)


def take_picture(program, value, output, workdir):
    desktop = VirtualDesktop(workdir, WINDOW_MANAGER)
    desktop.start()
    try:
        # The accessibility library finds the buses through this process's environment.
        os.environ.clear()
        os.environ.update(desktop.env)
        from quillox_user import QuilloxUser  # needs the accessibility bus

        shipped = os.path.join(os.path.dirname(program), "quillox.ini")
        definitions = read_definitions(shipped)
        process = QuilloxProcess(program, desktop.env, workdir, definitions)
        shutil.copyfile(shipped, os.path.join(process.folder, "quillox.ini"))  # byte for byte
        try:
            process.start()
            user = QuilloxUser(process, UserInput(desktop.env), screenshot_dir=None)
            user.wait_for_main_window()
            user.enter_value(value)
            expect_window(user, value, flags_of(value, definitions), definitions)
            window = x11.ClientWindow(desktop.env["DISPLAY"],
                                      user.input.wait_for_window(process.pid, CAPTION_MARK))
            # The frame of the active window, as a user sees the window they work in.
            wait_until(lambda: x11.active_window(desktop.env["DISPLAY"]) == window.id,
                       "the window to be the active one")
            user.input._xdotool("mousemove", *map(str, POINTER_REST))
            grab_when_still(desktop.env, window.frame_id(), output, workdir)
        finally:
            process.stop()
    finally:
        desktop.stop()


def main():
    program, value, output = sys.argv[1:4]
    signal.signal(signal.SIGTERM, lambda signum, frame: sys.exit(f"terminated by {signum}"))
    processes.adopt_orphans()
    try:
        with tempfile.TemporaryDirectory(prefix="quillox-picture-") as workdir:
            take_picture(os.path.abspath(program), value, os.path.abspath(output), workdir)
    finally:
        processes.end_adopted_orphans()
    print(output)


if __name__ == "__main__":
    main()
