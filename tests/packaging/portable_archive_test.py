#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""`cpack -G TGZ` makes an archive that unpacks to one folder, quillox-<version>-Linux/,
holding the program and quillox.ini alone, and the unpacked program reads that file."""
import pathlib
import shutil
import tarfile
import tempfile

from packaging_support import Checks, arguments, run, start_program


def check_members(checks, archive, top):
    with tarfile.open(archive) as tar:
        members = {member.name.removeprefix("./"): member for member in tar.getmembers()}
    files = {name: member for name, member in members.items() if not member.isdir()}
    checks.equal(sorted(files), [f"{top}/quillox", f"{top}/quillox.ini"], "archived files")
    checks.equal(sorted(name for name in members if name != top and not name.startswith(top + "/")),
                 [], "entries outside the one folder")
    if f"{top}/quillox" in files:
        checks.equal(files[f"{top}/quillox"].mode & 0o777, 0o755, "program mode")
    if f"{top}/quillox.ini" in files:
        checks.equal(files[f"{top}/quillox.ini"].mode & 0o777, 0o644, "quillox.ini mode")


def check_unpacked_program(checks, folder, work, sample):
    checks.equal((folder / "quillox.ini").read_bytes(), sample.read_bytes(), "unpacked quillox.ini")
    outcome = start_program([folder / "quillox"], cwd=work)
    checks.check(outcome.running, f"the unpacked program starts ({outcome})")

    (folder / "quillox.ini").unlink()
    shutil.copy(sample, work / "quillox.ini")  # the working folder is not where it looks
    outcome = start_program([folder / "quillox"], cwd=work, expect_report=True)
    checks.check(any(line.startswith("quillox: file not found: ") and
                     str(folder / "quillox.ini") in line for line in outcome.reports),
                 f"without its quillox.ini it reports that file missing ({outcome})")


def main():
    args = arguments()
    checks = Checks()
    top = f"quillox-{args.version}-Linux"
    with tempfile.TemporaryDirectory(prefix="quillox-tgz-") as folder:
        scratch = pathlib.Path(folder).resolve()
        run([args.cpack, "--config", args.build_dir / "CPackConfig.cmake", "-G", "TGZ",
             "-B", scratch / "out"])
        archives = sorted(path.name for path in (scratch / "out").glob("*.tar.gz"))
        checks.equal(archives, [f"{top}.tar.gz"], "archives made")
        archive = scratch / "out" / f"{top}.tar.gz"
        if archive.exists():
            check_members(checks, archive, top)
            games = scratch / "games"
            games.mkdir()
            run(["tar", "-xzf", archive, "-C", games])
            work = scratch / "work"
            work.mkdir()
            if (games / top / "quillox").exists():
                check_unpacked_program(checks, games / top, work, args.source_dir / "app/quillox.ini")
    checks.finish()


if __name__ == "__main__":
    main()
