# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Enter in the value box: the toggles show the value's flags and the box shows the value
in plain decimal."""

import time

from accessible import HeardEvents
from polling import SETTLE_TIME, wait_until
from steps import Enter
from suite import QuilloxTestCase
from window_checks import expect_window

# Each case starts from a fresh window and enters its values in turn; after each Enter the
# value box reads and the toggles of these flags (of four) are on.
ENTER_CASES = [
    ("enter-5", [("5", "5", {0, 2})]),
    ("enter-12abc", [("12abc", "12", {2, 3})]),
    ("enter-empty", [("", "0", set())]),
    ("enter-negative", [("-3", "-3", set())]),
    ("enter-bit-without-row", [("64", "64", set())]),
    ("enter-15-after-5", [("5", "5", {0, 2}), ("15", "15", {0, 1, 2, 3})]),
    ("enter-4-after-15", [("15", "15", {0, 1, 2, 3}), ("4", "4", {2})]),
    ("enter-rounded", [("5.7", "6", {1, 2})]),
]


class ValueEntryTest(QuilloxTestCase):
    def test_enter_shows_the_flags_of_the_value(self):
        for name, entries in ENTER_CASES:
            with self.subTest(name), self.running() as user:
                for typed, value_text, flags_on in entries:
                    Enter(typed).run(user)
                    expect_window(user, value_text, flags_on)
                user.screenshot(name)

    def test_keys_other_than_enter_change_nothing(self):
        with self.running() as user:
            user.type_value("5")
            user.input.press("Tab", "shift+Tab")  # leaving and coming back is not Enter either
            wait_until(lambda: user.window.focused_name() == "DMFLAGS value",
                       "the focus back in the value box")
            expect_window(user, "5", set())

    def test_enter_tells_screen_readers_what_changed_and_no_more(self):
        """Enter announces the value and its flags, and changes no name or description that
        stays the same: a screen reader works through every change it is told of before it
        speaks."""
        with self.running() as user:
            Enter("5").run(user)
            expect_window(user, "5", {0, 2})
            heard = HeardEvents(user.process.pid, "object:property-change:accessible-name",
                                "object:property-change:accessible-description",
                                "object:state-changed:showing")
            try:
                Enter("15").run(user)
                expect_window(user, "15", {0, 1, 2, 3})
                time.sleep(SETTLE_TIME)  # a late event would show among the others now
                events = heard.events()
            finally:
                heard.stop()
            changed = [(kind, role, name) for kind, role, name, _ in events
                       if kind.startswith("object:property-change") and role != "notification"]
            self.assertEqual(changed, [])
            announced = [name for kind, role, name, shown in events
                         if kind == "object:state-changed:showing" and role == "notification"
                         and shown]
            self.assertEqual(announced, [
                "value 15, flags No health packs, No power-ups, Weapons stay, Falling hurts"])
