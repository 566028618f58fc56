#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The package's definition file is a conffile: installed on a scratch root, changed by the
user, it stays as the user left it when the package is reinstalled, updated to a later
version or removed; only a purge takes it away. Skipped where dpkg cannot install (not
root)."""
import os
import tempfile

from packaging_support import (CONFIG_FILE, Checks, arguments, installed_on_scratch_root,
                               with_version)

MY_GAME = b"Kept game\n2\nAlpha\nFirst of mine\nBeta\nSecond of mine\n"


def main():
    args = arguments()
    checks = Checks()
    with tempfile.TemporaryDirectory(prefix="quillox-conffile-") as folder:
        deb, scratch = installed_on_scratch_root(args, folder)
        config = scratch.path(CONFIG_FILE)
        beside = scratch.path("/usr/lib/quillox/quillox.ini")
        checks.equal(config.read_bytes(), (args.source_dir / "app/quillox.ini").read_bytes(),
                     "a fresh install brings the sample")
        checks.equal(os.readlink(beside), CONFIG_FILE,
                     "the file beside the program is a link to the conffile")
        checks.equal(scratch.conffiles("quillox"), [CONFIG_FILE], "dpkg's record of conffiles")

        config.write_bytes(MY_GAME)
        scratch.dpkg("-i", deb)
        checks.equal(config.read_bytes(), MY_GAME, "a reinstall keeps the user's file")

        newer = with_version(deb, f"{args.version}.1", folder)
        scratch.dpkg("-i", newer)
        checks.equal(config.read_bytes(), MY_GAME, "an update keeps the user's file")
        checks.equal(os.readlink(beside), CONFIG_FILE, "the link survives the update")

        scratch.dpkg("-r", "quillox")
        checks.check(not beside.is_symlink(), "remove takes the program's files")
        checks.equal(config.read_bytes() if config.exists() else None, MY_GAME,
                     "remove keeps the user's file")
        scratch.dpkg("-P", "quillox")
        checks.check(not config.exists(), "purge takes the conffile too")
    checks.finish()


if __name__ == "__main__":
    main()
