# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Switching a toggle adds its weight to the value in the box, or takes it away, once for
every change the user makes, whichever way the toggle is switched."""

from steps import Enter, Switch, Type, run_steps
from suite import QuilloxTestCase
from window_checks import expect_window

WAYS = ["mouse", "space", "action"]

TOGGLE_CASES = [
    # case, how the value box is prepared, then each switch: flag, value box after, flags on
    ("on-then-off", [], [(3, "8", {3}), (3, "0", set())]),
    ("text-reads-as-zero", [Type("abc")], [(2, "4", {2})]),
    ("text-rounds", [Type("2.6")], [(0, "4", {0})]),
    ("off-below-zero", [Enter("1"), Type("0")], [(0, "-1", set())]),
    ("typed-value-is-not-entered", [Type("8")], [(3, "16", {3})]),
]


class ToggleTest(QuilloxTestCase):
    def test_switching_adds_or_subtracts_the_weight(self):
        for way in WAYS:
            for name, preparation, switches in TOGGLE_CASES:
                with self.subTest(f"{name} by {way}"), self.running() as user:
                    run_steps(user, preparation)
                    for flag, value_text, flags_on in switches:
                        Switch(flag, way).run(user)
                        expect_window(user, value_text, flags_on)
                    user.screenshot(f"toggle-{name}-by-{way}")
