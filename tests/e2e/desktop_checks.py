# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the window promises the desktop, checked on the X11 window the desktop manages: it
stays where it first appeared, framed at the centre of the screen's free area, out of the
task bar, and it asks for a close button only."""

import time

import x11
from polling import POLL_INTERVAL, wait_until

CENTRE_TOLERANCE = 3
# How long the window is watched from the moment it shows; a jump comes well within it.
WATCH_SECONDS = 1.0
# Actions a fixed window with a close button alone must not be offered.
REFUSED_ACTIONS = {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                   "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE",
                   "_NET_WM_ACTION_FULLSCREEN"}


class DesktopPromiseChecks:
    """Assertions for a unittest.TestCase."""

    def check_stays_where_it_appeared(self, window):
        wait_until(window.wholly_shown, "the whole window to show")
        first = window.place()
        seen = {first}
        watched_until = time.monotonic() + WATCH_SECONDS
        while time.monotonic() < watched_until:
            seen.add(window.place())
            time.sleep(POLL_INTERVAL)
        self.assertEqual(seen, {first}, "the window moved after it appeared")

    def check_centred(self, window):
        """Returns the framed window's centre less the work area's."""
        self.assertIsNotNone(window.frame_extents(), "the window manager framed the window")
        framed = window.framed_place()
        area = x11.work_area(window.display_name)
        (x, y), (centre_x, centre_y) = framed.centre(), area.centre()
        self.assertLessEqual(abs(x - centre_x), CENTRE_TOLERANCE, (framed, area))
        self.assertLessEqual(abs(y - centre_y), CENTRE_TOLERANCE, (framed, area))
        return x - centre_x, y - centre_y

    def check_out_of_the_task_bar(self, window):
        state = window.state()
        self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", state)
        # Only the task bar: the pager still shows it.
        self.assertNotIn("_NET_WM_STATE_SKIP_PAGER", state)

    def check_close_button_only(self, window, offered_anyway=frozenset()):
        """`offered_anyway`: actions the window manager offers every window whatever the
        window asks; the window's own request (its Motif hints) is checked all the same."""
        actions = window.allowed_actions()
        self.assertIn("_NET_WM_ACTION_CLOSE", actions)
        self.assertEqual(actions & REFUSED_ACTIONS - offered_anyway, set())
        hints = window.motif_hints()
        self.assertIsNotNone(hints, "the window says which buttons it wants")
        self.assertFalse(hints.offers(x11.MOTIF_FUNCTION_MINIMIZE, x11.MOTIF_DECORATION_MINIMIZE))
        self.assertFalse(hints.offers(x11.MOTIF_FUNCTION_MAXIMIZE, x11.MOTIF_DECORATION_MAXIMIZE))
