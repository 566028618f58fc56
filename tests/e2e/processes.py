# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Starting and ending the processes a run needs. Each one leads a process group of its
own, so ending it also ends whatever it started."""

import ctypes
import os
import signal
import subprocess
import time

GRACE_SECONDS = 3.0
_PR_SET_CHILD_SUBREAPER = 36


def adopt_orphans():
    """Makes this process the reaper of its descendants' orphans (daemons that fork away),
    so they can be found and ended at the end of the run instead of outliving it."""
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(_PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)


def spawn(args, env, **options):
    return subprocess.Popen(args, env=env, start_new_session=True, **options)


def end_process_group(process):
    """Asks the process and its group to stop, forces what is left, and reaps the leader.

    The group is signalled only while its leader is not yet reaped: until then its id
    cannot pass to a process of someone else. A leader reaped earlier (its exit status
    was read) had nothing left in its group worth signalling.
    """
    if process.returncode is not None:
        return
    _signal_group(process.pid, signal.SIGTERM)
    _wait_unreaped(process.pid, GRACE_SECONDS)
    _signal_group(process.pid, signal.SIGKILL)
    process.wait()


def _wait_unreaped(pid, timeout):
    """Waits for `pid` to end, leaving it a zombie so that its ids stay reserved."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if os.waitid(os.P_PID, pid, os.WEXITED | os.WNOWAIT | os.WNOHANG) is not None:
            return
        time.sleep(0.02)


def end_adopted_orphans():
    """Ends and reaps whatever descendant was left to this process."""
    for pid in _children_of(os.getpid()):
        try:
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
        except (ProcessLookupError, ChildProcessError):
            pass
    _reap_zombies()


def _signal_group(pgid, signum):
    try:
        os.killpg(pgid, signum)
    except (ProcessLookupError, PermissionError):
        pass


def _children_of(parent):
    children = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", encoding="ascii", errors="replace") as stat:
                # The command name sits in parentheses and may hold blanks; fields follow it.
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == parent:
            children.append(int(entry))
    return children


def _reap_zombies():
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return
