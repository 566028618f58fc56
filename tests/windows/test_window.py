# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""quillox.exe in a real window under Wine, with metacity on the session's X server: what
Windows says of the window (winprobe.exe), what the window manager sees (X11), and the
window worked with real keys and clicks (xdotool). The value box is read as a user reads
it into another program: selected and copied to the clipboard. A toggle is on when its
face is not the face of a toggle that is off.

usage: test_window.py QUILLOX_EXE WININSPECT_EXE SCREENSHOT_DIR   (QUILLOX_WINE_SESSION set)
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
sys.path.insert(0, HERE)

import x11  # noqa: E402
from polling import wait_until  # noqa: E402
from user_input import UserInput  # noqa: E402
import wine_session  # noqa: E402

CAPTION = "Quillox DMFLAGS calculator - build: 0.90"
CLIENT_SIZE = (560, 347)
# Where the value box lies in the client area at 96 dots per inch.
VALUE_BOX_CENTRE = (96, 28)


def toggle_face(index):
    """Toggle `index`'s face inside its bevel: x, y, width, height in the client area."""
    return 56 + 2, 80 + 16 * index + 2, 13, 13


FOUR_FLAGS = ("Test arena\r\n4\r\n"
              "No health packs\r\nHealth packs do not appear\r\n"
              "No power-ups\r\nPower-ups do not appear\r\n"
              "Weapons stay\r\nPicked-up weapons stay\r\n"
              "Falling hurts\r\nLong falls do damage\r\n").encode("ascii")
# "Příliš žluťoučký kůň" in the Central European code page.
CZECH_1250 = ("P\u0159\u00edli\u0161 \u017elu\u0165ou\u010dk\u00fd k\u016f\u0148\r\n1\r\n"
              "\u017d\u00e1dn\u00e9 l\u00e9k\u00e1rni\u010dky\r\nNikde nejsou\r\n"
              ).encode("cp1250")


def windows_path(path):
    """The path under Wine's drive Z:, which holds the whole Unix file system."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class WineWindowCase(unittest.TestCase):
    """What the window tests under Wine share: starting programs in the session, finding
    their windows, reading and working them."""
    program = None
    probe = None
    screenshots = None

    @classmethod
    def setUpClass(cls):
        folder = os.environ["QUILLOX_WINE_SESSION"]
        cls.session = wine_session.read_session(folder)
        cls.env = wine_session.wine_environment(cls.session["prefix"], cls.session["display"])
        cls.user = UserInput(cls.env)
        cls.scratch = tempfile.mkdtemp(prefix="quillox-wine-")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    # --- running programs ---------------------------------------------------------------

    def start(self, *arguments, program=None):
        process = subprocess.Popen(
            [os.path.join(HERE, "wine_run.py"), program or self.program, *arguments],
            env=dict(os.environ), stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.addCleanup(self._end, process)
        return process

    @staticmethod
    def _end(process):
        if process.poll() is None:
            process.kill()
        process.communicate()

    def run_probe(self, *arguments):
        return self.run_under_wine(self.probe, *arguments)

    @staticmethod
    def run_under_wine(program, *arguments):
        """Runs a Windows program of the tests (or of Wine, such as reg) to its end and
        returns what it printed."""
        result = subprocess.run([os.path.join(HERE, "wine_run.py"), program, *arguments],
                                env=dict(os.environ), capture_output=True, timeout=60)
        return result.stdout.decode("utf-8")

    def window_facts(self, title=CAPTION):
        lines = self.run_probe("window", title).splitlines()
        return dict(line.split("=", 1) for line in lines if "=" in line)

    def window(self, title=CAPTION):
        """The X window Wine made for the top-level window titled `title`, once it shows."""
        found = wait_until(lambda: self.user._xdotool("search", "--onlyvisible", "--name",
                                                      f"^{title}$"),
                           f"a window titled {title!r}", timeout=30)
        window = x11.ClientWindow(self.env["DISPLAY"], found[0])
        wait_until(window.wholly_shown, f"{title!r} to show whole", timeout=10)
        # Shown, then painted: Wine gives a new window a black face until its first paint.
        wait_until(lambda: self.pixel(window, (2, 2)) != "#000000", f"{title!r} to paint")
        return window

    def screenshot(self, name):
        path = os.path.join(self.screenshots, name + ".png")
        self.user.screenshot(path)
        return path

    # --- reading the window -------------------------------------------------------------

    def colour(self, window, area):
        """The mean colour of `area` (x, y, width, height) of the client area, as "#RRGGBB"."""
        place = window.place()
        x, y, width, height = area
        result = subprocess.run(["import", "-window", "root", "-crop",
                                 f"{width}x{height}+{place.x + x}+{place.y + y}", "-resize",
                                 "1x1!", "-depth", "8", "txt:-"], env=self.env,
                                capture_output=True, text=True, check=True, timeout=20)
        return result.stdout.splitlines()[-1].split()[2].lower()

    def pixel(self, window, point):
        return self.colour(window, (*point, 1, 1))

    def toggles_on(self, window, count, off_face):
        """The toggles among the first `count` whose face is not `off_face`, the face of an
        off toggle without the focus. An on toggle is filled with the highlight colour, far
        from any off face; the focus ring would darken an off face, so a case reads off
        toggles only while they do not have the focus."""
        def differs(face):
            channels = [abs(int(face[i:i + 2], 16) - int(off_face[i:i + 2], 16)) for i in (1, 3, 5)]
            return max(channels) > 24
        return {i for i in range(count) if differs(self.colour(window, toggle_face(i)))}

    def value_box_text(self, window):
        self.click(window, VALUE_BOX_CENTRE)
        self.user.press("ctrl+a", "ctrl+c")
        return self.run_probe("clipboard")

    def click(self, window, point):
        place = window.place()
        self.user._xdotool("mousemove", str(place.x + point[0]), str(place.y + point[1]),
                           "click", "1")

    def enter(self, window, text):
        self.click(window, VALUE_BOX_CENTRE)
        self.user.press("ctrl+a")
        self.user.type(text)
        self.user.press("Return")

    def close_windows(self, title):
        """Closes every window titled `title` and waits until none shows."""
        def shown():
            return self.user._xdotool("search", "--onlyvisible", "--name", f"^{title}$")
        for window in shown():
            self.user.request_close(window)
        wait_until(lambda: not shown(), f"windows titled {title!r} to close", timeout=30)


class WineWindowTest(WineWindowCase):
    # --- the cases ----------------------------------------------------------------------

    def test_the_window_is_what_windows_promises(self):
        self.start()
        window = self.window()
        shown = self.window_facts()
        self.screenshot("window")
        self.assertEqual(shown.get("found"), "1", "Win32 finds the window by its caption")

        left, top, right, bottom = map(int, shown["client"].split(","))
        self.assertEqual((right - left, bottom - top), CLIENT_SIZE, "client area at 96 dpi")
        place = window.place()
        self.assertEqual((place.width, place.height), CLIENT_SIZE, "the X window")

        # Win32's frame is centred on the monitor's work area.
        outer = list(map(int, shown["window"].split(",")))
        area = list(map(int, shown["workarea"].split(",")))
        self.assertLessEqual(abs((outer[0] + outer[2]) - (area[0] + area[2])) / 2, 1)
        self.assertLessEqual(abs((outer[1] + outer[3]) - (area[1] + area[3])) / 2, 1)
        # The window manager draws the frame under Wine, and its title bar need not be as
        # tall as the one Win32 reckons with: the framed window is off vertically by half
        # the difference, on top of the 3 px any desktop is allowed.
        win32_frame = (left - outer[0], outer[2] - right, top - outer[1], outer[3] - bottom)
        drawn_frame = window.frame_extents() or (0, 0, 0, 0)
        framed = window.framed_place()
        x_area = x11.work_area(self.env["DISPLAY"])
        dx = framed.centre()[0] - x_area.centre()[0]
        dy = framed.centre()[1] - x_area.centre()[1]
        allowance = abs((drawn_frame[2] - drawn_frame[3]) - (win32_frame[2] - win32_frame[3])) / 2
        self.assertLessEqual(abs(dx), 3, f"framed centre {framed.centre()} in {x_area}")
        self.assertLessEqual(abs(dy), 3 + allowance,
                             f"framed centre {framed.centre()} in {x_area}, frames: drawn "
                             f"{drawn_frame}, Win32 {win32_frame}")

        # A close button and no other, no resize border, nor their system menu entries.
        self.assertEqual((shown["caption"], shown["sysmenu"]), ("1", "1"))
        self.assertEqual((shown["minimizebox"], shown["maximizebox"], shown["thickframe"]),
                         ("0", "0", "0"))
        actions = window.allowed_actions()
        self.assertIn("_NET_WM_ACTION_CLOSE", actions)
        for action in ("_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                       "_NET_WM_ACTION_RESIZE"):
            self.assertNotIn(action, actions)

        # Out of the task bar: owned, never an app window, and so the window manager is told.
        self.assertEqual((shown["owned"], shown["appwindow"]), ("1", "0"))
        self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", window.state())

        # The background is the system's colour of an inactive window border, which the
        # prefix sets apart from an active one's.
        self.assertNotEqual(shown["inactive_border"], shown["active_border"])
        self.assertEqual(self.pixel(window, (4, 340)), "#" + shown["inactive_border"])

    def test_the_client_area_scales_with_the_monitors_dots_per_inch(self):
        # Wine's display at 144 dots per inch, a scale of 1.5, for the programs started now.
        desktop = r"HKCU\Control Panel\Desktop"
        self.run_under_wine("reg", "add", desktop, "/v", "LogPixels", "/t", "REG_DWORD",
                                   "/d", "144", "/f")
        self.addCleanup(self.run_under_wine, "reg", "delete", desktop, "/v",
                        "LogPixels", "/f")
        self.start()
        self.window()
        shown = self.window_facts()
        self.screenshot("144-dpi")
        left, top, right, bottom = map(int, shown["client"].split(","))
        self.assertEqual((right - left, bottom - top), (840, 521), "560 by 347 at 1.5")
        outer = list(map(int, shown["window"].split(",")))
        area = list(map(int, shown["workarea"].split(",")))
        self.assertLessEqual(abs((outer[0] + outer[2]) - (area[0] + area[2])) / 2, 1)
        self.assertLessEqual(abs((outer[1] + outer[3]) - (area[1] + area[3])) / 2, 1)

    def test_enter_and_toggles_work_the_value(self):
        path = os.path.join(self.scratch, "four.ini")
        with open(path, "wb") as file:
            file.write(FOUR_FLAGS)
        self.start(windows_path(path))
        window = self.window()
        # Reading the value box also takes the focus off the first toggle.
        self.assertEqual(self.value_box_text(window), "0")
        off_face = self.colour(window, toggle_face(0))  # every toggle starts off
        self.assertEqual(self.toggles_on(window, 4, off_face), set())

        self.enter(window, "5")
        wait_until(lambda: self.toggles_on(window, 4, off_face) == {0, 2}, "toggles 0 and 2 on")
        self.assertEqual(self.value_box_text(window), "5")
        self.screenshot("enter-5")

        self.click(window, (56 + 8, 80 + 16 * 1 + 8))  # toggle 1
        wait_until(lambda: self.toggles_on(window, 4, off_face) == {0, 1, 2}, "toggle 1 on")
        self.assertEqual(self.value_box_text(window), "7")
        # Rows beyond the file's four stay hidden: their places show the background.
        background = self.pixel(window, (4, 340))
        for row in range(4, 16):
            self.assertEqual(self.colour(window, toggle_face(row)), background)

    def test_an_overflow_is_reported_in_a_box_and_the_window_goes_on(self):
        self.start()
        window = self.window()
        self.enter(window, "2147483648")
        box = self.window("Quillox")
        self.user.focus(str(box.id))
        self.user.press("ctrl+c")  # a message box copies its text
        text = self.run_probe("clipboard")
        self.assertIn("Error: overflow", text)
        self.assertIn('The value "2147483648" is out of range: a value must lie between '
                      "-2147483648 and 2147483647.", text)
        self.screenshot("overflow")
        self.user.press("Return")
        wait_until(lambda: not self.user._xdotool("search", "--onlyvisible", "--name",
                                                  "^Quillox$"), "the box to close")
        self.assertEqual(self.value_box_text(window), "2147483648")

    def test_what_no_console_would_show_is_shown_in_a_box(self):
        # Started as Explorer starts it, with no console behind it: two files dropped at
        # once are a usage error, and its line, with nowhere to go, comes in a box.
        subprocess.run([os.path.join(HERE, "wine_run.py"), "cmd", "/c", "start", "",
                        windows_path(self.program), "a.ini", "b.ini"],
                       env=dict(os.environ), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=60)
        self.window("Quillox")
        texts = self.run_probe("texts", "Quillox")
        self.screenshot("usage-error-box")
        self.assertIn("quillox: too many arguments", texts)
        self.assertIn("Try 'quillox --help'", texts)
        self.user.press("Return")
        wait_until(lambda: not self.user._xdotool("search", "--onlyvisible", "--name",
                                                  "^Quillox$"), "the box to close")

    def test_lines_in_a_box_end_with_cr_lf(self):
        # An answer of two lines, with no console to print it in: the box shows it as
        # Windows' controls take lines, each ended by CR LF.
        path = os.path.join(self.scratch, "four-for-a-box.ini")
        with open(path, "wb") as file:
            file.write(FOUR_FLAGS)
        subprocess.run([os.path.join(HERE, "wine_run.py"), "cmd", "/c", "start", "",
                        windows_path(self.program), "--explain", "5", windows_path(path)],
                       env=dict(os.environ), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=60)
        self.addCleanup(self.close_windows, "Quillox")
        self.window("Quillox")
        texts = self.run_probe("texts", "Quillox").split("\0")
        self.assertIn("1\tNo health packs\tHealth packs do not appear\r\n"
                      "4\tWeapons stay\tPicked-up weapons stay\r\n", texts)

    def test_exit_status(self):
        process = self.start()
        window = self.window()
        self.user.request_close(window.id)
        self.assertEqual(process.wait(timeout=30), 0, "closed by its close button")

        missing = windows_path(os.path.join(self.scratch, "missing.ini"))
        process = self.start(missing)
        box = self.window("Quillox")
        self.screenshot("startup-error")
        self.user.focus(str(box.id))
        self.user.press("Return")
        self.assertEqual(process.wait(timeout=30), 1, "a failed start-up, once the box closes")
        self.assertIn(b"file not found", process.communicate()[1])

    def test_definition_files_under_folders_in_any_script(self):
        for name in ("P\u0159\u00edli\u0161 \u017elu\u0165ou\u010dk\u00fd",
                     "\u65e5\u672c\u8a9e\u306e\u30d5\u30a9\u30eb\u30c0"):
            with self.subTest(name):
                folder = os.path.join(self.scratch, name)
                os.makedirs(folder, exist_ok=True)
                # The program beside its own quillox.ini in that folder, started as it is.
                shutil.copy(self.program, folder)
                with open(os.path.join(folder, "quillox.ini"), "wb") as file:
                    file.write(CZECH_1250)
                copy = os.path.join(folder, os.path.basename(self.program))
                explained = subprocess.run(
                    [os.path.join(HERE, "wine_run.py"), copy, "--explain", "1"],
                    env=dict(os.environ), capture_output=True, timeout=60)
                self.assertEqual(explained.returncode, 0, explained.stderr)
                flag, info = CZECH_1250.split(b"\r\n")[2:4]
                self.assertEqual(explained.stdout, b"1\t" + flag + b"\t" + info + b"\r\n")
                process = self.start(program=copy)
                window = self.window()
                self.screenshot("czech-title" if name.startswith("P") else "japanese-folder")
                self.user.request_close(window.id)
                self.assertEqual(process.wait(timeout=30), 0)

    # --- a file dropped on the program, and the window started from the console ---------

    def rows_shown(self, window):
        """The rows whose toggle shows: the others' places show the background."""
        background = self.pixel(window, (4, 340))
        return [row for row in range(16) if self.colour(window, toggle_face(row)) != background]

    def dropped_file(self):
        """A definition file of four flags, in a folder and under a name with blanks and
        letters beyond ASCII, as Explorer names a file dropped on the program."""
        folder = os.path.join(self.scratch, "my games \u0159")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, "hra \u016f.ini")
        with open(path, "wb") as file:
            file.write(FOUR_FLAGS)
        return windows_path(path)

    def test_a_file_dropped_on_the_program_opens_in_the_window(self):
        # Explorer starts the program with the dropped file's path as its one argument.
        process = self.start(self.dropped_file())
        window = self.window()
        self.screenshot("dropped-file")
        self.assertEqual(self.rows_shown(window), [0, 1, 2, 3])
        self.user.request_close(window.id)
        self.assertEqual(process.wait(timeout=30), 0)

        # The path arrives whole: a missing file is named in the box letter for letter.
        missing = self.dropped_file().replace("hra", "chyb\u00ed")
        process = self.start(missing)
        box = self.window("Quillox")
        self.user.focus(str(box.id))
        self.user.press("ctrl+c")
        self.assertIn(f"There is no definition file at {missing}.", self.run_probe("clipboard"))
        self.user.press("Return")
        self.assertEqual(process.wait(timeout=30), 1)

    def test_the_console_program_opens_the_window_and_returns_at_once(self):
        """Typed in cmd, "quillox FILE" is the console program, quillox.com, which starts
        quillox.exe on FILE and ends, leaving cmd free while the window stays open. (Run
        alone, quillox.exe would keep cmd waiting in a script until its window closed.)"""
        console = os.path.join(os.path.dirname(self.program), "quillox.com")
        self.assertTrue(os.path.exists(console), "quillox.com lies beside quillox.exe")
        script = os.path.join(self.scratch, "open.cmd")
        with open(script, "w", encoding="ascii", newline="\r\n") as file:
            file.write(f"@echo off\ncd /d {windows_path(os.path.dirname(self.program))}\n"
                       "quillox %1\necho status %ERRORLEVEL%\n")
        # The window program is not this test's child: whatever happens, its window or
        # error box goes, and with it the program.
        self.addCleanup(self.close_windows, CAPTION)
        self.addCleanup(self.close_windows, "Quillox")
        # A file, not a pipe, takes cmd's output: under Wine the window program holds on to
        # the console program's Unix output until it ends.
        out_path = os.path.join(self.scratch, "open.out")
        with open(out_path, "wb") as out:
            cmd = subprocess.run([os.path.join(HERE, "wine_run.py"), "cmd", "/c",
                                  windows_path(script), self.dropped_file()],
                                 env=dict(os.environ), stdout=out, stderr=subprocess.DEVNULL,
                                 timeout=30)
        with open(out_path, "rb") as file:
            self.assertEqual((cmd.returncode, file.read()), (0, b"status 0\r\n"))
        window = self.window()
        self.assertEqual(self.rows_shown(window), [0, 1, 2, 3])

    def test_the_console_program_passes_a_folder_on_whole(self):
        """A path that ends in a backslash, as a folder's does, reaches the window program
        as it was typed, and its box names it so."""
        folder = os.path.join(self.scratch, "a folder")
        os.makedirs(folder, exist_ok=True)
        given = windows_path(folder) + "\\"
        console = os.path.join(os.path.dirname(self.program), "quillox.com")
        self.addCleanup(self.close_windows, "Quillox")
        started = subprocess.run([os.path.join(HERE, "wine_run.py"), console, given],
                                 env=dict(os.environ), stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL, timeout=30)
        self.assertEqual(started.returncode, 0)
        box = self.window("Quillox")
        self.screenshot("folder-given")
        self.user.focus(str(box.id))
        self.user.press("ctrl+c")  # the box copies its text
        self.assertIn(f" {given}.", self.run_probe("clipboard"))


def run_window_tests(case):
    """Runs `case`'s tests on the arguments PROGRAM PROBE SCREENSHOTS of the command line."""
    case.program, case.probe, case.screenshots = sys.argv[1:4]
    os.makedirs(case.screenshots, exist_ok=True)
    unittest.main(module=sys.modules[case.__module__], argv=sys.argv[:1], verbosity=2)


def main():
    run_window_tests(WineWindowTest)


if __name__ == "__main__":
    main()
