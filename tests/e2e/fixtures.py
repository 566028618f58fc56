# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Definition files the cases start the program with, written as a user's editor on the
program's home platform writes them: CR LF at the end of every line."""

from dataclasses import dataclass


@dataclass(frozen=True)
class FlagDefinition:
    name: str
    description: str


@dataclass(frozen=True)
class Definitions:
    title: str
    flags: tuple

    def file_bytes(self):
        lines = [self.title, str(len(self.flags))]
        for flag in self.flags:
            lines += [flag.name, flag.description]
        return "".join(line + "\r\n" for line in lines).encode("utf-8")

    def flag_names(self, indices):
        return {self.flags[i].name for i in indices}


# Four flags, as in the value and toggle cases worked out by hand; every name and
# description is distinct, so a text on screen tells which row it came from.
FOUR_FLAGS = Definitions("Test arena", (
    FlagDefinition("No health packs", "Health packs do not appear"),
    FlagDefinition("No power-ups", "Power-ups do not appear"),
    FlagDefinition("Weapons stay", "Picked-up weapons stay"),
    FlagDefinition("Falling hurts", "Long falls do damage"),
))

NO_FLAGS = Definitions("Nothing to switch", ())

# Every row the window has.
SIXTEEN_FLAGS = Definitions("All rows in use", tuple(
    FlagDefinition(f"Option {k}", f"Switches option {k}") for k in range(16)))
