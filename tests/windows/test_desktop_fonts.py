# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""quillox.exe among a desktop's fonts under Wine, which sees the machine's own: Debian's
whole Noto (some 2,400 files), its colour emoji and CJK; and with no Verdana in the prefix,
as on a Windows without Microsoft's core fonts. Definition files hold emoji of every kind
in their title, names and descriptions, which the toolkit looks for among all those fonts.
The window shows, draws its title, and closes with status 0; and its text is in a sans
serif: the ink of its headings is the ink the window draws where Verdana is the sans serif
that should stand in for it, and not that of a serif in Verdana's place.

usage: test_desktop_fonts.py QUILLOX_EXE WINPROBE_EXE SCREENSHOT_DIR
       (QUILLOX_WINE_SESSION set)
"""

import glob
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import test_window  # noqa: E402
import wine_session  # noqa: E402
from polling import WaitTimeout  # noqa: E402
from test_window import windows_path  # noqa: E402

# The kinds of emoji: one character, a joined family, a skin tone, a flag, a keycap, and
# one that is text style unless a variation selector (here none) asks for colour.
EMOJI = {
    "single": "\U0001F44D",
    "rocket": "\U0001F680",
    "joined": "\U0001F468\u200D\U0001F469\u200D\U0001F467",
    "skin tone": "\U0001F44D\U0001F3FD",
    "flag": "\U0001F1E8\U0001F1FF",
    "keycap": "1\uFE0F\u20E3",
    "shield without VS16": "\U0001F6E1",
}
# A desktop's fonts, as the machine has them: what the toolkit searches for an emoji.
DESKTOP_FONTS = {
    "fonts-noto": ("/usr/share/fonts/truetype/noto/*", 2000),
    "fonts-noto-color-emoji": ("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", 1),
    "fonts-noto-cjk": ("/usr/share/fonts/opentype/noto/NotoSansCJK-*.ttc", 1),
}
# The window's title, in the frame at the top, and its headings, FLAG NAME and INFO, all in
# the window's font (client area, 96 dots per inch).
TITLE = (176, 16, 369, 25)
HEADINGS = (80, 56, 473, 17)
# How far apart, in grey levels on average over the headings' area, two drawings of them
# may lie and still be the same: the same drawing is 0 apart. A sans serif and a serif of
# the same widths lie some 7 apart.
SAME_INK = 1.0
APART_INK = 3.0
# Verdana's stand-in: Windows' own sans serifs first, then the one GDI's font mapper gives a
# sans serif under Wine where Arial is missing. Debian's Wine has no Tahoma of its own.
SANS_STAND_INS = ("Tahoma", "Segoe UI", "Arial", "Liberation Sans")
# A serif of the same widths as Liberation Sans, so that the two differ in their ink alone.
SERIF = "Liberation Serif"


def definition_file(emoji):
    """A definition file with `emoji` in its title and in every name and description."""
    lines = [f"Arena {emoji} Quillox", "3"]
    for k in range(3):
        lines += [f"{emoji} Flag {k}", f"Flag {k} {emoji} does {emoji}{emoji} things"]
    return ("\r\n".join(lines) + "\r\n").encode("utf-8")


class DesktopFontsTest(test_window.WineWindowCase):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        for package, (pattern, least) in DESKTOP_FONTS.items():
            if len(glob.glob(pattern)) < least:
                raise AssertionError(f"the desktop's fonts are missing: install {package}")

    def set_verdana(self, family):
        """Verdana as Wine's stand-in `family`, or, with none, missing, for the programs
        started from now on; the session's own stand-in comes back after the test."""
        key = wine_session.FONT_REPLACEMENTS
        if family:
            self.run_under_wine("reg", "add", key, "/v", "Verdana", "/d", family, "/f")
        else:
            self.run_under_wine("reg", "delete", key, "/v", "Verdana", "/f")
            self.assertNotIn("Verdana", self.run_under_wine("reg", "query", key))
        self.addCleanup(self.run_under_wine, "reg", "add", key, "/v", "Verdana", "/d",
                        wine_session.VERDANA_STANDS_IN, "/f")

    def grey(self, window, area):
        """The grey levels of `area` (x, y, width, height) of the client area, row by row."""
        place = window.place()
        x, y, width, height = area
        return subprocess.run(["import", "-window", "root", "-crop",
                               f"{width}x{height}+{place.x + x}+{place.y + y}", "-colorspace",
                               "Gray", "-depth", "8", "gray:-"], env=self.env,
                              capture_output=True, check=True, timeout=20).stdout

    @staticmethod
    def apart(first, second):
        """How far apart two drawings of the same area are: the mean grey-level difference."""
        return sum(abs(a - b) for a, b in zip(first, second)) / len(first)

    def shown(self, path, screenshot):
        """Starts the window on `path` and returns the window, its process and the ink of
        its headings and its title, once it has been drawn."""
        process = self.start(windows_path(path))
        try:
            window = self.window()
        except WaitTimeout as timeout:
            time.sleep(1)
            self.fail(f"no window drawn, the program's status: {process.poll()} ({timeout})")
        self.screenshot(screenshot)
        return window, process, self.grey(window, HEADINGS), self.grey(window, TITLE)

    def closes_with_0(self, window, process):
        self.user.request_close(window.id)
        status = process.wait(timeout=30)
        self.assertEqual(status, 0, process.communicate()[1].decode(errors="replace"))

    def test_emoji_of_every_kind_among_a_desktops_fonts_without_verdana(self):
        families = self.run_probe("families").splitlines()
        sans = next((family for family in SANS_STAND_INS if family in families), None)
        self.assertIsNotNone(sans, "no sans serif to stand in for Verdana: install "
                                   "fonts-liberation2")
        self.assertIn(SERIF, families)
        plain = os.path.join(self.scratch, "plain.ini")
        with open(plain, "wb") as file:
            file.write(definition_file("and"))
        # How the headings look in that sans serif and in a serif, drawn by the window itself.
        references = {}
        for family in (sans, SERIF):
            self.set_verdana(family)
            window, process, references[family], _ = self.shown(plain, f"verdana-is-{family}")
            self.closes_with_0(window, process)
        self.assertGreater(self.apart(references[sans], references[SERIF]), APART_INK,
                           "a sans serif and a serif draw the headings apart")

        self.set_verdana(None)
        for kind, emoji in EMOJI.items():
            with self.subTest(kind):
                path = os.path.join(self.scratch, f"emoji-{kind.replace(' ', '-')}.ini")
                with open(path, "wb") as file:
                    file.write(definition_file(emoji))
                window, process, headings, title = self.shown(path, f"emoji-{kind}")
                self.assertIsNone(process.poll(), "the program ended with its window up")
                # The title is drawn: some of its pixels are far darker than the rest.
                self.assertGreater(sum(level < max(title) - 96 for level in title), 40)
                self.assertLessEqual(self.apart(headings, references[sans]), SAME_INK,
                                     f"the headings are drawn in {sans}")
                self.assertGreater(self.apart(headings, references[SERIF]), APART_INK)
                self.closes_with_0(window, process)


def main():
    test_window.run_window_tests(DesktopFontsTest)


if __name__ == "__main__":
    main()
