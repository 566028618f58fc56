# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window heard through a real screen reader, Orca, worked with keys alone as a blind
user works it. Each case is a step of one session, from the opening on, and checks what
Orca said, utterance by utterance, as speech-dispatcher passed it to the voice."""

import os
import shutil
from dataclasses import dataclass

import suite
from fixtures import Definitions, FlagDefinition
from screen_reader import heard, screen_reader
from polling import wait_for_value
from suite import QuilloxTestCase

# Eleven flags, so that 1556 (4 + 16 + 512 + 1024) has a row for each of its bits; plain
# words, so that what is heard reads as what is written.
ARENA = Definitions("Starfall Arena", (
    FlagDefinition("No health packs", "Health packs do not appear on the map"),
    FlagDefinition("No power ups", "Power ups do not appear on the map"),
    FlagDefinition("Weapons stay", "Picked up weapons stay for other players"),
    FlagDefinition("Falling hurts", "Players take damage from long falls"),
    FlagDefinition("Instant respawn", "Dead players come back at once"),
    FlagDefinition("Same map", "The server keeps playing the same map"),
    FlagDefinition("Spawn far away", "Players respawn far from their killer"),
    FlagDefinition("Friendly fire", "Team mates can hurt each other"),
    FlagDefinition("No armour", "Armour does not appear on the map"),
    FlagDefinition("Low gravity", "Everybody jumps higher and falls slower"),
    FlagDefinition("Infinite ammo", "Weapons never run out of ammunition"),
))
CAPTION_START = "Quillox DMFLAGS calculator"
DESCRIPTIONS = [flag.description for flag in ARENA.flags]
OVERFLOW_MESSAGE = ("Error colon: overflow The value quote 2147483648 quote is out of range "
                    "colon: a value must lie between minus 2147483648 and 2147483647")


@dataclass(frozen=True)
class Keys:
    """Keys pressed one after the other; a text is typed."""
    keys: tuple = ()
    text: str = ""

    def run(self, user):
        if self.keys:
            user.input.press(*self.keys)
        if self.text:
            user.input.type(self.text)


@dataclass(frozen=True)
class Prepare:
    """Keys that bring the window to where a case starts, then what shows they have done
    their work: the screen reader has said `ready`, or the value box holds `box`."""
    keys: Keys
    ready: str = ""
    box: str = ""


@dataclass(frozen=True)
class Case:
    name: str
    preparation: tuple  # of Prepare
    action: Keys  # None: the program's start
    # Utterances heard after the action, in this order (others may come between).
    heard: tuple
    # Texts heard exactly once after the action, and texts never heard in any utterance.
    once: tuple = ()
    never: tuple = ()
    # The first utterance after the action starts so.
    first: str = ""


# One session: the window opens with the focus on "No health packs", value 0.
CASES = [
    Case("the opening: the caption, the game and the value, no loose descriptions",
         preparation=(), action=None,
         heard=("Starfall Arena, value 0", "No health packs check box not checked",
                "weight 1, Health packs do not appear on the map"),
         first=CAPTION_START, once=("Starfall Arena, value 0",),
         never=("dialog",) + tuple(DESCRIPTIONS[1:])),
    Case("Tab to a toggle: its name, state, weight and description",
         preparation=(), action=Keys(("Tab",)),
         heard=("No power ups check box not checked",
                "weight 2, Power ups do not appear on the map"),
         never=("No health packs",)),
    Case("Space: the new state and the new value, the focus staying",
         preparation=(), action=Keys(("space",)),
         heard=("checked", "value 2"),
         never=("No power ups", "No health packs", "Starfall Arena")),
    Case("Tab into the box: the value, whole and once, under the frame's caption",
         preparation=(Prepare(Keys(("shift+Tab",)), ready="No health packs check box not checked"),),
         action=Keys(("shift+Tab",)),
         heard=("Summary of DMFLAGS text", "2 selected",
                "Type a value and press Enter to show its flags"),
         once=("2",), never=("No health packs",)),
    Case("Enter of 1556: the value and its flags",
         preparation=(Prepare(Keys(("ctrl+a",), "1556"), box="1556"),),
         action=Keys(("Return",)),
         heard=("value 1556, flags Weapons stay, Instant respawn, Low gravity, Infinite ammo",),
         once=("value 1556, flags Weapons stay, Instant respawn, Low gravity, Infinite ammo",),
         never=("Starfall Arena",) + tuple(DESCRIPTIONS)),
    Case("an overflow: the message once",
         preparation=(Prepare(Keys(("ctrl+a",), "2147483648"), box="2147483648"),),
         action=Keys(("Return",)),
         heard=("alert Quillox", OVERFLOW_MESSAGE, "OK push button"),
         once=(OVERFLOW_MESSAGE,)),
    Case("the box closed: no full re-announcement of the window",
         preparation=(), action=Keys(("Return",)),
         heard=("Summary of DMFLAGS text", "2147483648",
                "Type a value and press Enter to show its flags"),
         once=("2147483648",),
         never=("Starfall Arena", "overflow", "No health packs") + tuple(DESCRIPTIONS)),
    Case("flat review of a row: weight, state, name once, description",
         preparation=(Prepare(Keys(("Tab",)), ready="No health packs check box not checked"),
                      Prepare(Keys(("KP_Subtract",)), ready="Entering flat review")),
         action=Keys(("KP_Up",)),
         heard=("1 not checked No health packs Health packs do not appear on the map",)),
]


class ScreenReaderTest(QuilloxTestCase):
    def test_heard_as_seen(self):
        with screen_reader(suite.desktop_env, suite.workdir) as transcript:
            try:
                opening = transcript.mark()
                with self.running(ARENA) as user:
                    for case in CASES:
                        with self.subTest(case.name):
                            self.run_case(user, transcript, case,
                                          opening if case.action is None else None)
            finally:
                shutil.copy(transcript.path,
                            os.path.join(suite.screenshot_dir, "screen-reader-heard.txt"))

    def run_case(self, user, transcript, case, mark):
        for step in case.preparation:
            before = transcript.mark()
            step.keys.run(user)
            if step.ready:
                transcript.wait_for(before, [step.ready], f"{step.ready!r} before {case.name}")
            if step.box:
                wait_for_value(user.window.value_text, step.box, "the typed value")
                transcript.wait_for_silence(before)
        if mark is None:
            mark = transcript.mark()
            case.action.run(user)
        said = transcript.wait_for(mark, list(case.heard), case.name)
        spoken = [line for line in said if not _is_key_echo(line)]
        if case.first:
            self.assertTrue(said and said[0].startswith(case.first), said)
        for text in case.once:
            self.assertEqual(sum(line == text or line.startswith(text + " ") for line in spoken),
                             1, f"{text!r} once in {said}")
        for text in case.never:
            self.assertFalse([line for line in spoken if text in line],
                             f"{text!r} heard in {said}")


def _is_key_echo(line):
    """Orca names each key as it is pressed ("tab", "left shift", "2")."""
    return line in ("tab", "space", "return", "left shift", "left control", "dash") \
        or heard(line).isdigit() and len(line) == 1
