# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window on the desktops people run, each started fresh with an X server of its own:
it appears once and stays, framed at the centre of the screen's free area, out of the task
bar, asking for a close button only, with the focus where a user starts; and no window
manager holds its start back. Some run at the display scales users set too, on each of
the two roads to the centre: the window manager's frame answer, and the centre gravity."""

import contextlib
import dataclasses
import random
import statistics
import time

import suite
import x11
from Xlib import X
from accessible import VALUE_BOX_NAME
from desktop import x_screen
from desktop_checks import DesktopPromiseChecks
from fixtures import FOUR_FLAGS, NO_FLAGS
from polling import wait_for_value, wait_until
from quillox_process import QuilloxProcess
from quillox_user import CAPTION_MARK
from suite import QuilloxTestCase

SCREEN_SIZE = (1280, 1024)
# Start-up is timed on every desktop at once, in rounds of one start on each, the desktops
# in a new order each round: a spell of load elsewhere on the machine then falls on every
# desktop alike, and no desktop always follows the same one. A desktop's figure is the
# median of its starts: on a busy machine the quickest start is a lucky one, and the
# quickest of seven differed by 50 ms and more between desktops with none at fault.
TIMED_ROUNDS = 7
# Rounds added when a desktop seems to hold the start back, to tell a slow desktop from a
# few unlucky starts; the figures are then taken over all the rounds.
MORE_ROUNDS = 14
# How long a timed start is left running after its window is managed.
SETTLE_SECONDS = 0.2
START_TIMEOUT = 10.0
# How much later than on the quickest desktop the window may typically become viewable:
# 50 ms, or three quarters of the quickest desktop's time where that is more. A window
# manager's share of the start is work that takes longer on a busy machine, as the
# program's does: mutter's window, some 20 ms later than the quickest at rest, came half
# the quickest desktop's time later on a loaded machine (every desktop took 90 to 250 ms).
# A desktop that holds the window back 150 ms still stands out under such load; at rest,
# one that holds it back over 50 ms.
START_ALLOWANCE_MS = 50
START_ALLOWANCE_SHARE = 0.75


# The roads to the centre, told apart by the gravity the window asks for in the end: with
# the frame the window manager answers, the client area is placed so that the frame is
# centred (the toolkit's static gravity); without an answer, the window manager is asked
# to centre its frame on the client area (the centre gravity).
FRAME_ANSWER = "frame answer"
CENTRE_GRAVITY = "centre gravity"
ROADS = {X.StaticGravity: FRAME_ANSWER, X.CenterGravity: CENTRE_GRAVITY}
# Starts on a scaled desktop that may be added until the window takes the desktop's road:
# a frame answer that comes late sends a start down the other road.
MORE_STARTS_FOR_THE_ROAD = 3


@dataclasses.dataclass(frozen=True)
class Desktop:
    window_manager: str
    # The road its starts take: it answers the frame request, or it does not.
    road: str
    # Actions this window manager offers for every window whatever the window asks; the
    # window's own request (its Motif hints) is checked on every desktop all the same.
    offered_anyway: frozenset = frozenset()


@dataclasses.dataclass(frozen=True)
class Scale:
    name: str
    # X resources the desktop sets, which the window manager and the toolkit read.
    resources: dict = dataclasses.field(default_factory=dict)
    # What the program's own environment adds.
    program_env: dict = dataclasses.field(default_factory=dict)


DESKTOPS = [
    Desktop("metacity", FRAME_ANSWER),
    Desktop("openbox", FRAME_ANSWER,
            frozenset({"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_FULLSCREEN"})),
    Desktop("xfwm4", FRAME_ANSWER, frozenset({"_NET_WM_ACTION_FULLSCREEN"})),
    Desktop("icewm", FRAME_ANSWER,
            frozenset({"_NET_WM_ACTION_FULLSCREEN", "_NET_WM_ACTION_RESIZE"})),
    # fluxbox offers the frame request but never answers it.
    Desktop("fluxbox", CENTRE_GRAVITY),
    Desktop("kwin", CENTRE_GRAVITY, frozenset({"_NET_WM_ACTION_MINIMIZE"})),
    Desktop("mutter", FRAME_ANSWER),
]
UNSCALED = Scale("1")
# The frame comes in device pixels and the toolkit places in logical ones: a scale the
# desktop sets (its X resources, which metacity's title bar follows too), and one the
# program alone is given.
SCALES = [
    Scale("1.25", resources={"Xft.dpi": "120"}),
    Scale("2", program_env={"QT_SCALE_FACTOR": "2"}),
]
# A desktop of each road runs at every scale.
SCALED_DESKTOPS = {"metacity", "kwin"}
ROWS = [(desktop, UNSCALED) for desktop in DESKTOPS] + [
    (desktop, scale) for scale in SCALES for desktop in DESKTOPS
    if desktop.window_manager in SCALED_DESKTOPS]

FIRST_APPEARANCE_CASES = [
    # definitions, the control that has the first focus
    (FOUR_FLAGS, FOUR_FLAGS.flags[0].name),
    (NO_FLAGS, VALUE_BOX_NAME),
]


class DesktopTableTest(QuilloxTestCase, DesktopPromiseChecks):
    def setUp(self):
        self.centres = {}  # each row and road: the centres seen, less the work area's

    def test_desktops(self):
        for desktop, scale in ROWS:
            row = f"{desktop.window_manager} at {scale.name}"
            with self.subTest(row), \
                    x_screen(suite.desktop_env, suite.workdir, desktop.window_manager,
                             SCREEN_SIZE, scale.resources) as screen:
                roads = []
                for definitions, first_focus in FIRST_APPEARANCE_CASES:
                    with self.subTest(f"{row}, {definitions.title}"):
                        roads.append(self.check_first_appearance(desktop, scale, screen,
                                                                 definitions, first_focus))
                if scale is not UNSCALED:
                    self.check_the_road_is_taken(desktop, scale, screen, roads)
        print("framed centre less the work area's centre, by road:", self.centres)

    def test_no_desktop_holds_the_start_back(self):
        """Start-up compared between the desktops, at the scale they start with."""
        names = [desktop.window_manager for desktop in DESKTOPS]
        with contextlib.ExitStack() as stack:
            watches = {}
            for name in names:
                screen = stack.enter_context(x_screen(suite.desktop_env, suite.workdir, name,
                                                      SCREEN_SIZE))
                watches[name] = (screen.env, x11.StartWatch(screen.env["DISPLAY"]))
                stack.callback(watches[name][1].close)
            starts = {name: [] for name in names}
            for round_number in range(TIMED_ROUNDS + MORE_ROUNDS):
                if round_number == TIMED_ROUNDS and not self.held_back(starts):
                    break
                for name in random.Random(round_number).sample(names, len(names)):
                    starts[name].append(self.timed_start(*watches[name]))
        figures = {name: f"{statistics.median(times):.0f} ms" for name, times in starts.items()}
        allowance = start_allowance(min(statistics.median(times) for times in starts.values()))
        print(f"exec to viewable window, median of {len(starts[names[0]])} starts:", figures,
              f"allowance {allowance:.0f} ms")
        each = {name: [round(ms) for ms in times] for name, times in starts.items()}
        self.assertEqual(self.held_back(starts), [],
                         f"these hold the window back: {figures}; each start, in ms: {each}")

    @staticmethod
    def held_back(starts):
        """The desktops whose median start is beyond the allowance."""
        figures = {name: statistics.median(times) for name, times in starts.items()}
        quickest = min(figures.values())
        return [name for name, figure in figures.items()
                if figure > quickest + start_allowance(quickest)]

    def check_first_appearance(self, desktop, scale, screen, definitions, first_focus):
        """Returns the road the start took."""
        env = dict(screen.env, **scale.program_env)
        with self.running(definitions, main_window=False, env=env) as user:
            display = env["DISPLAY"]
            self.assertTrue(x11.window_manager_runs(display),
                            screen.log_text("window-manager")[-2000:])
            window_id = user.input.wait_for_window(user.process.pid, CAPTION_MARK)
            window = x11.ClientWindow(display, window_id)
            self.check_stays_where_it_appeared(window)
            user.wait_for_main_window()
            road = ROADS.get(window.gravity(), f"gravity {window.gravity()}")
            with self.subTest(desktop=f"{desktop.window_manager} at {scale.name}", road=road):
                offset = self.check_centred(window)
                self.centres.setdefault(f"{desktop.window_manager} at {scale.name}, {road}",
                                        set()).add(offset)
            self.check_out_of_the_task_bar(window)
            self.check_close_button_only(window, desktop.offered_anyway)
            # The window manager gives the new window the keyboard; nothing else does here.
            wait_for_value(user.window.focused_name, first_focus, "the first focus")
            self.assertEqual(x11.active_window(display), window.id)
            if definitions is FOUR_FLAGS:
                suffix = "" if scale is UNSCALED else f"-{scale.name}"
                user.screenshot(f"desktop-{desktop.window_manager}{suffix}")
            return road

    def check_the_road_is_taken(self, desktop, scale, screen, roads):
        """At a scale, the desktop's own road is the one under test: starts are added while
        a late frame answer keeps sending them down the other road."""
        for _ in range(MORE_STARTS_FOR_THE_ROAD):
            if desktop.road in roads:
                break
            roads.append(self.check_first_appearance(desktop, scale, screen,
                                                     *FIRST_APPEARANCE_CASES[0]))
        self.assertIn(desktop.road, roads,
                      f"{desktop.window_manager} at {scale.name} never took its road")

    def timed_start(self, env, watch):
        """Milliseconds from starting the program to its window being viewable."""
        process = QuilloxProcess(suite.program, env, suite.workdir, FOUR_FLAGS)
        try:
            started = time.monotonic()
            process.start()
            window_id = watch.wait_for_viewable_window(process.pid, START_TIMEOUT)
            figure = (time.monotonic() - started) * 1000
            # Ended only once the window manager has taken the window on and settled:
            # metacity ends on an X error when a window vanishes while it is still setting
            # it up, which no user closes it quickly enough to see.
            wait_until(lambda: watch.is_managed(window_id), "the window to be managed")
            time.sleep(SETTLE_SECONDS)
            return figure
        finally:
            process.stop()


def start_allowance(quickest):
    return max(START_ALLOWANCE_MS, START_ALLOWANCE_SHARE * quickest)
