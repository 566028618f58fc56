# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Waiting for what a case expects: short polls against a deadline, never a fixed sleep."""

import time

POLL_INTERVAL = 0.03
DEFAULT_TIMEOUT = 5.0
# How long a reached state must hold before a case trusts it: long enough to see a
# second, late change (a handler that runs twice), short enough to keep the suite quick.
SETTLE_TIME = 0.15


class WaitTimeout(AssertionError):
    pass


def wait_until(condition, what, timeout=DEFAULT_TIMEOUT, poll_interval=POLL_INTERVAL):
    """Polls `condition` until it returns something true and returns that.

    A query may fail while the window changes under it; such a failure counts as "not yet"
    and is named in the timeout message if it was the last thing seen.
    """
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            result = condition()
            last_error = None
        except Exception as error:  # noqa: BLE001 - a vanishing object is a normal "not yet"
            result, last_error = None, error
        if result:
            return result
        if time.monotonic() > deadline:
            detail = f" (last error: {last_error!r})" if last_error else ""
            raise WaitTimeout(f"timed out after {timeout}s waiting for {what}{detail}")
        time.sleep(poll_interval)


def wait_for_value(read, expected, what, timeout=DEFAULT_TIMEOUT):
    """Waits until `read()` equals `expected` and stays so for SETTLE_TIME.

    On timeout the message shows the last value read, which is what a failing case needs.
    """
    seen = []

    def reached_and_held():
        seen.append(read())
        if seen[-1] != expected:
            return False
        held_until = time.monotonic() + SETTLE_TIME
        while time.monotonic() < held_until:
            time.sleep(POLL_INTERVAL)
            seen.append(read())
            if seen[-1] != expected:
                return False
        return True

    try:
        wait_until(reached_and_held, what, timeout)
    except WaitTimeout as timeout_error:
        last = seen[-1] if seen else "nothing"
        raise WaitTimeout(f"{timeout_error}: expected {expected!r}, last saw {last!r}") from None
