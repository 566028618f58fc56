# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""A picture of the Windows window for the docs: quillox.exe, beside the definition file it
ships with, in the Wine session of the Windows tests, a value entered with real keys; saved
once the toggles show the value's flags, cropped to the client area. The frame is left out:
under Wine the session's window manager draws it, not Windows.

usage: wine_picture.py QUILLOX_EXE WINPROBE_EXE VALUE OUTPUT.png   (QUILLOX_WINE_SESSION set)

winprobe.exe, the window tests' probe, reads the value box back through the clipboard.
"""

import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "windows"))
sys.path.insert(0, HERE)

import test_window  # noqa: E402  (the window tests' helpers: start, find, click, read)
from polling import wait_until  # noqa: E402
from window_picture import POINTER_REST, flags_of, grab_when_still, read_definitions  # noqa: E402

TOGGLE_ROWS = 16
# Windows' setting for a caret that does not blink (Control Panel, Keyboard): the picture
# then shows the caret whenever it is taken.
CARET_SETTINGS = r"HKCU\Control Panel\Desktop"
STEADY_CARET = ("/v", "CursorBlinkRate", "/d", "-1", "/f")


def take_picture(program, probe, value, output, workdir):
    definitions = read_definitions(os.path.join(os.path.dirname(program), "quillox.ini"))
    expected = flags_of(value, definitions)
    test_window.WineWindowTest.program = program
    test_window.WineWindowTest.probe = probe
    test_window.WineWindowTest.setUpClass()
    # The window tests' helpers, used outside a test run: cleanups are run here.
    wine = test_window.WineWindowTest()
    try:
        wine.run_under_wine("reg", "add", CARET_SETTINGS, *STEADY_CARET)
        wine.addCleanup(wine.run_under_wine, "reg", "delete", CARET_SETTINGS, "/v",
                        "CursorBlinkRate", "/f")
        # The pointer off the window from the start: Wine notices that the pointer has left
        # a control only at its next look, a few hundred milliseconds on, and a picture
        # taken before would show the control lit as under the pointer.
        wine.user._xdotool("mousemove", *map(str, POINTER_REST))
        wine.start()
        window = wine.window()
        off_face = wine.colour(window, test_window.toggle_face(TOGGLE_ROWS - 1))
        # By keyboard alone: the first toggle has the focus at the start, the value box
        # comes before it.
        wine.user.focus(str(window.id))
        wine.user.press("shift+Tab", "ctrl+a")
        wine.user.type(value)
        wine.user.press("Return")
        wait_until(lambda: wine.toggles_on(window, TOGGLE_ROWS, off_face) == expected,
                   f"the toggles of {sorted(expected)} to be on")
        grab_when_still(wine.env, window.id, output, workdir)
        # Read only now: reading selects the value box's text.
        shown = wine.value_box_text(window)
        if shown != value:
            raise AssertionError(f"the value box shows {shown!r}, not {value!r}")
    finally:
        wine.doCleanups()
        test_window.WineWindowTest.tearDownClass()


def main():
    program, probe, value, output = sys.argv[1:5]
    with tempfile.TemporaryDirectory(prefix="quillox-wine-picture-") as workdir:
        take_picture(os.path.abspath(program), os.path.abspath(probe), value,
                     os.path.abspath(output), workdir)
    print(output)


if __name__ == "__main__":
    main()
