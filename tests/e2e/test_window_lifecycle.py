# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window stays until the user closes it: Escape does not close it, the close button
does, and the program then ends with status 0."""

from accessible import VALUE_BOX_NAME
from fixtures import FOUR_FLAGS
from steps import Enter
from suite import QuilloxTestCase
from window_checks import expect_window

ESCAPE_PLACES = [
    # case, control that has the focus when Escape is pressed
    ("escape-on-a-toggle", FOUR_FLAGS.flags[0].name),
    ("escape-in-the-value-box", VALUE_BOX_NAME),
]


class WindowLifecycleTest(QuilloxTestCase):
    def test_escape_leaves_the_window_open(self):
        for name, focus in ESCAPE_PLACES:
            with self.subTest(name), self.running() as user:
                user.focus_by_tab(focus)
                user.input.press("Escape")
                # Keys are handled in order: if this Enter is handled, Escape did not close.
                Enter("5").run(user)
                expect_window(user, "5", {0, 2})
                self.assertEqual(user.shown_window_names(), [user.window.caption()])
                self.assertTrue(user.process.is_running())
                user.screenshot(name)

    def test_closing_the_window_ends_the_program_with_status_0(self):
        with self.running() as user:
            user.close_main_window()
            self.assertEqual(user.process.exit_status(), 0)
