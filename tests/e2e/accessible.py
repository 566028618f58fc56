# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The program as a screen reader meets it: its windows and controls read through the
AT-SPI accessibility tree. Import only once the desktop's buses are up."""

import functools
from dataclasses import dataclass

import pyatspi
from gi.repository import Atspi, Gio, GLib

from polling import wait_until

VALUE_BOX_NAME = "DMFLAGS value"
TOGGLE_ACTION = "Toggle"
PRESS_ACTION = "Press"


@dataclass(frozen=True)
class Extents:
    x: int
    y: int
    width: int
    height: int

    def centre(self):
        return self.x + self.width // 2, self.y + self.height // 2


@dataclass(frozen=True)
class Row:
    """A flag row as it reads from left to right."""
    weight: str
    toggle_name: str
    toggle_description: str
    name: str
    description: str


def find_application(pid):
    application = wait_until(lambda: _application_of(pid), f"process {pid} on the AT-SPI bus")
    # Every read goes to the program itself; a cached copy could hide a late change.
    application.set_cache_mask(Atspi.Cache.NONE)
    return application


def _application_of(pid):
    entries = applications_of(pid)
    return entries[0] if entries else None


def applications_of(pid):
    """Every entry the process has on the bus: one, for a program with one bridge."""
    return [application for application in pyatspi.Registry.getDesktop(0)
            if application is not None and application.get_process_id() == pid]


def showing_windows(application):
    return [window for window in application if window is not None and is_showing(window)]


def window_named(application, name_matches, what):
    def find():
        matching = [w for w in showing_windows(application) if name_matches(w.name)]
        return matching[0] if matching else None
    return wait_until(find, what)


def is_showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def is_on(accessible):
    return accessible.getState().contains(pyatspi.STATE_CHECKED)


def is_active(window):
    return window.getState().contains(pyatspi.STATE_ACTIVE)


def is_focused(accessible):
    return accessible.getState().contains(pyatspi.STATE_FOCUSED)


def extents_of(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return Extents(box.x, box.y, box.width, box.height)


def label_for(accessible):
    """The controls `accessible` is the label of (its label-for relations)."""
    return [relation.getTarget(i) for relation in accessible.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR
            for i in range(relation.getNTargets())]


def reads_as(label):
    """What a screen reader reads for a label: its name, or, for a label with none of its
    own, the name of the control it is the label of ("" for a label that is part of
    another's text)."""
    if label.name:
        return label.name
    named = [control.name for control in label_for(label) if control.name]
    return named[0] if named else ""


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def grab_focus(accessible):
    """Moves the keyboard focus to the control, as a screen reader's focus command does."""
    if not accessible.queryComponent().grabFocus():
        raise AssertionError(f"{accessible.name!r} did not take the focus")


def set_text(accessible, text):
    """Replaces the control's text, as a screen reader's or an input method's edit does."""
    if not accessible.queryEditableText().setTextContents(text):
        raise AssertionError(f"{accessible.name!r} refused the text {text!r}")


def action_names(accessible):
    action = accessible.queryAction()
    return [action.getName(i) for i in range(action.nActions)]


def do_action(accessible, name):
    accessible.queryAction().doAction(_action_index(accessible, name))


def start_action(accessible, name):
    """Asks for the action and returns at once, without its answer: an action that opens a
    modal box answers only when the box has closed."""
    message = Gio.DBusMessage.new_method_call(accessible.app.bus_name, accessible.path,
                                              "org.a11y.atspi.Action", "DoAction")
    message.set_body(GLib.Variant("(i)", (_action_index(accessible, name),)))
    message.set_flags(Gio.DBusMessageFlags.NO_REPLY_EXPECTED)
    bus = _accessibility_bus()
    bus.send_message(message, Gio.DBusSendMessageFlags.NONE)
    bus.flush_sync(None)


def _action_index(accessible, name):
    names = action_names(accessible)
    if name not in names:
        raise AssertionError(f"{accessible.name!r} offers no {name!r} action, only {names}")
    return names.index(name)


@functools.cache
def _accessibility_bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    (address,) = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                   "GetAddress", None, None, Gio.DBusCallFlags.NONE, -1,
                                   None).unpack()
    return Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)


class HeardEvents:
    """The AT-SPI events of the given types that process `pid` sends while this listens:
    (type, role name, accessible name, detail1) each. The events arrive on the main context, which
    `events()` runs first."""

    def __init__(self, pid, *event_types):
        self._pid = pid
        self._types = event_types
        self._heard = []
        self._listener = Atspi.EventListener.new(self._hear)
        for event_type in event_types:
            self._listener.register(event_type)

    def _hear(self, event):
        try:
            if event.source.get_process_id() == self._pid:
                self._heard.append((event.type, event.source.get_role_name(),
                                    event.source.get_name(), event.detail1))
        except GLib.Error:
            pass  # a source gone before it was asked about

    def events(self):
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass
        return list(self._heard)

    def stop(self):
        for event_type in self._types:
            self._listener.deregister(event_type)


@dataclass(frozen=True)
class Control:
    role: object
    accessible: object
    in_frame: bool  # inside a frame (panel) of the window


def controls_of(window):
    """Every control below `window`, in tree order, shown or not."""
    found = []

    def visit(parent, in_frame):
        for child in parent:
            if child is None:
                continue
            role = child.getRole()
            found.append(Control(role, child, in_frame))
            visit(child, in_frame or role == pyatspi.ROLE_PANEL)

    visit(window, False)
    return found


def showing_descendants(window, role):
    return [control.accessible for control in controls_of(window)
            if control.role == role and is_showing(control.accessible)]


class MainWindowView:
    """The main window. Its controls are made once, when the window is built, so their
    places in the tree are read once; names, texts and states are read fresh every time."""

    def __init__(self, dialog):
        self.dialog = dialog
        self._controls = controls_of(dialog)

    def _showing(self, role, in_frame=None):
        return [control.accessible for control in self._controls
                if control.role == role and in_frame in (None, control.in_frame)
                and is_showing(control.accessible)]

    def caption(self):
        return self.dialog.name

    def extents(self):
        return extents_of(self.dialog)

    def value_box(self):
        boxes = [box for box in self._showing(pyatspi.ROLE_TEXT) if box.name == VALUE_BOX_NAME]
        if len(boxes) != 1:
            raise AssertionError(f"expected one text box named {VALUE_BOX_NAME!r}, found {len(boxes)}")
        return boxes[0]

    def value_text(self):
        return text_of(self.value_box())

    def toggles(self):
        return self._showing(pyatspi.ROLE_CHECK_BOX)

    def toggle(self, name):
        toggles = [toggle for toggle in self.toggles() if toggle.name == name]
        if len(toggles) != 1:
            raise AssertionError(f"expected one showing toggle named {name!r}, found {len(toggles)}")
        return toggles[0]

    def toggles_on(self):
        return {toggle.name for toggle in self.toggles() if is_on(toggle)}

    def labels(self):
        """The showing labels as a screen reader reads them, with where they stand; a label
        that reads as part of another's text is left out."""
        labels = [(reads_as(label), extents_of(label))
                  for label in self._showing(pyatspi.ROLE_LABEL)]
        return [(text, extents) for text, extents in labels if text]

    def rows(self):
        """The showing rows, top to bottom: each toggle with the labels on its line."""
        labels = sorted(self.labels(), key=lambda label: label[1].x)
        rows = []
        for toggle in sorted(self.toggles(), key=lambda t: extents_of(t).y):
            line = extents_of(toggle).y
            texts = [name for name, box in labels if box.y == line]
            if len(texts) != 3:
                raise AssertionError(f"row of {toggle.name!r} shows {texts}, expected 3 labels")
            rows.append(Row(texts[0], toggle.name, toggle.description, texts[1], texts[2]))
        return rows

    def labels_tied_to(self, control):
        """The showing labels that are the labels of `control`, as read."""
        return sorted(reads_as(label) for label in self._showing(pyatspi.ROLE_LABEL)
                      if any(target.path == control.path for target in label_for(label)))

    def title_label(self):
        titles = self._showing(pyatspi.ROLE_LABEL, in_frame=True)
        if len(titles) != 1:
            raise AssertionError(f"expected one title in the frame, found {len(titles)}")
        return titles[0]

    def title(self):
        return self.title_label().name

    def focused_name(self):
        for role in (pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TEXT):
            for control in self._showing(role):
                if is_focused(control):
                    return control.name
        return None


class MessageBoxView:
    def __init__(self, window):
        self.window = window

    def texts(self):
        return [label.name for label in showing_descendants(self.window, pyatspi.ROLE_LABEL)]

    def buttons(self):
        return showing_descendants(self.window, pyatspi.ROLE_PUSH_BUTTON)

    def press_the_button(self):
        """Presses the box's one button through its action."""
        (button,) = self.buttons()
        do_action(button, PRESS_ACTION)
