# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""One run of the program: a copy of it in a folder of its own, beside the definition file
the case writes (or none), started on the private desktop."""

import os
import shutil
import subprocess
import tempfile

import processes

EXIT_TIMEOUT = 5.0


class QuilloxProcess:
    def __init__(self, program, desktop_env, workdir, definitions, arguments=(), platform="xcb"):
        self.folder = tempfile.mkdtemp(prefix="quillox-", dir=workdir)
        self.executable = os.path.join(self.folder, "quillox")
        shutil.copy2(program, self.executable)
        if definitions is not None:
            with open(os.path.join(self.folder, "quillox.ini"), "wb") as file:
                file.write(definitions.file_bytes())
        self.env = dict(desktop_env, LC_ALL="C.UTF-8", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        # None: the platform the program chooses itself, as a desktop session starts it.
        if platform is not None:
            self.env["QT_QPA_PLATFORM"] = platform
        self.arguments = list(arguments)  # what the user types after the program's name
        self._stderr_path = os.path.join(self.folder, "stderr.log")
        self._process = None

    def shows_on_x11(self):
        """Whether the window is an X window: there is an X server and no Wayland platform
        was chosen."""
        return "DISPLAY" in self.env and not self.env.get("QT_QPA_PLATFORM", "").startswith("wayland")

    @property
    def pid(self):
        return self._process.pid

    def start(self):
        with open(self._stderr_path, "wb") as stderr:
            # Started from another folder, so only its own folder can supply quillox.ini.
            self._process = processes.spawn([self.executable] + self.arguments, self.env, cwd="/",
                                            stdin=subprocess.DEVNULL,
                                            stdout=subprocess.DEVNULL, stderr=stderr)

    def is_running(self):
        return self._process.poll() is None

    def exit_status(self, timeout=EXIT_TIMEOUT):
        """Waits for the program to end and returns its exit status."""
        return self._process.wait(timeout)

    def stderr_text(self):
        with open(self._stderr_path, encoding="utf-8", errors="replace") as stderr:
            return stderr.read()

    def stop(self):
        if self._process is not None:
            processes.end_process_group(self._process)
