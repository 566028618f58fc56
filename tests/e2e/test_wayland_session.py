# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window in a GNOME Wayland session: mutter as a headless Wayland compositor with
XWayland beside it. Started as the session starts programs, with no platform chosen and
Qt's Wayland plugin installed, it comes through X11, where the desktop honours its
promises: centred, out of the task bar, a close button only, and nothing on stderr. A user
who chooses Wayland gets a native window that works with the keyboard as elsewhere, Enter,
the error box and the desktop's close key included. In a Plasma Wayland session (KWin on a
virtual screen, XWayland beside it) the window comes through X11 centred, start after
start, though KWin there takes windows on while the program is still showing them."""

import accessible
import suite
import x11
from desktop import gnome_wayland_session, plasma_wayland_session
from desktop_checks import DesktopPromiseChecks
from fixtures import FOUR_FLAGS
from polling import wait_for_value, wait_until
from quillox_user import CAPTION_MARK
from suite import QuilloxTestCase
from test_startup import CLIENT_SIZE
from wayland_keyboard import MutterKeyboard
from window_checks import expect_window

SCREEN_SIZE = (1280, 1024)
# Starts in the Plasma session. KWin there reads the window's gravity as soon as the window
# is mapped: had the program let the toolkit map it, with the toolkit's own gravity, KWin
# would have left the title bar above the centre in 9 of 10 starts.
PLASMA_STARTS = 3


class GnomeWaylandSessionTest(QuilloxTestCase, DesktopPromiseChecks):
    def test_the_window_comes_through_x11(self):
        with gnome_wayland_session(suite.desktop_env, suite.workdir, SCREEN_SIZE) as session, \
                self.running(FOUR_FLAGS, main_window=False, env=session.env,
                             platform=None) as user:
            window_id = user.input.wait_for_window(user.process.pid, CAPTION_MARK)
            window = x11.ClientWindow(session.env["DISPLAY"], window_id)
            self.check_stays_where_it_appeared(window)
            # Qt's GTK theme, chosen here, starts GTK; a screen reader still finds the
            # program once.
            self.assertEqual(len(accessible.applications_of(user.process.pid)), 1)
            user.wait_for_main_window()
            self.check_centred(window)
            self.check_out_of_the_task_bar(window)
            self.check_close_button_only(window)
            expect_window(user, "0", set())
            # XWayland's root holds no picture of the screen; the frame holds the window.
            user.screenshot("gnome-wayland-session", window.frame_id())
            self.assertTrue(user.process.is_running())
            self.assertEqual(user.process.stderr_text(), "")

    def test_a_native_wayland_window_when_the_user_chooses_it(self):
        with gnome_wayland_session(suite.desktop_env, suite.workdir, SCREEN_SIZE) as session:
            # The keyboard comes first, plugged in before the program asks the seat for one.
            keyboard = MutterKeyboard(session.env)
            try:
                with self.running(FOUR_FLAGS, env=session.env, platform="wayland") as user:
                    wait_until(lambda: accessible.is_active(user.window.dialog),
                               "the compositor to give the window the keyboard")
                    self.use_the_window_by_keyboard(user, keyboard)
                    keyboard.press("Alt_L+F4")  # the desktop's close key
                    self.assertEqual(user.process.exit_status(), 0)
            finally:
                keyboard.close()

    def use_the_window_by_keyboard(self, user, keyboard):
        window = user.window
        extents = window.extents()
        self.assertEqual((extents.width, extents.height), CLIENT_SIZE)
        self.assertEqual([], accessible.applications_of(user.process.pid)[1:])

        self.enter_value(window, keyboard, "5")
        expect_window(user, "5", {0, 2})
        self.assertEqual(user.process.stderr_text(), "", "the toolkit printed warnings")

        self.enter_value(window, keyboard, "2147483648")
        box = user.wait_for_error_box()
        self.assertTrue(any("overflow" in text for text in box.texts()), box.texts())
        # Keys go where the compositor puts the keyboard: wait until the box has it.
        wait_until(lambda: accessible.is_focused(box.buttons()[0]), "the box's button to take focus")
        keyboard.press("Return")
        wait_for_value(user.shown_window_names, [window.caption()], "the error box to close")
        # The value is refused before any toggle changes.
        expect_window(user, "2147483648", {0, 2})

    def enter_value(self, window, keyboard, text):
        accessible.grab_focus(window.value_box())
        wait_until(lambda: accessible.is_focused(window.value_box()), "the value box to take focus")
        keyboard.press("Control_L+a", "BackSpace")
        keyboard.type(text)
        wait_for_value(window.value_text, text, "the value box")
        keyboard.press("Return")


class PlasmaWaylandSessionTest(QuilloxTestCase, DesktopPromiseChecks):
    def test_the_window_comes_through_x11_centred(self):
        with plasma_wayland_session(suite.desktop_env, suite.workdir, SCREEN_SIZE) as session:
            for start in range(PLASMA_STARTS):
                with self.subTest(start=start), \
                        self.running(FOUR_FLAGS, main_window=False, env=session.env,
                                     platform=None) as user:
                    window_id = user.input.wait_for_window(user.process.pid, CAPTION_MARK)
                    window = x11.ClientWindow(session.env["DISPLAY"], window_id)
                    self.check_stays_where_it_appeared(window)
                    user.wait_for_main_window()
                    self.check_centred(window)
                    self.check_out_of_the_task_bar(window)
                    self.check_close_button_only(window, {"_NET_WM_ACTION_MINIMIZE"})
                    if start == 0:
                        user.screenshot("plasma-wayland-session", window.frame_id())
                    self.assertEqual(user.process.stderr_text(), "")
