# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Small steps a case prepares the window with, written as data so cases read as tables."""

from dataclasses import dataclass

from fixtures import FOUR_FLAGS


@dataclass(frozen=True)
class Type:
    """Types a text into the value box without Enter."""
    text: str

    def run(self, user):
        user.type_value(self.text)


@dataclass(frozen=True)
class Enter:
    """Types a text into the value box and presses Enter."""
    text: str

    def run(self, user):
        user.enter_value(self.text)


@dataclass(frozen=True)
class Switch:
    """Switches the toggle of a flag of FOUR_FLAGS."""
    flag: int
    way: str = "mouse"

    def run(self, user):
        user.switch(FOUR_FLAGS.flags[self.flag].name, self.way)


def run_steps(user, steps):
    for step in steps:
        step.run(user)
