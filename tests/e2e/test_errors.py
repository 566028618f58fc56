# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Errors: reported in a box titled "Quillox". One while working leaves the window working;
one at start-up ends the program with status 1 once the box is closed."""

from fixtures import Definitions, FlagDefinition
from steps import Enter, Switch, Type, run_steps
from suite import QuilloxTestCase
from window_checks import expect_window

HANDLER_ERROR_CASES = [
    # case, what the user does, error kind shown, value box and flags on after
    ("enter-beyond-bit-20", [Enter("2097152")], "index out of range", "2097152", set()),
    # Switching toggles off on Enter adds nothing, so the typed text stays as it was.
    ("enter-beyond-bit-20-with-flags-on", [Enter("5"), Enter("2097152")],
     "index out of range", "2097152", set()),
    ("enter-beyond-32-bits", [Enter("2147483648")], "overflow", "2147483648", set()),
    ("switch-beyond-32-bits", [Type("2147483647"), Switch(0)], "overflow", "2147483647", {0}),
]


def flags(count):
    return Definitions(f"{count} flags", tuple(
        FlagDefinition(f"Flag {k}", f"Description {k}") for k in range(count)))


STARTUP_ERROR_CASES = [
    # case, definition file beside the program (None: no file), error kind shown
    ("startup-no-definition-file", None, "file not found"),
    ("startup-17-flags", flags(17), "no such control element"),
    ("startup-22-flags", flags(22), "index out of range"),
]


class ErrorTest(QuilloxTestCase):
    def test_error_in_a_handler_leaves_the_window_working(self):
        for name, actions, kind, value_text, flags_on in HANDLER_ERROR_CASES:
            with self.subTest(name), self.running() as user:
                run_steps(user, actions)
                self.expect_error_box(user, kind, name)
                user.dismiss_error_box()
                expect_window(user, value_text, flags_on)
                Enter("5").run(user)
                expect_window(user, "5", {0, 2})
                self.assertTrue(user.process.is_running())

    def test_error_at_startup_ends_the_program_with_status_1(self):
        for name, definitions, kind in STARTUP_ERROR_CASES:
            with self.subTest(name), self.running(definitions, main_window=False) as user:
                self.expect_error_box(user, kind, name)
                self.assertEqual(user.shown_window_names(), ["Quillox"],
                                 "only the error box shows; the window never appears")
                self.assertTrue(user.process.is_running(), "the program waits for the box")
                user.dismiss_error_box()
                self.assertEqual(user.process.exit_status(), 1)
                self.assertIn(kind, user.process.stderr_text())

    def expect_error_box(self, user, kind, screenshot):
        box = user.wait_for_error_box()
        texts = box.texts()
        self.assertTrue(any(kind in text for text in texts), f"{kind!r} not in {texts}")
        user.screenshot(screenshot)
