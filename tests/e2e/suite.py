# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""What every case needs from the run: the program under test, the desktop and where
screenshots go. The runner fills it in before the cases load."""

import contextlib
import unittest

from fixtures import FOUR_FLAGS
from quillox_process import QuilloxProcess
from user_input import UserInput

program = None
desktop_env = None
workdir = None
screenshot_dir = None


def configure(program_path, env, work_folder, screenshots):
    global program, desktop_env, workdir, screenshot_dir
    program, desktop_env, workdir, screenshot_dir = program_path, env, work_folder, screenshots


class QuilloxTestCase(unittest.TestCase):
    @contextlib.contextmanager
    def running(self, definitions=FOUR_FLAGS, main_window=True, arguments=(), env=None,
                platform="xcb"):
        """A fresh copy of the program for one case, started with `arguments`, ended when the
        block is left, pass or fail, so no window of an earlier case is left in the way of
        the next. `env` is the desktop it runs on (default: the run's own); `platform` the
        toolkit platform it is told to use (None: its own choice)."""
        from quillox_user import QuilloxUser  # needs the accessibility bus, so imported late

        env = env or desktop_env
        process = QuilloxProcess(program, env, workdir, definitions, arguments, platform)
        try:
            process.start()
            user = QuilloxUser(process, UserInput(env), screenshot_dir)
            if main_window:
                user.wait_for_main_window()
            yield user
        finally:
            process.stop()
