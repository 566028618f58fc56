# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window on a desktop with Wayland alone (weston's headless compositor, no X server
anywhere): it starts on Qt's Wayland platform by itself, at its fixed size, and works as
elsewhere through what a screen reader does: the rows, the toggles, a typed value, and the
error box. weston's headless back end has no keyboard or mouse to drive; Enter and the
close button are driven on mutter's Wayland session (test_wayland_session)."""

import os

import accessible
import suite
from desktop import weston_session
from fixtures import FOUR_FLAGS
from polling import wait_for_value
from suite import QuilloxTestCase
from test_startup import CLIENT_SIZE
from window_checks import expect_window

SCREEN_SIZE = (1280, 1024)


class WaylandOnlyTest(QuilloxTestCase):
    def test_the_window_works_on_wayland_alone(self):
        with weston_session(suite.desktop_env, suite.workdir, SCREEN_SIZE) as session, \
                self.running(FOUR_FLAGS, env=session.env, platform=None) as user:
            window = user.window
            extents = window.extents()
            self.assertEqual((extents.width, extents.height), CLIENT_SIZE)
            self.assertEqual(window.title(), FOUR_FLAGS.title)
            self.assertEqual([row.name for row in window.rows()],
                             [flag.name for flag in FOUR_FLAGS.flags])
            session.screenshot(os.path.join(suite.screenshot_dir, "wayland-only.png"))

            user.switch_by_action(FOUR_FLAGS.flags[0].name)
            user.switch_by_action(FOUR_FLAGS.flags[2].name)
            expect_window(user, "5", {0, 2})
            user.switch_by_action(FOUR_FLAGS.flags[0].name)
            expect_window(user, "4", {2})
            # A typed value is not entered; a switch adds to it.
            accessible.set_text(window.value_box(), "8")
            user.switch_by_action(FOUR_FLAGS.flags[3].name)
            expect_window(user, "16", {2, 3})
            self.assertEqual(user.process.stderr_text(), "", "the toolkit printed warnings")

            accessible.set_text(window.value_box(), "2147483647")
            # The toggle answers once its error box has closed.
            accessible.start_action(window.toggle(FOUR_FLAGS.flags[0].name),
                                    accessible.TOGGLE_ACTION)
            box = user.wait_for_error_box()
            self.assertTrue(any("overflow" in text for text in box.texts()), box.texts())
            box.press_the_button()
            wait_for_value(user.shown_window_names, [window.caption()], "the error box to close")
            self.assertTrue(user.process.is_running())

    def test_an_error_at_startup_ends_the_program_once_its_box_is_closed(self):
        with weston_session(suite.desktop_env, suite.workdir, SCREEN_SIZE) as session, \
                self.running(None, main_window=False, env=session.env, platform=None) as user:
            box = user.wait_for_error_box()
            self.assertTrue(any("file not found" in text for text in box.texts()), box.texts())
            box.press_the_button()
            self.assertEqual(user.process.exit_status(), 1)
