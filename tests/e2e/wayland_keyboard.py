# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""A keyboard for a GNOME Wayland session: key presses sent through mutter's remote-desktop
interface on the session bus, as a remote-desktop client sends them. mutter passes them to
the window that has the keyboard, native Wayland windows included, where the X server's
XTEST cannot reach."""

import subprocess

from gi.repository import Gio, GLib

from polling import wait_until

MUTTER = "org.gnome.Mutter.RemoteDesktop"
SESSION_INTERFACE = MUTTER + ".Session"
CALL_TIMEOUT_MS = 5000

KEYSYMS = {"Return": 0xFF0D, "Escape": 0xFF1B, "Control_L": 0xFFE3, "Alt_L": 0xFFE9,
           "F4": 0xFFC1, "BackSpace": 0xFF08, "Shift_L": 0xFFE1}
# A key that types nothing and, released, leaves nothing switched on.
PLUG_IN_KEY = "Shift_L"


class MutterKeyboard:
    """Holds one remote-desktop session open while it lives; mutter ends the session when
    this connection closes. Make it before the program starts: see _plug_in."""

    def __init__(self, session_env):
        self._env = session_env
        self._bus = Gio.DBusConnection.new_for_address_sync(
            session_env["DBUS_SESSION_BUS_ADDRESS"],
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        (self._session,) = self._call("/org/gnome/Mutter/RemoteDesktop", MUTTER,
                                      "CreateSession").unpack()
        try:
            self._call(self._session, SESSION_INTERFACE, "Start")
            self._plug_in()
        except BaseException:
            self._bus.close_sync(None)  # which ends the session
            raise

    def _plug_in(self):
        """mutter adds the session's keyboard to the seat only when the first key comes, and
        a Wayland program asks for the seat's keyboard only once the seat offers one: until
        mutter has handed the program its keyboard, keys sent to the program are lost. A
        headless session has no keyboard of its own, so this one is plugged in, as a
        desktop's is, before any program starts."""
        self.press(PLUG_IN_KEY)
        wait_until(lambda: _seat_offers_keyboard(self._env),
                   "the seat to offer the remote-desktop keyboard to programs")

    def close(self):
        self._call(self._session, SESSION_INTERFACE, "Stop")
        self._bus.close_sync(None)

    def press(self, *chords):
        """Presses each chord in turn: "Return", "a", "Control_L+a", "Alt_L+F4"."""
        for chord in chords:
            keys = [_keysym(name) for name in chord.split("+")]
            for key in keys:
                self._key(key, True)
            for key in reversed(keys):
                self._key(key, False)

    def type(self, text):
        for character in text:
            self.press(character)

    def _key(self, keysym, pressed):
        self._call(self._session, SESSION_INTERFACE, "NotifyKeyboardKeysym",
                   GLib.Variant("(ub)", (keysym, pressed)))

    def _call(self, path, interface, method, arguments=None):
        return self._bus.call_sync(MUTTER, path, interface, method, arguments, None,
                                   Gio.DBusCallFlags.NONE, CALL_TIMEOUT_MS, None)


def _seat_offers_keyboard(env):
    """Whether the compositor's seat offers a keyboard, as a new Wayland program sees it
    (weston-info lists the seat's capabilities)."""
    listing = subprocess.run(["weston-info"], env=env, capture_output=True, text=True,
                             timeout=10, check=True).stdout
    return any(line.strip().startswith("capabilities:") and "keyboard" in line.split()
               for line in listing.splitlines())


def _keysym(name):
    # Printable Latin-1 characters are their own keysyms.
    return KEYSYMS[name] if len(name) > 1 else ord(name)
