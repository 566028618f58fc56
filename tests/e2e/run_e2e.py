# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Runs end-to-end cases against the built program on a private virtual desktop.

usage: run_e2e.py [--window-manager NAME] PROGRAM SCREENSHOT_DIR CASE_MODULE...
"""

import argparse
import os
import signal
import sys
import tempfile
import unittest

import processes
import suite
from desktop import WINDOW_MANAGERS, VirtualDesktop


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("program", help="the built quillox executable")
    parser.add_argument("screenshot_dir", help="where screenshots of key states go")
    parser.add_argument("cases", nargs="+", help="case modules, e.g. test_startup")
    parser.add_argument("--window-manager", choices=sorted(WINDOW_MANAGERS),
                        help="the window manager the desktop runs (default: none)")
    return parser.parse_args()


class Terminated(KeyboardInterrupt):
    """Raised on SIGTERM. The test runner lets a KeyboardInterrupt through where it would
    record any other exception and go on, so the run stops and every process it started
    is ended on the way out."""


def stop_on_terminate(signum, frame):
    raise Terminated(f"terminated by signal {signum}")


def run_cases(names):
    cases = unittest.defaultTestLoader.loadTestsFromNames(names)
    return unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(cases).wasSuccessful()


def main():
    arguments = parse_arguments()
    os.makedirs(arguments.screenshot_dir, exist_ok=True)
    signal.signal(signal.SIGTERM, stop_on_terminate)
    processes.adopt_orphans()
    with tempfile.TemporaryDirectory(prefix="quillox-e2e-") as workdir:
        desktop = VirtualDesktop(workdir, arguments.window_manager)
        try:
            desktop.start()
            # The accessibility library finds the buses through this process's environment.
            os.environ.clear()
            os.environ.update(desktop.env)
            suite.configure(os.path.abspath(arguments.program), desktop.env, workdir,
                            arguments.screenshot_dir)
            passed = run_cases(arguments.cases)
        except Terminated as terminated:
            print(terminated, file=sys.stderr)
            passed = False
        finally:
            desktop.stop()
            processes.end_adopted_orphans()
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
