#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Debian's own checker, lintian, finds no error and no warning in the package `cpack -G DEB`
makes, and no tag at any level about its copyright file. (It notes that running as root is
not recommended; notes are not findings.)"""
import pathlib
import subprocess
import tempfile

from packaging_support import Checks, arguments, make_debian_package


def main():
    args = arguments()
    checks = Checks()
    with tempfile.TemporaryDirectory(prefix="quillox-lintian-") as folder:
        deb = make_debian_package(args, pathlib.Path(folder) / "out")
        result = subprocess.run(["lintian", "--fail-on", "error,warning", "--display-level",
                                 ">=warning", deb], capture_output=True, text=True)
        print(result.stdout + result.stderr)
        findings = [line for line in result.stdout.splitlines() if line[:2] in ("E:", "W:")]
        checks.equal(findings, [], "lintian errors and warnings")
        checks.equal(result.returncode, 0, "lintian's exit status")
        # Every level, pedantic and experimental too: a copyright file lintian cannot read
        # shows as information, not as a warning.
        every = subprocess.run(["lintian", "--display-level", ">=pedantic", "--display-experimental",
                                deb], capture_output=True, text=True)
        about_copyright = [line for line in every.stdout.splitlines() if "copyright" in line]
        checks.equal(about_copyright, [], "lintian's tags on the copyright file")
    checks.finish()


if __name__ == "__main__":
    main()
