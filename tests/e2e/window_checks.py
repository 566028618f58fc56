# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Assertions on the main window that wait for the program to catch up with the input."""

from fixtures import FOUR_FLAGS
from polling import wait_for_value


def expect_window(user, value_text, flags_on, definitions=FOUR_FLAGS):
    """The value box reads `value_text` and exactly the toggles of `flags_on` are on."""
    wait_for_value(user.window.value_text, value_text, "the value box")
    wait_for_value(user.window.toggles_on, definitions.flag_names(flags_on), "the toggles on")
