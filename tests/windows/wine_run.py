#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Runs a Windows program of the tests under Wine, in the session wine_session.py started
(its prefix and display): the program's exit status is this one's.

usage: wine_run.py PROGRAM [ARGUMENT]...
The session folder is QUILLOX_WINE_SESSION.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import wine_session  # noqa: E402


def main():
    folder = os.environ.get("QUILLOX_WINE_SESSION")
    if not folder or not os.path.exists(wine_session.session_file(folder)):
        sys.exit("wine_run.py: no Wine session: run the windows.session test first")
    session = wine_session.read_session(folder)
    env = wine_session.wine_environment(session["prefix"], session["display"])
    # Wine keeps the Unix QT_ variables, meant for Linux's Qt, from Windows programs, and
    # passes WINEQT_NAME on as QT_NAME.
    # Without a console Qt sends its messages, and Qt Test its results, to the debugger
    # (OutputDebugString); the tests read them on standard output and standard error.
    env["WINEQT_FORCE_STDERR_LOGGING"] = "1"
    # A display scale or a platform, where a test asks for one, is the test's own business.
    for variable in ("QT_QPA_PLATFORM", "QT_SCALE_FACTOR"):
        if variable in os.environ:
            env["WINE" + variable] = os.environ[variable]
    os.execve(wine_session.WINE, [wine_session.WINE, *sys.argv[1:]], env)


if __name__ == "__main__":
    main()
