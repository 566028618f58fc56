"""A private desktop for one run: an X server on a free display, a D-Bus session and the
AT-SPI bus on it, with accessibility switched on, and a window manager when one is asked
for. Nothing is shared with other sessions."""

import os
import select
import subprocess

import processes
import x11
from polling import wait_until

SCREEN_SIZE = (1024, 768)
START_TIMEOUT = 10.0

# Window managers as a desktop session starts them, without a session manager.
WINDOW_MANAGERS = {
    "metacity": ["metacity", "--sm-disable", "--no-composite"],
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
        self.env["DISPLAY"] = self._start_x_server()
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._start_session_bus()
        self._start_accessibility_bus()
        if self.window_manager:
            self._start_window_manager()

    def stop(self):
        for process in reversed(self._processes):
            processes.end_process_group(process)
        self._processes.clear()

    def _log(self, name):
        return open(os.path.join(self.workdir, name + ".log"), "wb")

    def _spawn(self, args, **options):
        process = processes.spawn(args, self.env, **options)
        self._processes.append(process)
        return process

    def _start_x_server(self):
        # -displayfd lets the server pick a free display and tell us its number.
        read_end, write_end = os.pipe()
        width, height = SCREEN_SIZE
        with self._log("xvfb") as log:
            self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                         f"{width}x{height}x24", "-nolisten", "tcp", "-noreset"],
                        pass_fds=[write_end], stdout=log, stderr=log)
        os.close(write_end)
        with os.fdopen(read_end, "rb") as pipe:
            return ":" + _read_line(pipe, "the X server's display number")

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

    def _start_window_manager(self):
        with self._log("window-manager") as log:
            process = self._spawn(WINDOW_MANAGERS[self.window_manager], stdout=log, stderr=log)
        wait_until(lambda: process.poll() is not None or x11.window_manager_runs(self.env["DISPLAY"]),
                   f"{self.window_manager} to manage the screen", START_TIMEOUT)
        if process.poll() is not None:
            raise RuntimeError(f"{self.window_manager} ended at start, see window-manager.log")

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


def _clean_environment(**extra):
    env = {key: value for key, value in os.environ.items()
           if key not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                          "AT_SPI_BUS_ADDRESS", "XAUTHORITY", "QT_QPA_PLATFORM")}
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
