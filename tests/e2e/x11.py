# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""A window as the window manager and the task bar see it on X11: its place on the screen,
the frame around it, its state and the actions offered for it (python-xlib)."""

import contextlib
import select
import time
from dataclasses import dataclass

from Xlib import X, Xatom, Xutil, display, error
from Xlib.protocol import event

# python-xlib 0.33 keeps the extension events of every X server the process has talked to
# in one table that all its connections share: a server that numbers its extensions'
# events otherwise (Xvfb after XWayland) then fails to connect. Each connection gets a
# table of its own.
_connect = display._BaseDisplay.__init__


def _connect_with_own_event_table(self, *args, **keys):
    self.event_classes = event.event_class.copy()
    _connect(self, *args, **keys)


display._BaseDisplay.__init__ = _connect_with_own_event_table

# Bits of _MOTIF_WM_HINTS: which fields count, and what each allows.
MOTIF_FUNCTIONS_GIVEN = 1 << 0
MOTIF_DECORATIONS_GIVEN = 1 << 1
MOTIF_ALL = 1 << 0
MOTIF_FUNCTION_MINIMIZE = 1 << 3
MOTIF_FUNCTION_MAXIMIZE = 1 << 4
MOTIF_DECORATION_MINIMIZE = 1 << 5
MOTIF_DECORATION_MAXIMIZE = 1 << 6


@dataclass(frozen=True)
class Rect:
    x: int
    y: int
    width: int
    height: int

    def centre(self):
        return self.x + self.width / 2, self.y + self.height / 2


@dataclass(frozen=True)
class MotifHints:
    flags: int
    functions: int
    decorations: int

    def offers(self, function, decoration):
        """Whether the window asks for a button or function, ALL meaning all but those named."""
        def given(field, bit):
            return bool(field & bit) != bool(field & MOTIF_ALL)
        return ((self.flags & MOTIF_FUNCTIONS_GIVEN and given(self.functions, function))
                or (self.flags & MOTIF_DECORATIONS_GIVEN and given(self.decorations, decoration)))


@contextlib.contextmanager
def connection(display_name):
    link = display.Display(display_name)
    try:
        yield link
    finally:
        link.close()


def _property(link, window, name, kind=X.AnyPropertyType):
    reply = window.get_full_property(link.intern_atom(name), kind)
    return list(reply.value) if reply is not None else None


def _atom_names(link, atoms):
    return {link.get_atom_name(atom) for atom in atoms or []}


def window_manager_runs(display_name):
    """A window manager runs when the root names a check window that names itself."""
    with connection(display_name) as link:
        root = link.screen().root
        check = _property(link, root, "_NET_SUPPORTING_WM_CHECK", Xatom.WINDOW)
        if not check:
            return False
        try:
            window = link.create_resource_object("window", check[0])
            return _property(link, window, "_NET_SUPPORTING_WM_CHECK", Xatom.WINDOW) == check
        except error.BadWindow:
            return False


def window_manager_answers_frame_requests(display_name, timeout):
    """Whether the window manager, where it offers frame estimates, answers a request for
    one (_NET_REQUEST_FRAME_EXTENTS) within `timeout` seconds; true at once where it offers
    none. It names its check window as soon as it starts, but may still be setting up for a
    while after, and a window that asks for its frame then gets no answer."""
    with connection(display_name) as link:
        root = link.screen().root
        request = link.intern_atom("_NET_REQUEST_FRAME_EXTENTS")
        if request not in (_property(link, root, "_NET_SUPPORTED", Xatom.ATOM) or []):
            return True
        probe = root.create_window(0, 0, 10, 10, 0, X.CopyFromParent)
        extents = link.intern_atom("_NET_FRAME_EXTENTS")
        deadline = time.monotonic() + timeout
        try:
            while time.monotonic() < deadline:
                root.send_event(event.ClientMessage(window=probe, client_type=request,
                                                    data=(32, [0, 0, 0, 0, 0])),
                                event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
                link.flush()
                time.sleep(0.05)
                if probe.get_full_property(extents, X.AnyPropertyType) is not None:
                    return True
            return False
        finally:
            probe.destroy()
            link.sync()


def work_area(display_name):
    """The screen's free area on the first desktop, as the window manager gives it."""
    with connection(display_name) as link:
        area = _property(link, link.screen().root, "_NET_WORKAREA", Xatom.CARDINAL)
        if area:
            return Rect(*area[:4])
        screen = link.screen()
        return Rect(0, 0, screen.width_in_pixels, screen.height_in_pixels)


def set_resources(display_name, resources):
    """Puts X resources ({"Xft.dpi": "120"}) on the screen for the programs that start after,
    written as xrdb writes them: Qt reads a resource only with the tab after its colon."""
    text = "".join(f"{name}:\t{value}\n" for name, value in resources.items())
    with connection(display_name) as link:
        link.screen().root.change_property(link.intern_atom("RESOURCE_MANAGER"), Xatom.STRING,
                                           8, text.encode())
        link.sync()


def active_window(display_name):
    with connection(display_name) as link:
        active = _property(link, link.screen().root, "_NET_ACTIVE_WINDOW", Xatom.WINDOW)
        return active[0] if active else None


class ClientWindow:
    """A program's own top-level window (not the frame a window manager puts around it)."""

    def __init__(self, display_name, window_id):
        self.display_name = display_name
        self.id = int(window_id)

    @contextlib.contextmanager
    def _window(self):
        with connection(self.display_name) as link:
            yield link, link.create_resource_object("window", self.id)

    def place(self):
        """The client area in screen coordinates."""
        with self._window() as (link, window):
            geometry = window.get_geometry()
            origin = window.translate_coords(link.screen().root, 0, 0)
            return Rect(-origin.x, -origin.y, geometry.width, geometry.height)

    def wholly_shown(self):
        """Whether the whole client area shows: the window and the frame around it are mapped,
        and the frame holds all of it. KWin maps its frame at 1x1 pixels first, and sizes and
        places it a few milliseconds later."""
        with self._window() as (link, window):
            root = link.screen().root
            left, top = 0, 0
            geometry = window.get_geometry()
            right, bottom = geometry.width, geometry.height
            while window.id != root.id:
                if window.get_attributes().map_state != X.IsViewable:
                    return False
                geometry = window.get_geometry()
                # The client area in this window's coordinates, then in its parent's.
                if left < 0 or top < 0 or right > geometry.width or bottom > geometry.height:
                    return False
                left, top = left + geometry.x, top + geometry.y
                right, bottom = right + geometry.x, bottom + geometry.y
                window = window.query_tree().parent
            return True

    def frame_id(self):
        """The window the window manager framed this one in (its parent), or the window
        itself when it sits on the root."""
        with self._window() as (link, window):
            parent = window.query_tree().parent
            return self.id if parent == link.screen().root else parent.id

    def frame_extents(self):
        """(left, right, top, bottom) of the frame, or None without one."""
        with self._window() as (link, window):
            extents = _property(link, window, "_NET_FRAME_EXTENTS", Xatom.CARDINAL)
            return tuple(extents) if extents else None

    def framed_place(self):
        place = self.place()
        left, right, top, bottom = self.frame_extents() or (0, 0, 0, 0)
        return Rect(place.x - left, place.y - top, place.width + left + right,
                    place.height + top + bottom)

    def gravity(self):
        """The window gravity its size hints ask for (ICCCM's WM_NORMAL_HINTS): X.StaticGravity,
        X.CenterGravity, ..., X.NorthWestGravity when none is asked."""
        with self._window() as (_, window):
            hints = window.get_wm_normal_hints()
            given = hints is not None and hints.flags & Xutil.PWinGravity
            return hints.win_gravity if given else X.NorthWestGravity

    def state(self):
        """The names in _NET_WM_STATE."""
        with self._window() as (link, window):
            return _atom_names(link, _property(link, window, "_NET_WM_STATE", Xatom.ATOM))

    def allowed_actions(self):
        """The names in _NET_WM_ALLOWED_ACTIONS, which the window manager sets."""
        with self._window() as (link, window):
            return _atom_names(link, _property(link, window, "_NET_WM_ALLOWED_ACTIONS",
                                               Xatom.ATOM))

    def motif_hints(self):
        with self._window() as (link, window):
            hints = _property(link, window, "_MOTIF_WM_HINTS")
            return MotifHints(*hints[:3]) if hints else None


class WindowWatch:
    """One connection kept open to find a program's top-level window the moment it is
    viewable, cheaply enough to poll every millisecond."""

    def __init__(self, display_name):
        self._link = display.Display(display_name)
        self._pid_atom = self._link.intern_atom("_NET_WM_PID")
        self._wm_state_atom = self._link.intern_atom("WM_STATE")

    def close(self):
        self._link.close()

    def is_managed(self, window_id):
        """Whether the window manager has taken the window on (ICCCM's WM_STATE is set)."""
        window = self._link.create_resource_object("window", window_id)
        try:
            return window.get_full_property(self._wm_state_atom, X.AnyPropertyType) is not None
        except error.BadWindow:
            return False

    def viewable_window_of(self, pid):
        """The id of a viewable window that names `pid` as its process, or None."""
        pending = [self._link.screen().root]
        while pending:
            try:
                children = pending.pop().query_tree().children
            except error.BadWindow:  # gone while we looked
                continue
            for child in children:
                try:
                    owner = child.get_full_property(self._pid_atom, Xatom.CARDINAL)
                    if owner and owner.value[0] == pid:
                        if child.get_attributes().map_state == X.IsViewable:
                            return child.id
                        continue
                except error.BadWindow:
                    continue
                pending.append(child)
        return None


class StartWatch(WindowWatch):
    """A WindowWatch that times a start: it learns of the top-level windows made after it
    opened from the X server's own notices and waits for one of a program's to be viewable
    without walking the window tree. A walk costs a round trip for each window the window
    manager keeps (126 under fluxbox, 6 ms a walk), and walking every millisecond took the
    X server from the program being timed, more on some desktops than on others."""

    # How long a wait goes without a notice before it looks anyway: the last step to being
    # viewable can be the mapping of a window manager's window that sends us no notice.
    LOOK_INTERVAL = 0.002

    def __init__(self, display_name):
        super().__init__(display_name)
        self._link.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self._link.sync()
        self._unclaimed = set()  # new top-level windows whose process is not known yet
        self._owners = {}  # window id: the process it names

    def wait_for_viewable_window(self, pid, timeout):
        """Returns the id of a window of process `pid` as soon as it is viewable."""
        deadline = time.monotonic() + timeout
        while True:
            found = self._viewable_window_of(pid)
            if found:
                return found
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError(f"no viewable window of process {pid} after {timeout} s")
            if not self._link.pending_events():
                select.select([self._link], [], [], min(left, self.LOOK_INTERVAL))

    def _viewable_window_of(self, pid):
        self._take_notices()
        for window_id in [w for w, owner in self._owners.items() if owner == pid]:
            window = self._link.create_resource_object("window", window_id)
            try:
                if window.get_attributes().map_state == X.IsViewable:
                    return window_id
            except error.BadWindow:
                del self._owners[window_id]
        return None

    def _take_notices(self):
        while self._link.pending_events():
            notice = self._link.next_event()
            if notice.type == X.CreateNotify:
                self._unclaimed.add(notice.window.id)
            elif notice.type == X.DestroyNotify:
                self._unclaimed.discard(notice.window.id)
                self._owners.pop(notice.window.id, None)
        # The toolkit names the process right after making the window, so a window that
        # names none yet is asked again at the next look.
        for window_id in list(self._unclaimed):
            window = self._link.create_resource_object("window", window_id)
            try:
                owner = window.get_full_property(self._pid_atom, Xatom.CARDINAL)
            except error.BadWindow:
                self._unclaimed.discard(window_id)
                continue
            if owner:
                self._unclaimed.discard(window_id)
                self._owners[window_id] = owner.value[0]
                # Its own map and reparent notices wake the wait too.
                window.change_attributes(event_mask=X.StructureNotifyMask)
