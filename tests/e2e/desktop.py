# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Private desktops for one run. A VirtualDesktop is an X server on a free display, a D-Bus
session and the AT-SPI bus on it, with accessibility switched on, and a window manager when
one is asked for. The cases of the desktop table add fresh X screens with other window
managers (XScreen), and Wayland sessions (WaylandSession), each on the same buses, so one
accessibility registry sees the program wherever it runs. Nothing is shared with other
sessions."""

import contextlib
import os
import select
import shlex
import shutil
import subprocess
import tempfile

import processes
import x11
from polling import wait_until

SCREEN_SIZE = (1024, 768)
X11_SOCKET_FOLDER = "/tmp/.X11-unix"
START_TIMEOUT = 10.0
# Window managers start slower than the X server: KWin loads its decoration and effects.
WINDOW_MANAGER_TIMEOUT = 30.0
# How long a window manager that offers frame estimates may take to give its first.
FRAME_ANSWER_TIMEOUT = 2.0

# Window managers as a desktop session starts them, without a session manager or a
# compositor. A name beginning with "copy:" runs a copy of that program (see
# _window_manager_command).
WINDOW_MANAGERS = {
    "metacity": ["metacity", "--sm-disable", "--no-composite"],
    "openbox": ["openbox", "--sm-disable"],
    "xfwm4": ["xfwm4", "--compositor=off", "--sm-client-disable"],
    "icewm": ["icewm"],
    "fluxbox": ["fluxbox"],
    "kwin": ["copy:kwin_x11", "--replace"],
    "mutter": ["mutter", "--x11", "--replace", "--sm-disable"],
}
# What each window manager needs besides the display: KWin is told not to composite, as
# on a machine without a graphics card.
WINDOW_MANAGER_ENV = {
    "kwin": {"KWIN_COMPOSE": "N"},
}
# Settings files each window manager finds in its home folder: fluxbox's default style
# asks a wallpaper tool for its background and, finding none, puts a message box on the
# screen.
WINDOW_MANAGER_HOME_FILES = {
    "fluxbox": {".fluxbox/overlay": "background: none\n"},
}


class VirtualDesktop:
    def __init__(self, workdir, window_manager=None):
        self.workdir = workdir
        self.window_manager = window_manager
        self.env = None
        self._processes = []

    def start(self):
        runtime_dir = os.path.join(self.workdir, "runtime")
        os.mkdir(runtime_dir, 0o700)
        # A runtime folder of our own keeps the AT-SPI bus socket apart from other sessions
        # that happen to use the same display number.
        self.env = _clean_environment(XDG_RUNTIME_DIR=runtime_dir)
        self.env["DISPLAY"] = start_x_server(self._spawn, self._log("xvfb"), SCREEN_SIZE)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._start_session_bus()
        self._start_accessibility_bus()
        if self.window_manager:
            start_window_manager(self._spawn, self.env, self.window_manager, self.workdir)

    def stop(self):
        for process in reversed(self._processes):
            processes.end_process_group(process)
        self._processes.clear()

    def _log(self, name):
        return open(os.path.join(self.workdir, name + ".log"), "wb")

    def _spawn(self, args, env=None, **options):
        process = processes.spawn(args, env or self.env, **options)
        self._processes.append(process)
        return process

    def _start_session_bus(self):
        with self._log("dbus") as log:
            bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                              stdout=subprocess.PIPE, stderr=log)
        return _read_line(bus.stdout, "the D-Bus session address")

    def _start_accessibility_bus(self):
        with self._log("at-spi") as log:
            self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                        stdout=log, stderr=log)
        wait_until(self._accessibility_bus_is_up, "the AT-SPI bus", START_TIMEOUT)
        self._switch_accessibility_on()

    def _dbus_send(self, *args):
        return subprocess.run(["dbus-send", "--session", "--print-reply", *args],
                              env=self.env, capture_output=True, text=True, timeout=10)

    def _accessibility_bus_is_up(self):
        reply = self._dbus_send("--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                                "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus")
        return "boolean true" in reply.stdout

    def _switch_accessibility_on(self):
        # What a screen reader does when it starts: toolkits read this flag to decide
        # whether to expose their widgets.
        reply = self._dbus_send("--dest=org.a11y.Bus", "/org/a11y/bus",
                                "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                                "string:IsEnabled", "variant:boolean:true")
        if reply.returncode != 0:
            raise RuntimeError(f"could not switch accessibility on: {reply.stderr}")


class _Session:
    """Processes started for one screen or session, ended together, with a scratch folder
    of its own for logs, settings and sockets."""

    def __init__(self, desktop_env, workdir, name):
        self.folder = tempfile.mkdtemp(prefix=name + "-", dir=workdir)
        self.env = dict(desktop_env)
        self._processes = []

    def spawn(self, args, env=None, **options):
        process = processes.spawn(args, env or self.env, **options)
        self._processes.append(process)
        return process

    def log(self, name):
        return open(os.path.join(self.folder, name + ".log"), "wb")

    def log_text(self, name):
        with open(os.path.join(self.folder, name + ".log"), encoding="utf-8",
                  errors="replace") as log:
            return log.read()

    def stop(self):
        for process in reversed(self._processes):
            processes.end_process_group(process)
        self._processes.clear()


@contextlib.contextmanager
def x_screen(desktop_env, workdir, window_manager, size, resources=None):
    """A fresh X server of `size` with `window_manager` managing it, on the desktop's buses,
    and X `resources` (such as {"Xft.dpi": "120"}, a desktop's scale) set before the window
    manager starts. Yields the session; its env names the new display."""
    session = _Session(desktop_env, workdir, window_manager)
    # Settings the window managers write stay in the scratch folder.
    session.env.update(HOME=session.folder, XDG_CONFIG_HOME=os.path.join(session.folder, "config"))
    try:
        session.env["DISPLAY"] = start_x_server(session.spawn, session.log("xvfb"), size)
        if resources:
            x11.set_resources(session.env["DISPLAY"], resources)
        _write_home_files(session.folder, WINDOW_MANAGER_HOME_FILES.get(window_manager, {}))
        start_window_manager(session.spawn, session.env, window_manager, session.folder)
        yield session
    finally:
        session.stop()


@contextlib.contextmanager
def gnome_wayland_session(desktop_env, workdir, size):
    """GNOME's compositor as a headless Wayland session with XWayland beside it, as a GNOME
    desktop runs: yields the session, whose env holds the DISPLAY, WAYLAND_DISPLAY and
    XAUTHORITY that mutter gives the programs started in it, and what a session sets
    besides."""
    width, height = size
    compositor = ["mutter", "--wayland", "--headless", "--virtual-monitor", f"{width}x{height}",
                  "--"]
    with _wayland_session_with_xwayland(desktop_env, workdir, "mutter", "GNOME",
                                        lambda report, _: compositor + ["sh", "-c", report]) \
            as session:
        yield session


@contextlib.contextmanager
def plasma_wayland_session(desktop_env, workdir, size):
    """KDE Plasma's compositor, KWin, as a Wayland session on a virtual screen with XWayland
    beside it, as a Plasma desktop runs: yields the session, as gnome_wayland_session does."""
    width, height = size

    def command(report, folder):
        # KWin starts each program named after its options, splitting it as a shell would;
        # a copy of it runs where its file capabilities cannot be granted.
        kwin = _window_manager_command(["copy:kwin_wayland"], folder)
        return kwin + ["--virtual", "--xwayland", f"--width={width}", f"--height={height}",
                       "--socket=wayland-q", "--no-lockscreen", "--no-global-shortcuts",
                       "--no-kactivities", shlex.join(["sh", "-c", report])]

    # KWin's XWayland puts its socket in the usual folder, which it does not make itself.
    with contextlib.suppress(FileExistsError):
        os.mkdir(X11_SOCKET_FOLDER)
        os.chmod(X11_SOCKET_FOLDER, 0o1777)
    with _wayland_session_with_xwayland(desktop_env, workdir, "kwin", "KDE", command) as session:
        yield session


@contextlib.contextmanager
def _wayland_session_with_xwayland(desktop_env, workdir, name, desktop_name, command):
    """Starts the compositor that `command(report, folder)` gives, which runs the shell
    command `report` inside its session; yields the session with the variables the
    compositor gave that command. `folder` is the session's scratch folder."""
    session = _Session(desktop_env, workdir, name)
    runtime = os.path.join(session.folder, "runtime")
    os.mkdir(runtime, 0o700)
    session.env.update(XDG_RUNTIME_DIR=runtime, HOME=session.folder)
    for variable in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY"):
        session.env.pop(variable, None)
    given = os.path.join(session.folder, "session.env")
    # The compositor starts the command inside the session; it hands over what was set for it.
    report = f"env -0 > {given}.part && mv {given}.part {given} && exec sleep infinity"
    with contextlib.ExitStack() as stack:
        stack.callback(session.stop)
        with session.log(name) as log:
            session.spawn(command(report, session.folder), stdout=log, stderr=log)
        wait_until(lambda: os.path.exists(given), f"{name} to start its session",
                   WINDOW_MANAGER_TIMEOUT)
        with open(given, "rb") as variables:
            started = dict(entry.split(b"=", 1) for entry in variables.read().split(b"\0") if entry)
        for variable in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY"):
            if started.get(variable.encode()):
                session.env[variable] = started[variable.encode()].decode()
        session.env.update(XDG_SESSION_TYPE="wayland", XDG_CURRENT_DESKTOP=desktop_name)
        # XWayland may ask its clients for the compositor's key; python-xlib reads it from
        # our own environment. The Xvfb servers ask for none, so it is harmless to them.
        stack.enter_context(_environment_variable("XAUTHORITY", session.env.get("XAUTHORITY")))
        wait_until(lambda: x11.window_manager_runs(session.env["DISPLAY"]),
                   f"{name} to manage XWayland's screen", WINDOW_MANAGER_TIMEOUT)
        yield session


@contextlib.contextmanager
def weston_session(desktop_env, workdir, size):
    """weston's headless compositor with no X server anywhere: a Wayland-only session.
    Yields the session; its env holds WAYLAND_DISPLAY and no DISPLAY."""
    session = _Session(desktop_env, workdir, "weston")
    runtime = os.path.join(session.folder, "runtime")
    os.mkdir(runtime, 0o700)
    session.env.update(XDG_RUNTIME_DIR=runtime, HOME=session.folder, WAYLAND_DISPLAY="wayland-q",
                       XDG_SESSION_TYPE="wayland")
    session.env.pop("DISPLAY", None)
    width, height = size
    try:
        with session.log("weston") as log:
            session.spawn(["weston", "--backend=headless-backend.so", "--use-pixman",
                           f"--width={width}", f"--height={height}", "--socket=wayland-q",
                           "--no-config", "--idle-time=0",
                           # lets weston-screenshooter take pictures of the screen
                           "--debug"], stdout=log, stderr=log)
        wait_until(lambda: os.path.exists(os.path.join(runtime, "wayland-q")),
                   "weston to open its socket", START_TIMEOUT)
        session.screenshot = lambda path: _weston_screenshot(session, path)
        yield session
    finally:
        session.stop()


def _weston_screenshot(session, path):
    # weston-screenshooter writes wayland-screenshot-<time>.png into its working folder.
    folder = tempfile.mkdtemp(prefix="screenshot-", dir=session.folder)
    subprocess.run(["weston-screenshooter"], env=session.env, cwd=folder, check=True,
                   capture_output=True, timeout=20)
    (picture,) = os.listdir(folder)
    shutil.move(os.path.join(folder, picture), path)


@contextlib.contextmanager
def _environment_variable(name, value):
    """Sets (or, for None, removes) one variable of this process's environment, and puts
    the old value back on the way out."""
    old = os.environ.get(name)
    _set_variable(name, value)
    try:
        yield
    finally:
        _set_variable(name, old)


def _set_variable(name, value):
    if value is None:
        os.environ.pop(name, None)
    else:
        os.environ[name] = value


def start_x_server(spawn, log, size):
    """Starts Xvfb and returns its display name. -displayfd lets the server pick a free
    display and tell us its number; -noreset keeps it from resetting when its first client
    leaves."""
    read_end, write_end = os.pipe()
    width, height = size
    with log:
        spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
               "-nolisten", "tcp", "-noreset"], pass_fds=[write_end], stdout=log, stderr=log)
    os.close(write_end)
    with os.fdopen(read_end, "rb") as pipe:
        return ":" + _read_line(pipe, "the X server's display number")


def start_window_manager(spawn, env, name, folder):
    command = _window_manager_command(WINDOW_MANAGERS[name], folder)
    with open(os.path.join(folder, "window-manager.log"), "wb") as log:
        process = spawn(command, dict(env, **WINDOW_MANAGER_ENV.get(name, {})),
                        stdout=log, stderr=log)
    wait_until(lambda: process.poll() is not None or x11.window_manager_runs(env["DISPLAY"]),
               f"{name} to manage the screen", WINDOW_MANAGER_TIMEOUT)
    if process.poll() is not None:
        raise RuntimeError(f"{name} ended at start, see {folder}/window-manager.log")
    # fluxbox offers frame estimates but never gives one; the others answer once set up.
    x11.window_manager_answers_frame_requests(env["DISPLAY"], FRAME_ANSWER_TIMEOUT)
    return process


def _write_home_files(home, files):
    for name, text in files.items():
        path = os.path.join(home, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)


def _window_manager_command(command, folder):
    # kwin_x11 carries file capabilities, which keep it from starting in a container that
    # may not grant them; a plain copy of the binary runs.
    program, *arguments = command
    if program.startswith("copy:"):
        original = shutil.which(program.removeprefix("copy:"))
        program = os.path.join(folder, os.path.basename(original))
        shutil.copyfile(original, program)
        os.chmod(program, 0o755)
    return [program, *arguments]


def _clean_environment(**extra):
    env = {key: value for key, value in os.environ.items()
           if key not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                          "AT_SPI_BUS_ADDRESS", "XAUTHORITY", "QT_QPA_PLATFORM",
                          "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP")}
    env.update(extra)
    return env


def _read_line(stream, what):
    ready, _, _ = select.select([stream], [], [], START_TIMEOUT)
    if not ready:
        raise RuntimeError(f"timed out waiting for {what}")
    line = stream.readline().decode().strip()
    if not line:
        raise RuntimeError(f"no {what}: the process ended first")
    return line
