#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""`cpack -G DEB` makes a package of the installed layout under /usr, with the definition file
as the configuration file /etc/quillox/quillox.ini and a link to it beside the program, a
control record whose Depends names the Qt libraries the program links and whose Suggests
names Qt's Wayland plugin, and the packaged program starts. Making it never writes to the packager's own /etc."""
import pathlib
import re
import subprocess
import tempfile

from debian import copyright as dep5

from packaging_support import (CONFIG_FILE, Checks, arguments, expected_package_files,
                               make_debian_package, run, start_program, tree)

# Libraries the program links directly; dpkg-shlibdeps must have found each.
REQUIRED_DEPENDENCIES = ["libqt6widgets6", "libqt6gui6", "libqt6core6", "libstdc++6", "libc6"]


def control_field(deb, name):
    return run(["dpkg-deb", "-f", deb, name]).strip()


def check_control(checks, deb, args):
    architecture = run(["dpkg", "--print-architecture"]).strip()
    checks.equal(deb.name, f"quillox_{args.version}_{architecture}.deb", "package file name")
    for field, expected in [("Package", "quillox"), ("Version", args.version),
                            ("Architecture", architecture), ("Section", "utils")]:
        checks.equal(control_field(deb, field), expected, field)
    checks.check(re.fullmatch(r"[^<>]+ <[^<>@\s]+@[^<>@\s]+>", control_field(deb, "Maintainer")),
                 "Maintainer is a name and a mail address")
    description = control_field(deb, "Description").splitlines()
    checks.check(len(description) > 1 and "DMFLAGS" in description[0],
                 f"Description has a summary and a long text: {description}")
    depends = {alternative.split()[0] for alternative in
               re.split(r"[,|]", control_field(deb, "Depends")) if alternative.strip()}
    for package in REQUIRED_DEPENDENCIES:
        checks.check(package in depends, f"Depends names {package}: {sorted(depends)}")
    # Wayland alone is rare; the window takes XWayland where it can.
    checks.equal(control_field(deb, "Suggests"), "qt6-wayland", "Suggests")
    checks.check("qt6-wayland" not in control_field(deb, "Depends") + control_field(deb, "Recommends"),
                 "qt6-wayland is neither needed nor recommended")


def check_contents(checks, deb, unpacked, args):
    listing = run(["dpkg-deb", "-c", deb]).splitlines()
    owners = {line.split()[1] for line in listing}
    checks.equal(owners, {"root/root"}, "owners of the packaged files")

    packaged = tree(unpacked)
    expected = expected_package_files(args.app_id)
    for path, entry in expected.items():
        checks.equal(packaged.get(path), entry, path)
    checks.equal(sorted(set(packaged) - set(expected)), [], "files nobody asked for")
    checks.equal((unpacked / CONFIG_FILE.lstrip("/")).read_bytes(),
                 (args.source_dir / "app/quillox.ini").read_bytes(), "packaged quillox.ini")
    checks.equal(run(["dpkg-deb", "--info", deb, "conffiles"]).splitlines(), [CONFIG_FILE],
                 "the definition file is the package's one conffile")

    run(["desktop-file-validate", unpacked / f"usr/share/applications/{args.app_id}.desktop"])
    run(["appstreamcli", "validate", "--no-net",
         unpacked / f"usr/share/metainfo/{args.app_id}.metainfo.xml"])
    run(["appstreamcli", "validate-tree", "--no-net", unpacked / "usr"])


def check_copyright(checks, unpacked):
    """The copyright file is Debian's machine-readable format, read strictly: Quillox under
    the GPL, version 3 or later, and the sample definition file and the AppStream data under
    CC0, each licence with its text."""
    path = unpacked / "usr/share/doc/quillox/copyright"
    try:
        parsed = dep5.Copyright(path.read_text(encoding="utf-8"), strict=True)
    except (ValueError, dep5.Error) as error:
        checks.check(False, f"{path} parses as DEP-5: {error}")
        return
    checks.equal(parsed.header.upstream_name, "Quillox", "Upstream-Name")
    for file, licence in [("mainwindow/frmmain.cpp", "GPL-3.0-or-later"),
                          ("app/quillox.ini", "CC0-1.0"),
                          ("packaging/quillox.metainfo.xml.in", "CC0-1.0")]:
        paragraph = parsed.find_files_paragraph(file)
        checks.equal(paragraph.license.synopsis if paragraph else None, licence,
                     f"the licence of {file}")
    texts = {paragraph.license.synopsis: paragraph.license.text
             for paragraph in parsed.all_license_paragraphs()}
    checks.equal(sorted(texts), ["CC0-1.0", "GPL-3.0-or-later"], "the licences given in full")
    checks.check("/usr/share/common-licenses/GPL-3" in texts.get("GPL-3.0-or-later", ""),
                 "the GPL's paragraph points at Debian's copy of its text")


def check_packaged_program(checks, unpacked, scratch):
    """The unpacked program, whose own link leads to the /etc of the machine it is on, run
    on the unpacked definition file named on its command line."""
    program = unpacked / "usr/bin/quillox"
    definitions = unpacked / CONFIG_FILE.lstrip("/")
    outcome = start_program([program, definitions], cwd=scratch)
    checks.check(outcome.running, f"the packaged program starts ({outcome})")
    explained = subprocess.run([program, "--explain", "3", definitions], capture_output=True)
    checks.equal((explained.returncode, explained.stderr), (0, b""), "--explain succeeds")
    checks.equal(explained.stdout.decode().splitlines(),
                 ["1\tNo health packs\tHealth packs do not appear on the map",
                  "2\tNo power-ups\tPower-ups do not appear on the map"],
                 "--explain reads the packaged definition file")


def main():
    args = arguments()
    checks = Checks()
    config_folder = pathlib.Path(CONFIG_FILE).parent
    config_folder_before = config_folder.exists()
    with tempfile.TemporaryDirectory(prefix="quillox-deb-") as folder:
        scratch = pathlib.Path(folder).resolve()
        deb = make_debian_package(args, scratch / "out")
        if not config_folder_before:
            checks.check(not config_folder.exists(),
                         f"making the package left {config_folder} of this machine alone")
        check_control(checks, deb, args)
        unpacked = scratch / "unpacked"
        subprocess.run(["dpkg-deb", "-x", deb, unpacked], check=True)
        check_contents(checks, deb, unpacked, args)
        check_copyright(checks, unpacked)
        check_packaged_program(checks, unpacked, scratch)
    checks.finish()


if __name__ == "__main__":
    main()
