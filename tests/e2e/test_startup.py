# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Start-up: what the window shows, and to a screen reader, before the user does anything."""

import pyatspi

from accessible import VALUE_BOX_NAME
from desktop import SCREEN_SIZE
from fixtures import FOUR_FLAGS, NO_FLAGS, SIXTEEN_FLAGS
from polling import wait_for_value
from suite import QuilloxTestCase

CLIENT_SIZE = (560, 347)
CAPTION_END = " - build: 0.90"
# The weight heading, a "2" with a raised "x", reads as one.
HEADINGS = ["2 to the power x", "FLAG NAME", "INFO"]
# With no window manager there is no frame: the client area itself is centred, to the
# pixel an odd difference in size leaves.
CENTRE_TOLERANCE = 1

STARTUP_CASES = [
    # definitions, screenshot, the control that has the first focus
    (FOUR_FLAGS, "startup-four-flags", FOUR_FLAGS.flags[0].name),
    (SIXTEEN_FLAGS, "startup-sixteen-flags", SIXTEEN_FLAGS.flags[0].name),
    (NO_FLAGS, "startup-no-flags", VALUE_BOX_NAME),
]


class StartupTest(QuilloxTestCase):
    def test_window_as_loaded(self):
        for definitions, screenshot, first_focus in STARTUP_CASES:
            with self.subTest(screenshot), self.running(definitions) as user:
                self.check_caption_and_place(user.window)
                self.check_rows(user.window, definitions)
                self.check_descriptions(user.window)
                self.assertEqual(user.window.value_text(), "0")
                self.assertEqual(user.window.toggles_on(), set())
                user.give_keyboard_to_main_window()
                wait_for_value(user.window.focused_name, first_focus, "the first focus")
                user.screenshot(screenshot)

    def check_caption_and_place(self, window):
        caption = window.caption()
        self.assertTrue(caption.startswith("Quillox"), caption)
        self.assertTrue(caption.endswith(CAPTION_END), caption)
        extents = window.extents()
        self.assertEqual((extents.width, extents.height), CLIENT_SIZE)
        left_of_centre = (SCREEN_SIZE[0] - extents.width) / 2 - extents.x
        above_centre = (SCREEN_SIZE[1] - extents.height) / 2 - extents.y
        self.assertLessEqual(abs(left_of_centre), CENTRE_TOLERANCE, extents)
        self.assertLessEqual(abs(above_centre), CENTRE_TOLERANCE, extents)

    def check_rows(self, window, definitions):
        """Only the defined rows are announced, each reading weight, name, description."""
        self.assertEqual(window.title(), definitions.title)
        rows = window.rows()
        expected = [(str(2 ** k), flag.name, flag.name, flag.description)
                    for k, flag in enumerate(definitions.flags)]
        self.assertEqual([(r.weight, r.toggle_name, r.name, r.description) for r in rows],
                         expected)
        for row in rows:
            # A screen reader speaks the toggle's description: its weight and what it does.
            self.assertIn(row.weight, row.toggle_description)
            self.assertIn(row.description, row.toggle_description)
            # The row's labels belong to its toggle, never loose text in the window.
            self.assertEqual(window.labels_tied_to(window.toggle(row.toggle_name)),
                             sorted([row.weight, row.name, row.description]))
        shown_texts = sorted(name for name, _ in window.labels())
        row_texts = [text for row in rows for text in (row.weight, row.name, row.description)]
        self.assertEqual(shown_texts, sorted(HEADINGS + [definitions.title] + row_texts))

    def check_descriptions(self, window):
        """What a screen reader says about the window, the title and the value box. The
        window is the program's main window, a frame, which a screen reader presents by its
        caption alone, with no description to read again whenever it is activated."""
        self.assertEqual(window.dialog.getRole(), pyatspi.ROLE_FRAME)
        self.assertEqual(window.dialog.description, "")
        for what, control in [("the title", window.title_label()),
                              ("the value box", window.value_box())]:
            with self.subTest(what):
                self.assertTrue(control.description.strip(), f"{what} has no description")
