#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""/usr/bin/quillox --explain of the installed package reads the conffile a user changed.

The package is installed on a scratch root; in a mount namespace of its own, the scratch
root's /etc and /usr are laid over this machine's (read-only overlays), so the program runs
at its installed path with the Qt libraries of this machine, and nothing outside the
namespace changes. Skipped where that cannot be done (not root, no overlay mounts)."""
import os
import subprocess
import tempfile

from packaging_support import (CONFIG_FILE, Checks, arguments, installed_on_scratch_root, skip)

MY_GAME = b"Kept game\r\n3\r\nAlpha\r\nFirst of mine\r\nBeta\r\nSecond of mine\r\nGamma\r\nThird\r\n"


def in_namespace(root, command):
    """Runs `command` with root's /etc and /usr over this machine's, in a private mount
    namespace, and with no display."""
    mounts = " && ".join(
        f"mount -t overlay overlay -o lowerdir={root}{top}:{top} {top}" for top in ("/etc", "/usr"))
    env = {key: value for key, value in os.environ.items()
           if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    return subprocess.run(["unshare", "--mount", "--propagation", "private", "/bin/sh", "-c",
                           f'{mounts} && exec "$@"', "sh", *command],
                          capture_output=True, env=env, stdin=subprocess.DEVNULL, cwd="/")


def main():
    args = arguments()
    checks = Checks()
    with tempfile.TemporaryDirectory(prefix="quillox-installed-") as folder:
        _, scratch = installed_on_scratch_root(args, folder)
        scratch.path(CONFIG_FILE).write_bytes(MY_GAME)

        probe = in_namespace(scratch.root, ["/bin/true"])
        if probe.returncode != 0:
            skip("cannot lay the scratch root over /etc and /usr in a mount namespace: "
                 + probe.stderr.decode(errors="replace").strip())

        explained = in_namespace(scratch.root, ["/usr/bin/quillox", "--explain", "5"])
        checks.equal(explained.returncode, 0, f"exit status ({explained.stderr!r})")
        checks.equal(explained.stdout, b"1\tAlpha\tFirst of mine\n4\tGamma\tThird\n",
                     "/usr/bin/quillox --explain reads the changed /etc/quillox/quillox.ini")
        composed = in_namespace(scratch.root, ["/usr/bin/quillox", "--compose", "beta", "GAMMA"])
        checks.equal((composed.returncode, composed.stdout), (0, b"6\n"),
                     "/usr/bin/quillox --compose reads it too")
        version = in_namespace(scratch.root, ["/usr/bin/quillox", "--version"])
        checks.equal(version.stdout.splitlines()[0], f"quillox {args.version}".encode(),
                     "the installed program's version")
        window = in_namespace(scratch.root, ["/usr/bin/quillox"])
        checks.equal(window.returncode, 1, "the window form without a display ends with 1")
        checks.check(window.stderr.count(b"\n") == 1 and b"no display" in window.stderr,
                     f"and says why in one line ({window.stderr!r})")
    checks.finish()


if __name__ == "__main__":
    main()
