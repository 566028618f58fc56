"""The window in a GNOME Wayland session: mutter as a headless Wayland compositor with
XWayland beside it. Started as the session starts programs, with no platform chosen and
Qt's Wayland plugin installed, it comes through X11, where the desktop honours its
promises: centred, out of the task bar, a close button only, and nothing on stderr."""

import accessible
import suite
import x11
from desktop import gnome_wayland_session
from desktop_checks import DesktopPromiseChecks
from fixtures import FOUR_FLAGS
from quillox_user import CAPTION_MARK
from suite import QuilloxTestCase
from window_checks import expect_window

SCREEN_SIZE = (1280, 1024)


class GnomeWaylandSessionTest(QuilloxTestCase, DesktopPromiseChecks):
    def test_the_window_comes_through_x11(self):
        with gnome_wayland_session(suite.desktop_env, suite.workdir, SCREEN_SIZE) as session, \
                self.running(FOUR_FLAGS, main_window=False, env=session.env,
                             platform=None) as user:
            window_id = user.input.wait_for_window(user.process.pid, CAPTION_MARK)
            window = x11.ClientWindow(session.env["DISPLAY"], window_id)
            self.check_stays_where_it_appeared(window)
            # Qt's GTK theme, chosen here, starts GTK; a screen reader still finds the
            # program once.
            self.assertEqual(len(accessible.applications_of(user.process.pid)), 1)
            user.wait_for_main_window()
            self.check_centred(window)
            self.check_out_of_the_task_bar(window)
            self.check_close_button_only(window)
            expect_window(user, "0", set())
            # XWayland's root holds no picture of the screen; the frame holds the window.
            user.screenshot("gnome-wayland-session", window.frame_id())
            self.assertTrue(user.process.is_running())
            self.assertEqual(user.process.stderr_text(), "")
