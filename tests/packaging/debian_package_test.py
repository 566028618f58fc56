#!/usr/bin/python3
"""`cpack -G DEB` makes a package of the installed layout under /usr with a control record
whose Depends names the Qt libraries the program links, and the packaged program starts."""
import pathlib
import re
import subprocess
import tempfile

from packaging_support import (Checks, arguments, expected_installed_files, run,
                               start_program, tree)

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


def check_contents(checks, deb, unpacked, args):
    listing = run(["dpkg-deb", "-c", deb]).splitlines()
    owners = {line.split()[1] for line in listing}
    checks.equal(owners, {"root/root"}, "owners of the packaged files")

    packaged = tree(unpacked)
    expected = {"usr/" + path: entry for path, entry in expected_installed_files(args.app_id).items()}
    for path, entry in expected.items():
        checks.equal(packaged.get(path), entry, path)
    checks.equal(sorted(set(packaged) - set(expected)), [], "files nobody asked for")
    checks.equal((unpacked / "usr/lib/quillox/quillox.ini").read_bytes(),
                 (args.source_dir / "app/quillox.ini").read_bytes(), "packaged quillox.ini")

    run(["desktop-file-validate", unpacked / f"usr/share/applications/{args.app_id}.desktop"])
    run(["appstreamcli", "validate", "--no-net",
         unpacked / f"usr/share/metainfo/{args.app_id}.metainfo.xml"])
    run(["appstreamcli", "validate-tree", "--no-net", unpacked / "usr"])


def main():
    args = arguments()
    checks = Checks()
    with tempfile.TemporaryDirectory(prefix="quillox-deb-") as folder:
        scratch = pathlib.Path(folder).resolve()
        run([args.cpack, "--config", args.build_dir / "CPackConfig.cmake", "-G", "DEB",
             "-B", scratch / "out"])
        debs = sorted((scratch / "out").glob("*.deb"))
        checks.equal(len(debs), 1, f"one package made: {debs}")
        if debs:
            deb = debs[0]
            check_control(checks, deb, args)
            unpacked = scratch / "unpacked"
            subprocess.run(["dpkg-deb", "-x", deb, unpacked], check=True)
            check_contents(checks, deb, unpacked, args)
            outcome = start_program([unpacked / "usr/bin/quillox"], cwd=scratch)
            checks.check(outcome.running, f"the packaged program starts ({outcome})")
    checks.finish()


if __name__ == "__main__":
    main()
