"""A keyboard for a GNOME Wayland session: key presses sent through mutter's remote-desktop
interface on the session bus, as a remote-desktop client sends them. mutter passes them to
the window that has the keyboard, native Wayland windows included, where the X server's
XTEST cannot reach."""

from gi.repository import Gio, GLib

MUTTER = "org.gnome.Mutter.RemoteDesktop"
SESSION_INTERFACE = MUTTER + ".Session"
CALL_TIMEOUT_MS = 5000

KEYSYMS = {"Return": 0xFF0D, "Escape": 0xFF1B, "Control_L": 0xFFE3, "Alt_L": 0xFFE9,
           "F4": 0xFFC1, "BackSpace": 0xFF08}


class MutterKeyboard:
    """Holds one remote-desktop session open while it lives; mutter ends the session when
    this connection closes."""

    def __init__(self, bus_address):
        self._bus = Gio.DBusConnection.new_for_address_sync(
            bus_address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        (self._session,) = self._call("/org/gnome/Mutter/RemoteDesktop", MUTTER,
                                      "CreateSession").unpack()
        self._call(self._session, SESSION_INTERFACE, "Start")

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


def _keysym(name):
    # Printable Latin-1 characters are their own keysyms.
    return KEYSYMS[name] if len(name) > 1 else ord(name)
