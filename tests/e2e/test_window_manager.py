"""The window on the desktops people run, each started fresh with an X server of its own:
it appears once and stays, framed at the centre of the screen's free area, out of the task
bar, asking for a close button only, with the focus where a user starts; and no window
manager holds its start back."""

import dataclasses
import time

import suite
import x11
from accessible import VALUE_BOX_NAME
from desktop import x_screen
from desktop_checks import DesktopPromiseChecks
from fixtures import FOUR_FLAGS, NO_FLAGS
from polling import wait_for_value, wait_until
from quillox_process import QuilloxProcess
from quillox_user import CAPTION_MARK
from suite import QuilloxTestCase

SCREEN_SIZE = (1280, 1024)
# Starts timed on each desktop; the quickest of them is the desktop's figure, since a busy
# machine only ever adds to a start.
TIMED_STARTS = 7
# How long a timed start is left running after its window is managed.
SETTLE_SECONDS = 0.2
# How much later than on the quickest desktop the window may become viewable.
START_ALLOWANCE_MS = 50


@dataclasses.dataclass(frozen=True)
class Desktop:
    window_manager: str
    # Actions this window manager offers for every window whatever the window asks; the
    # window's own request (its Motif hints) is checked on every desktop all the same.
    offered_anyway: frozenset = frozenset()


DESKTOPS = [
    Desktop("metacity"),
    Desktop("openbox", frozenset({"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_FULLSCREEN"})),
    Desktop("xfwm4", frozenset({"_NET_WM_ACTION_FULLSCREEN"})),
    Desktop("icewm", frozenset({"_NET_WM_ACTION_FULLSCREEN", "_NET_WM_ACTION_RESIZE"})),
    Desktop("fluxbox"),
    Desktop("kwin", frozenset({"_NET_WM_ACTION_MINIMIZE"})),
    Desktop("mutter"),
]

FIRST_APPEARANCE_CASES = [
    # definitions, the control that has the first focus
    (FOUR_FLAGS, FOUR_FLAGS.flags[0].name),
    (NO_FLAGS, VALUE_BOX_NAME),
]


class DesktopTableTest(QuilloxTestCase, DesktopPromiseChecks):
    def test_desktops(self):
        start_figures = {}
        for desktop in DESKTOPS:
            with self.subTest(desktop.window_manager), \
                    x_screen(suite.desktop_env, suite.workdir, desktop.window_manager,
                             SCREEN_SIZE) as screen:
                start_figures[desktop.window_manager] = self.quickest_start(screen.env)
                for definitions, first_focus in FIRST_APPEARANCE_CASES:
                    with self.subTest(f"{desktop.window_manager}, {definitions.title}"):
                        self.check_first_appearance(desktop, screen, definitions, first_focus)
        print("exec to viewable window, quickest of", TIMED_STARTS, "starts:",
              {name: f"{ms:.0f} ms" for name, ms in start_figures.items()})
        quickest = min(start_figures.values())
        for name, figure in start_figures.items():
            with self.subTest(f"{name} start-up"):
                self.assertLessEqual(figure, quickest + START_ALLOWANCE_MS,
                                     f"{name} holds the window back: {start_figures}")

    def check_first_appearance(self, desktop, screen, definitions, first_focus):
        with self.running(definitions, main_window=False, env=screen.env) as user:
            display = screen.env["DISPLAY"]
            self.assertTrue(x11.window_manager_runs(display),
                            screen.log_text("window-manager")[-2000:])
            window_id = user.input.wait_for_window(user.process.pid, CAPTION_MARK)
            window = x11.ClientWindow(display, window_id)
            self.check_stays_where_it_appeared(window)
            user.wait_for_main_window()
            self.check_centred(window)
            self.check_out_of_the_task_bar(window)
            self.check_close_button_only(window, desktop.offered_anyway)
            # The window manager gives the new window the keyboard; nothing else does here.
            wait_for_value(user.window.focused_name, first_focus, "the first focus")
            self.assertEqual(x11.active_window(display), window.id)
            if definitions is FOUR_FLAGS:
                user.screenshot(f"desktop-{desktop.window_manager}")

    def quickest_start(self, env):
        """Milliseconds from starting the program to its window being viewable."""
        watch = x11.WindowWatch(env["DISPLAY"])
        figures = []
        try:
            for _ in range(TIMED_STARTS):
                process = QuilloxProcess(suite.program, env, suite.workdir, FOUR_FLAGS)
                try:
                    started = time.monotonic()
                    process.start()
                    window_id = wait_until(lambda: watch.viewable_window_of(process.pid),
                                           "the window to be viewable", poll_interval=0.001)
                    figures.append((time.monotonic() - started) * 1000)
                    # Ended only once the window manager has taken the window on and settled:
                    # metacity ends on an X error when a window vanishes while it is still
                    # setting it up, which no user closes it quickly enough to see.
                    wait_until(lambda: watch.is_managed(window_id), "the window to be managed")
                    time.sleep(SETTLE_SECONDS)
                finally:
                    process.stop()
        finally:
            watch.close()
        return min(figures)
