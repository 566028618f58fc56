# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The Wine session the Windows tests run in: a private Wine prefix, made once per build
folder and kept, and, for one test run, an X server with a window manager and a Wine server
that stays up between programs (each start would otherwise cost a second).

usage: wine_session.py start|stop SESSION_FOLDER

`start` leaves session.json in the folder: the display, the prefix and the processes that
`stop` ends. wine_run.py reads it to run a program in the session.
"""

import json
import os
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

import desktop  # noqa: E402  (the e2e tests' X server and window managers)
import processes  # noqa: E402

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver64"
WINDOW_MANAGER = "metacity"
SCREEN_SIZE = (1024, 768)
# Wine has no Verdana. The prefix lets a font every test machine has stand in for it; the
# tests assume no font metrics. Qt looks a family up among the installed ones before it
# would read Windows' FontSubstitutes, so that key alone leaves Verdana missing; Wine's own
# Replacements key lists the stand-in under Verdana's name.
VERDANA_STANDS_IN = "DejaVu Sans"
FONT_REPLACEMENTS = r"HKCU\Software\Wine\Fonts\Replacements"
# Wine draws an active and an inactive window border in the same white; the prefix gives
# the active one Windows 10's grey, so that a window taking the one colour for the other
# shows it.
SYSTEM_COLOURS = r"HKCU\Control Panel\Colors"
ACTIVE_BORDER = "180 180 180"
# A program that crashes ends at once with its status, with no crash dialog to wait for.
CRASH_DIALOG = r"HKCU\Software\Wine\WineDbg"
# Written into the prefix once it is set up: a prefix set up otherwise is made anew.
PREFIX_SETUP = "2: Verdana replaced, active border grey, no crash dialog"


def wine_environment(prefix, display=None):
    """What every Wine program of the tests runs with: the prefix, no debug chatter, and no
    offer to install Mono or Gecko, which nothing here needs."""
    env = {key: value for key, value in os.environ.items()
           if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR",
                          "DBUS_SESSION_BUS_ADDRESS")}
    env.update(WINEPREFIX=prefix, WINEARCH="win64", WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=")
    if display:
        env["DISPLAY"] = display
    return env


def session_file(folder):
    return os.path.join(folder, "session.json")


def read_session(folder):
    with open(session_file(folder), encoding="utf-8") as file:
        return json.load(file)


def _detached(args, env, log):
    with open(log, "ab") as out:
        return processes.spawn(args, env, stdin=subprocess.DEVNULL, stdout=out, stderr=out)


def make_prefix(prefix, display):
    """Makes a Wine prefix at `prefix`, set up for the tests, unless one is there."""
    ready = os.path.join(prefix, ".quillox-ready")
    if os.path.exists(ready):
        with open(ready, encoding="utf-8") as file:
            if file.read() == PREFIX_SETUP:
                return
    shutil.rmtree(prefix, ignore_errors=True)
    env = wine_environment(prefix, display)
    made = subprocess.run([WINE, "wineboot", "--init"], env=env, timeout=300,
                          stdin=subprocess.DEVNULL, capture_output=True)
    if made.returncode != 0:
        raise RuntimeError(f"wineboot could not make the prefix {prefix}: "
                           f"{made.stderr.decode(errors='replace')}")
    for key, *value in ((FONT_REPLACEMENTS, "/v", "Verdana", "/d", VERDANA_STANDS_IN),
                        (SYSTEM_COLOURS, "/v", "ActiveBorder", "/d", ACTIVE_BORDER),
                        (CRASH_DIALOG, "/v", "ShowCrashDialog", "/t", "REG_DWORD", "/d", "0")):
        subprocess.run([WINE, "reg", "add", key, *value, "/f"], env=env, check=True,
                       timeout=120, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run([WINESERVER, "-w"], env=env, timeout=120)
    with open(ready, "w", encoding="utf-8") as file:
        file.write(PREFIX_SETUP)


def start(folder):
    folder = os.path.abspath(folder)  # Wine takes an absolute prefix only
    os.makedirs(folder, exist_ok=True)
    stop(folder)
    prefix = os.path.join(folder, "prefix")
    started = []

    def spawn(args, env=None, **options):
        process = processes.spawn(args, env or os.environ, **options)
        started.append(process.pid)
        return process

    display = desktop.start_x_server(spawn, open(os.path.join(folder, "xvfb.log"), "wb"),
                                     SCREEN_SIZE)
    home = os.path.join(folder, "home")
    os.makedirs(home, exist_ok=True)
    wm_env = dict(desktop._clean_environment(HOME=home), DISPLAY=display)
    desktop.start_window_manager(spawn, wm_env, WINDOW_MANAGER, folder)
    # Written now, so that stop() ends the X server even when the prefix cannot be made.
    _write(folder, {"display": display, "prefix": prefix, "pids": started})
    make_prefix(prefix, display)
    server = _detached([WINESERVER, "--persistent", "--foreground"],
                       wine_environment(prefix, display), os.path.join(folder, "wineserver.log"))
    started.append(server.pid)
    _write(folder, {"display": display, "prefix": prefix, "pids": started})
    # Wine's own services start with the first program and live as long as the server:
    # started here, they hold none of a test's output open, which would keep the test
    # waiting for them to end.
    subprocess.run([WINE, "wineboot"], env=wine_environment(prefix, display), check=True,
                   timeout=300, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    print(f"Wine session on {display}, prefix {prefix}")


def _write(folder, session):
    with open(session_file(folder), "w", encoding="utf-8") as file:
        json.dump(session, file)


def stop(folder):
    if not os.path.exists(session_file(folder)):
        return
    session = read_session(folder)
    subprocess.run([WINESERVER, "-k"], env=wine_environment(session["prefix"]), timeout=60,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for pid in reversed(session["pids"]):
        try:
            os.killpg(pid, signal.SIGTERM)
        except (ProcessLookupError, PermissionError):
            pass
    time.sleep(0.2)
    for pid in session["pids"]:
        try:
            os.killpg(pid, signal.SIGKILL)
        except (ProcessLookupError, PermissionError):
            pass
    os.remove(session_file(folder))


def main():
    action, folder = sys.argv[1], os.path.abspath(sys.argv[2])
    {"start": start, "stop": stop}[action](folder)


if __name__ == "__main__":
    main()
