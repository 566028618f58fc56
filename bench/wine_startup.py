#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Start-up of quillox.exe under Wine against a bare Qt dialog built the same way (the same
static Qt for Windows, the same resources): the time from starting each under Wine to its
window being viewable on the session's X server, started alternately RUNS times each in one
Wine session. Prints the figure as ./bench.sh's table takes it, and exits 1 when the median
of the paired ratios exceeds the target.

usage: wine_startup.py RUNS QUILLOX_EXE BARE_DIALOG_EXE SESSION_FOLDER
"""

import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "windows"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

import wine_session  # noqa: E402
import x11  # noqa: E402

TARGET = 1.10
TIMEOUT = 60.0


def start_up(program, session, watch):
    """Milliseconds from starting `program` under Wine to its window being viewable."""
    env = wine_session.wine_environment(session["prefix"], session["display"])
    started = time.monotonic()
    process = subprocess.Popen([wine_session.WINE, program], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while watch.viewable_window_of(process.pid) is None:
            if process.poll() is not None or time.monotonic() - started > TIMEOUT:
                raise RuntimeError(f"{program} showed no window")
            time.sleep(0.001)
        return (time.monotonic() - started) * 1000
    finally:
        process.kill()
        process.wait()


def main():
    runs, quillox, bare, folder = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
    wine_session.start(folder)
    try:
        session = wine_session.read_session(folder)
        watch = x11.WindowWatch(session["display"])
        start_up(quillox, session, watch)  # one unmeasured pair fills the caches for both
        start_up(bare, session, watch)
        ratios, quillox_times, bare_times = [], [], []
        for run in range(runs):
            # Which one goes first alternates too, so neither always follows the other.
            first, second = (quillox, bare) if run % 2 == 0 else (bare, quillox)
            times = {first: start_up(first, session, watch)}
            times[second] = start_up(second, session, watch)
            quillox_times.append(times[quillox])
            bare_times.append(times[bare])
            ratios.append(times[quillox] / times[bare])
        watch.close()
    finally:
        wine_session.stop(folder)
    ratio = statistics.median(ratios)
    result = "pass" if ratio <= TARGET else "miss"
    print(f"figure|start-up under Wine, time to mapped window"
          f"|{statistics.median(quillox_times):.0f} ms|{statistics.median(bare_times):.0f} ms"
          f"|{ratio:.3f}|{TARGET:.2f}|{result}")
    return 0 if result == "pass" else 1


if __name__ == "__main__":
    sys.exit(main())
