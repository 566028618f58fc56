"""Under a window manager, as users run the program: the window appears once and stays,
framed at the centre of the screen's free area, out of the task bar, offering a close
button only, with the focus where a user starts."""

import time

import x11
from accessible import VALUE_BOX_NAME
from fixtures import FOUR_FLAGS, NO_FLAGS
from polling import POLL_INTERVAL, wait_for_value
from quillox_user import CAPTION_MARK
from suite import QuilloxTestCase

CENTRE_TOLERANCE = 3
# How long the window is watched from the moment it shows; a jump comes well within it.
WATCH_SECONDS = 1.0
# Actions a fixed dialog with a close button alone must not be offered.
REFUSED_ACTIONS = {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                   "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE",
                   "_NET_WM_ACTION_FULLSCREEN"}

FIRST_APPEARANCE_CASES = [
    # definitions, screenshot, the control that has the first focus
    (FOUR_FLAGS, "window-manager-four-flags", FOUR_FLAGS.flags[0].name),
    (NO_FLAGS, "window-manager-no-flags", VALUE_BOX_NAME),
]


class WindowManagerTest(QuilloxTestCase):
    def test_first_appearance(self):
        for definitions, screenshot, first_focus in FIRST_APPEARANCE_CASES:
            with self.subTest(screenshot), self.running(definitions, main_window=False) as user:
                window_id = user.input.wait_for_window(user.process.pid, CAPTION_MARK)
                window = x11.ClientWindow(user.process.env["DISPLAY"], window_id)
                self.check_stays_where_it_appeared(window)
                user.wait_for_main_window()
                self.check_centred(window, user.process.env["DISPLAY"])
                self.check_out_of_the_task_bar(window)
                self.check_close_button_only(window)
                # The window manager gives the new window the keyboard; nothing else does here.
                wait_for_value(user.window.focused_name, first_focus, "the first focus")
                self.assertEqual(x11.active_window(user.process.env["DISPLAY"]), window.id)
                user.screenshot(screenshot)

    def check_stays_where_it_appeared(self, window):
        first = window.place()
        seen = {first}
        watched_until = time.monotonic() + WATCH_SECONDS
        while time.monotonic() < watched_until:
            seen.add(window.place())
            time.sleep(POLL_INTERVAL)
        self.assertEqual(seen, {first}, "the window moved after it appeared")

    def check_centred(self, window, display_name):
        self.assertIsNotNone(window.frame_extents(), "the window manager framed the window")
        framed = window.framed_place()
        area = x11.work_area(display_name)
        (x, y), (centre_x, centre_y) = framed.centre(), area.centre()
        self.assertLessEqual(abs(x - centre_x), CENTRE_TOLERANCE, (framed, area))
        self.assertLessEqual(abs(y - centre_y), CENTRE_TOLERANCE, (framed, area))

    def check_out_of_the_task_bar(self, window):
        state = window.state()
        self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", state)
        # Only the task bar: the pager still shows it.
        self.assertNotIn("_NET_WM_STATE_SKIP_PAGER", state)

    def check_close_button_only(self, window):
        actions = window.allowed_actions()
        self.assertIn("_NET_WM_ACTION_CLOSE", actions)
        self.assertEqual(actions & REFUSED_ACTIONS, set())
        hints = window.motif_hints()
        self.assertIsNotNone(hints, "the window says which buttons it wants")
        self.assertFalse(hints.offers(x11.MOTIF_FUNCTION_MINIMIZE, x11.MOTIF_DECORATION_MINIMIZE))
        self.assertFalse(hints.offers(x11.MOTIF_FUNCTION_MAXIMIZE, x11.MOTIF_DECORATION_MAXIMIZE))
