# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""A user at the program: finds its windows, works them with real keys and clicks, and
reads them back through the accessibility tree."""

import os

import accessible
from accessible import MainWindowView, MessageBoxView
from polling import wait_until

# The caption always ends in this; the version follows it.
CAPTION_MARK = " - build: "
ERROR_BOX_TITLE = "Quillox"


class QuilloxUser:
    def __init__(self, process, user_input, screenshot_dir):
        self.process = process
        self.input = user_input
        self.screenshot_dir = screenshot_dir
        self._application = None
        self._main_window_id = None
        self.window = None

    def application(self):
        if self._application is None:
            self._application = accessible.find_application(self.process.pid)
        return self._application

    def wait_for_main_window(self):
        dialog = accessible.window_named(self.application(), lambda name: CAPTION_MARK in name,
                                         "the main window")
        self.window = MainWindowView(dialog)
        if self.process.shows_on_x11():  # a Wayland window has no X window to find
            self._main_window_id = self.input.wait_for_window(self.process.pid, CAPTION_MARK)
        return self.window

    def give_keyboard_to_main_window(self):
        # What a window manager does for a window that appears or is clicked.
        self.input.focus(self._main_window_id)

    def screenshot(self, name, window="root"):
        self.input.screenshot(os.path.join(self.screenshot_dir, name + ".png"), window)

    # The value box

    def type_value(self, text):
        """Clicks into the value box and replaces its text, without Enter."""
        self.give_keyboard_to_main_window()
        box = self.window.value_box()
        self.input.click(accessible.extents_of(box))
        wait_until(lambda: accessible.is_focused(self.window.value_box()),
                   "the value box to take focus")
        self.input.press("ctrl+a", "BackSpace")
        self.input.type(text)
        # Seeing the typed text makes sure it is in before anything that comes another way
        # (an accessible action) or anything whose effect could be mistaken for it (Enter).
        wait_until(lambda: self.window.value_text() == text, f"the value box to read {text!r}")

    def enter_value(self, text):
        self.type_value(text)
        self.input.press("Return")

    # The toggles

    def switch(self, name, way):
        """Switches the toggle named `name` by "mouse", "space" or "action"."""
        {"mouse": self.switch_by_mouse, "space": self.switch_by_space,
         "action": self.switch_by_action}[way](name)

    def switch_by_mouse(self, name):
        self.give_keyboard_to_main_window()
        self.input.click(accessible.extents_of(self.window.toggle(name)))

    def switch_by_space(self, name):
        self.focus_by_tab(name)
        self.input.press("space")

    def switch_by_action(self, name):
        accessible.do_action(self.window.toggle(name), accessible.TOGGLE_ACTION)

    def focus_by_tab(self, name):
        """Moves the focus with Tab until it rests on the control named `name`."""
        self.give_keyboard_to_main_window()
        for _ in range(2 * len(self.window.toggles()) + 2):
            current = wait_until(self.window.focused_name, "a control with focus")
            if current == name:
                return
            self.input.press("Tab")
            wait_until(lambda: self.window.focused_name() not in (None, current),
                       f"Tab to move the focus on from {current!r}")
        raise AssertionError(f"Tab never reached {name!r}")

    # The error box

    def wait_for_error_box(self):
        window = accessible.window_named(self.application(),
                                         lambda name: name == ERROR_BOX_TITLE,
                                         f"a box titled {ERROR_BOX_TITLE!r}")
        return MessageBoxView(window)

    def dismiss_error_box(self):
        box_id = self.input.wait_for_window(self.process.pid, f"^{ERROR_BOX_TITLE}$")
        self.input.focus(box_id)
        self.input.press("Return")
        wait_until(lambda: not self.input.window_ids(self.process.pid, f"^{ERROR_BOX_TITLE}$"),
                   "the error box to close")

    # The windows as a whole

    def shown_window_names(self):
        return [window.name for window in accessible.showing_windows(self.application())]

    def close_main_window(self):
        self.input.request_close(self._main_window_id)
