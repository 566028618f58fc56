#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The installed program, started through <prefix>/bin/quillox or a user's own link to that
link, reads the quillox.ini beside its real file in <prefix>/lib/quillox/ and no other."""
import pathlib
import shutil
import tempfile

from packaging_support import (OVERFLOWING_DEFINITIONS, Checks, arguments, run,
                               start_program)


def remove_definitions_leaving_decoys(prefix, work, sample):
    (prefix / "lib/quillox/quillox.ini").unlink()
    # Where a program that followed no links, or looked in the working folder, would look.
    shutil.copy(sample, prefix / "bin/quillox.ini")
    shutil.copy(sample, work / "quillox.ini")


def overflow_installed_definitions(prefix, work, sample):
    (prefix / "lib/quillox/quillox.ini").write_bytes(OVERFLOWING_DEFINITIONS.encode())


def leave_as_installed(prefix, work, sample):
    pass


# name, how the installed tree is changed, which launcher, expected report kind or None
CASES = [
    ("as installed, through bin/", leave_as_installed, "bin", None),
    ("as installed, through a user's link", leave_as_installed, "user link", None),
    ("file missing, through bin/", remove_definitions_leaving_decoys, "bin", "file not found"),
    ("file missing, through a user's link", remove_definitions_leaving_decoys, "user link",
     "file not found"),
    ("overflowing count, through bin/", overflow_installed_definitions, "bin", "overflow"),
]


def run_case(checks, args, scratch, name, change, launcher, expected_kind):
    prefix = scratch / "prefix"
    work = scratch / "work"
    work.mkdir()
    run([args.cmake, "--install", args.build_dir, "--prefix", prefix])
    change(prefix, work, args.source_dir / "app/quillox.ini")
    program = prefix / "bin/quillox"
    if launcher == "user link":
        program = work / "my-tools/quillox"
        program.parent.mkdir()
        program.symlink_to(prefix / "bin/quillox")

    outcome = start_program([program], cwd=work, expect_report=expected_kind is not None)
    if expected_kind is None:
        checks.check(outcome.running, f"{name}: keeps running with no report ({outcome})")
        return
    definitions = prefix / "lib/quillox/quillox.ini"
    checks.check(any(line.startswith(f"quillox: {expected_kind}: ") and str(definitions) in line
                     for line in outcome.reports),
                 f"{name}: reports {expected_kind} for {definitions} ({outcome})")


def main():
    args = arguments()
    checks = Checks()
    for name, change, launcher, expected_kind in CASES:
        with tempfile.TemporaryDirectory(prefix="quillox-start-") as folder:
            run_case(checks, args, pathlib.Path(folder).resolve(), name, change, launcher,
                     expected_kind)
    checks.finish()


if __name__ == "__main__":
    main()
