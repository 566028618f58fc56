#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""`cmake --install` into a fresh prefix lays out exactly the program folder, the link, the
desktop entry, the AppStream metadata and the icons, and the desktop files validate."""
import filecmp
import os
import pathlib
import re
import subprocess
import tempfile

from packaging_support import (Checks, ICON_FOLDERS, arguments, desktop_entry_keys,
                               expected_installed_files, icon_side, is_block_scaled,
                               read_png_rgb, run, tree)


def check_layout(checks, prefix, args):
    installed = tree(prefix)
    expected = expected_installed_files(args.app_id)
    for path, entry in expected.items():
        checks.equal(installed.get(path), entry, path)
    checks.equal(sorted(set(installed) - set(expected)), [], "files nobody asked for")
    checks.check(filecmp.cmp(prefix / "lib/quillox/quillox.ini",
                             args.source_dir / "app/quillox.ini", shallow=False),
                 "the installed quillox.ini is the sample from app/")
    checks.check((prefix / "bin/quillox").resolve() == (prefix / "lib/quillox/quillox"),
                 "bin/quillox leads to the program")
    checks.check(not (prefix / "etc").exists(), "nothing in etc/: that is the Debian package's")


def check_icons(checks, prefix, args):
    window_icon = read_png_rgb(args.source_dir / "mainwindow/icons/quillox.png")
    for folder in ICON_FOLDERS:
        path = prefix / f"share/icons/hicolor/{folder}/apps/{args.app_id}.png"
        if not path.exists():
            continue  # reported by the layout check
        rows = read_png_rgb(path)
        side = icon_side(folder)
        checks.equal((len(rows[0]), len(rows)), (side, side), f"{folder} icon size")
        checks.check(is_block_scaled(rows, window_icon),
                     f"{folder} icon is the window icon's drawing scaled up")


def check_desktop_files(checks, prefix, args):
    desktop = prefix / f"share/applications/{args.app_id}.desktop"
    metainfo = prefix / f"share/metainfo/{args.app_id}.metainfo.xml"
    if not (desktop.exists() and metainfo.exists()):
        return  # reported by the layout check
    run(["desktop-file-validate", desktop])
    run(["appstreamcli", "validate", "--no-net", metainfo])
    run(["appstreamcli", "validate-tree", "--no-net", prefix])

    keys = desktop_entry_keys(desktop)
    checks.equal(keys.get("Exec"), "quillox %f",
                 "Exec starts the program linked in bin/, on the file it is given if any")
    checks.equal(keys.get("Icon"), args.app_id, "Icon names the installed icons")
    checks.equal(keys.get("Type"), "Application", "Type")

    xml = metainfo.read_text(encoding="utf-8")
    checks.check(f"<id>{args.app_id}</id>" in xml, "metainfo id is the app id")
    checks.check(f'<launchable type="desktop-id">{args.app_id}.desktop</launchable>' in xml,
                 "metainfo launches the installed desktop entry")
    checks.check(re.search(rf'<release version="{re.escape(args.version)}" date="\d{{4}}-\d\d-\d\d"',
                           xml) is not None, "metainfo names this version's release")


def check_manual_page(checks, prefix, args):
    page = prefix / "share/man/man1/quillox.1.gz"
    if not page.exists():
        return  # reported by the layout check
    raw = page.read_bytes()
    # gzip -9n: the highest level (XFL 2), and neither a name (FLG bit 3) nor a time stamp.
    checks.equal((raw[3] & 0x08, raw[4:8], raw[8]), (0, b"\0\0\0\0", 2),
                 "manual page compressed at the highest level without name or time")
    result = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page],
                            capture_output=True, text=True, env=dict(os.environ, MANWIDTH="80"))
    checks.equal((result.returncode, result.stderr), (0, ""), "man --warnings on the page")
    text = subprocess.run(["man", "-l", page], capture_output=True, text=True,
                          env=dict(os.environ, MANWIDTH="200", PAGER="cat")).stdout
    for words in ["--explain", "--compose", "--file", "--help", "--version", "quillox.ini",
                  "/etc/quillox/quillox.ini", "EXIT STATUS", args.version]:
        checks.check(words in text, f"the manual page speaks of {words!r}")


def main():
    args = arguments()
    checks = Checks()
    with tempfile.TemporaryDirectory(prefix="quillox-install-") as folder:
        prefix = pathlib.Path(folder).resolve() / "prefix"
        run([args.cmake, "--install", args.build_dir, "--prefix", prefix])
        check_layout(checks, prefix, args)
        check_icons(checks, prefix, args)
        check_desktop_files(checks, prefix, args)
        check_manual_page(checks, prefix, args)
    checks.finish()


if __name__ == "__main__":
    main()
