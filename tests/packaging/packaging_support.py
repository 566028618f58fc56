# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Helpers shared by the packaging tests: arguments, tree listings, PNG pixels and starting
the program the way a user does."""
import argparse
import os
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

REPORT_PREFIX = "quillox: "
# A healthy start-up loads the definition file before the window shows, well within this.
SETTLE_SECONDS = 2.0
REPORT_TIMEOUT_SECONDS = 15.0

ICON_FOLDERS = ["18x18", "36x36", "72x72", "144x144", "288x288", "36x36@2", "72x72@2"]

# A definition file whose flag count overflows: the report names the file it came from.
OVERFLOWING_DEFINITIONS = "Overflow fixture\n40000\n"


def arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source-dir", type=pathlib.Path, required=True)
    parser.add_argument("--build-dir", type=pathlib.Path, required=True)
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--cpack", default="cpack")
    parser.add_argument("--app-id", required=True)
    parser.add_argument("--version", required=True)
    return parser.parse_args()


class Checks:
    """Collects failures so one run shows every broken expectation, then sets the exit code."""

    def __init__(self):
        self.failures = []
        self.count = 0

    def check(self, condition, what):
        self.count += 1
        if not condition:
            self.failures.append(what)
            print("FAIL: " + what)

    def equal(self, actual, expected, what):
        self.check(actual == expected, f"{what}: expected {expected!r}, got {actual!r}")

    def finish(self):
        print(f"{self.count - len(self.failures)} passed, {len(self.failures)} failed")
        sys.exit(1 if self.failures or self.count == 0 else 0)


def run(command, **options):
    """Runs a command that must succeed; shows its output when it does not."""
    result = subprocess.run(command, capture_output=True, text=True, **options)
    if result.returncode != 0:
        sys.exit(f"{command} exited {result.returncode}\n{result.stdout}\n{result.stderr}")
    return result.stdout


def tree(root):
    """Every file and link below root as {relative path: ("file"|"link", mode or target)}."""
    entries = {}
    for path in pathlib.Path(root).rglob("*"):
        relative = path.relative_to(root).as_posix()
        if path.is_symlink():
            entries[relative] = ("link", os.readlink(path))
        elif path.is_file():
            entries[relative] = ("file", path.stat().st_mode & 0o777)
    return entries


CONFIG_FILE = "/etc/quillox/quillox.ini"


def expected_installed_files(app_id, program_dir="lib/quillox"):
    """The files of the installed layout, relative to its prefix."""
    files = {
        "bin/quillox": ("link", "../lib/quillox/quillox"),
        f"{program_dir}/quillox": ("file", 0o755),
        f"{program_dir}/quillox.ini": ("file", 0o644),
        f"share/applications/{app_id}.desktop": ("file", 0o644),
        f"share/metainfo/{app_id}.metainfo.xml": ("file", 0o644),
        "share/man/man1/quillox.1.gz": ("file", 0o644),
    }
    for folder in ICON_FOLDERS:
        files[f"share/icons/hicolor/{folder}/apps/{app_id}.png"] = ("file", 0o644)
    return files


def expected_package_files(app_id):
    """The files of the Debian package, relative to the root: the installed layout under
    /usr, with the definition file in /etc and a link to it beside the program."""
    files = {"usr/" + path: entry for path, entry in expected_installed_files(app_id).items()}
    files["usr/lib/quillox/quillox.ini"] = ("link", CONFIG_FILE)
    files[CONFIG_FILE.lstrip("/")] = ("file", 0o644)
    files["usr/share/doc/quillox/copyright"] = ("file", 0o644)
    files["usr/share/doc/quillox/changelog.gz"] = ("file", 0o644)
    return files


def make_debian_package(args, out):
    """Runs `cpack -G DEB` into `out` and returns the one package it made."""
    run([args.cpack, "--config", args.build_dir / "CPackConfig.cmake", "-G", "DEB", "-B", out])
    debs = sorted(pathlib.Path(out).glob("*.deb"))
    if len(debs) != 1:
        sys.exit(f"expected one package in {out}, found {debs}")
    return debs[0]


def icon_side(folder):
    """The pixel size a hicolor folder holds: 72x72@2 holds 144 pixels."""
    size, _, density = folder.partition("@")
    return int(size.split("x")[0]) * (int(density) if density else 1)


def read_png_rgb(path):
    """The rows of an 8-bit RGB PNG as lists of (r, g, b)."""
    data = pathlib.Path(path).read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    position, idat, header = 8, b"", None
    while position < len(data):
        (length,) = struct.unpack(">I", data[position:position + 4])
        kind = data[position + 4:position + 8]
        body = data[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 2, 0):
        raise ValueError(f"{path}: not 8-bit RGB without interlace")
    raw = zlib.decompress(idat)
    stride = width * 3
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - 3] if i >= 3 else 0
            up = previous[i]
            upper_left = previous[i - 3] if i >= 3 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - upper_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - upper_left)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else upper_left
                line[i] = (line[i] + predictor) & 0xFF
        rows.append([tuple(line[x * 3:x * 3 + 3]) for x in range(width)])
        previous = line
    return rows


def is_block_scaled(rows, small):
    """Whether rows is `small` with every pixel grown to an equal square block."""
    side = len(small)
    if len(rows) % side or any(len(row) != len(rows) for row in rows):
        return False
    scale = len(rows) // side
    return all(rows[y][x] == small[y // scale][x // scale]
               for y in range(len(rows)) for x in range(len(rows)))


def desktop_entry_keys(path):
    """The key=value pairs of the [Desktop Entry] group."""
    keys, group = {}, None
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        if line.startswith("["):
            group = line
        elif group == "[Desktop Entry]" and "=" in line and not line.startswith("#"):
            key, _, value = line.partition("=")
            keys[key] = value
    return keys


class StartOutcome:
    def __init__(self, running, returncode, reports, stderr):
        self.running = running  # still running after the settle time, with nothing reported
        self.returncode = returncode
        self.reports = reports  # the program's own error lines, "quillox: kind: message"
        self.stderr = stderr

    def __repr__(self):
        return (f"running={self.running} exit={self.returncode} reports={self.reports} "
                f"stderr={self.stderr!r}")


def start_program(command, cwd, expect_report=False):
    """Starts the program on the offscreen platform and watches its standard error.

    A start-up failure prints its report line at once and then waits on a modal box, so the
    program is ended as soon as a report appears. Without one it is ended after the settle
    time, or, when a report is expected, after a longer wait for it."""
    runtime_dir = tempfile.mkdtemp(prefix="quillox-runtime-")
    os.chmod(runtime_dir, 0o700)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime_dir)
    try:
        process = subprocess.Popen([str(c) for c in command], cwd=cwd, env=env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE, text=True, errors="replace")
    except OSError as error:  # a dangling link, say
        shutil.rmtree(runtime_dir, ignore_errors=True)
        return StartOutcome(False, None, [], f"cannot start: {error}")
    lines = []
    reader = threading.Thread(target=lambda: lines.extend(process.stderr), daemon=True)
    reader.start()

    def reports():
        return [line.rstrip("\n") for line in list(lines) if line.startswith(REPORT_PREFIX)]

    deadline = time.monotonic() + (REPORT_TIMEOUT_SECONDS if expect_report else SETTLE_SECONDS)
    while process.poll() is None and not reports() and time.monotonic() < deadline:
        time.sleep(0.05)
    running = process.poll() is None and not reports()
    if process.poll() is None:
        process.kill()
    returncode = process.wait()
    reader.join(timeout=5)
    shutil.rmtree(runtime_dir, ignore_errors=True)
    return StartOutcome(running, None if running else returncode, reports(), "".join(lines))


# The exit status by which a test tells CTest it was skipped.
SKIPPED = 77


def skip(reason):
    print(f"SKIP: {reason}")
    sys.exit(SKIPPED)


class ScratchRoot:
    """A root folder of its own for dpkg, with an empty package database: packages install
    into it as onto a fresh machine, leaving this machine's own packages alone. The Qt
    libraries the package depends on are not in it, so dependencies are not enforced."""

    def __init__(self, folder):
        self.root = pathlib.Path(folder)
        admin = self.root / "var/lib/dpkg"
        for part in ("info", "updates", "triggers"):
            (admin / part).mkdir(parents=True, exist_ok=True)
        (admin / "status").touch()

    def path(self, absolute):
        return self.root / absolute.lstrip("/")

    def dpkg(self, *arguments):
        """Runs dpkg on this root with no terminal to ask on; returns its output."""
        result = subprocess.run(["dpkg", f"--root={self.root}", "--force-depends", *arguments],
                                stdin=subprocess.DEVNULL, capture_output=True, text=True)
        if result.returncode != 0:
            sys.exit(f"dpkg {' '.join(map(str, arguments))} exited {result.returncode}\n"
                     f"{result.stdout}\n{result.stderr}")
        return result.stdout + result.stderr

    def conffiles(self, package):
        """The conffiles dpkg has on record for an installed package."""
        shown = run(["dpkg-query", f"--admindir={self.root}/var/lib/dpkg", "-W",
                     "-f=${Conffiles}", package])
        return [line.split()[0] for line in shown.splitlines() if line.strip()]


def installed_on_scratch_root(args, folder):
    """The built package, made into `folder` and installed on a scratch root there: the
    package's path and the root. Skips the test where dpkg cannot install."""
    require_root_for_dpkg()
    deb = make_debian_package(args, os.path.join(folder, "out"))
    scratch = ScratchRoot(os.path.join(folder, "root"))
    scratch.dpkg("-i", deb)
    return deb, scratch


def require_root_for_dpkg():
    if os.geteuid() != 0:
        skip("dpkg installs packages as root only; run the packaging tests as root")
    if shutil.which("dpkg") is None:
        skip("dpkg is not installed")


def with_version(deb, version, out):
    """The same package under another version, as an update would bring it."""
    tree_folder = pathlib.Path(out) / f"tree-{version}"
    run(["dpkg-deb", "-R", deb, tree_folder])
    control = tree_folder / "DEBIAN/control"
    text = control.read_text()
    control.write_text("\n".join(f"Version: {version}" if line.startswith("Version:") else line
                                  for line in text.splitlines()) + "\n")
    newer = pathlib.Path(out) / f"quillox_{version}.deb"
    run(["dpkg-deb", "--root-owner-group", "-b", tree_folder, newer])
    return newer
