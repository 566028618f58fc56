# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Real input to the X server, as a user's keyboard and mouse make it (xdotool, through
XTEST), and the close request a window manager sends when the close button is pressed."""

import subprocess

from Xlib import X, display, protocol

from polling import wait_until

KEY_DELAY_MS = "20"


class UserInput:
    def __init__(self, env):
        self.env = env

    def _xdotool(self, *args):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True,
                                text=True, timeout=10)
        return result.stdout.split()

    def window_ids(self, pid, name_pattern):
        return self._xdotool("search", "--all", "--onlyvisible", "--pid", str(pid),
                             "--name", name_pattern)

    def wait_for_window(self, pid, name_pattern):
        ids = wait_until(lambda: self.window_ids(pid, name_pattern),
                         f"a visible X window of process {pid} named /{name_pattern}/")
        return ids[0]

    def focus(self, window_id):
        # With no window manager the keyboard follows the X input focus alone.
        self._xdotool("windowfocus", "--sync", window_id)

    def press(self, *keys):
        self._xdotool("key", "--delay", KEY_DELAY_MS, *keys)

    def type(self, text):
        if text:
            self._xdotool("type", "--delay", KEY_DELAY_MS, "--", text)

    def click(self, extents):
        x, y = extents.centre()
        # No --sync: it waits for a motion that never comes when the pointer is already there;
        # the server handles the motion before the click anyway.
        self._xdotool("mousemove", str(x), str(y), "click", "1")

    def request_close(self, window_id):
        """Sends WM_DELETE_WINDOW, what the close button of the window's frame does."""
        connection = display.Display(self.env["DISPLAY"])
        try:
            window = connection.create_resource_object("window", int(window_id))
            message = protocol.event.ClientMessage(
                window=window, client_type=connection.intern_atom("WM_PROTOCOLS"),
                data=(32, [connection.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
            window.send_event(message, event_mask=X.NoEventMask)
            # A round trip, not just a flush: requests still unread when the connection
            # closes may be dropped.
            connection.sync()
        finally:
            connection.close()

    def screenshot(self, path, window="root"):
        """Saves the screen, or one window (an id) where the screen has no picture of its
        own, as under XWayland."""
        subprocess.run(["import", "-window", str(window), path], env=self.env, check=True,
                       capture_output=True, timeout=20)
