#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The built program run as a user runs it on a machine with no display: standard output
byte for byte, standard error, the exit status, and never a death by signal.

usage: program_test.py PROGRAM VERSION
"""
import glob
import os
import pathlib
import resource
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# Written as a user's editor might: CR LF, and a name in an 8-bit code page, whose bytes
# must come out as they are.
MY_GAME = (b"My game\r\n5\r\nNo exit\r\nLevels never end\r\nSame map\r\nThe map repeats\r\n"
           b"\x8aance\r\nA byte beyond ASCII\r\nFast\r\nEverything is faster\r\n"
           b"Gravity\r\nLow gravity\r\n")
BESIDE = b"Beside the program\n2\nAlpha\nFirst\nBeta\nSecond\n"
HINT = ". Try 'quillox --help' for the forms it accepts."
VERSION_TEXT = ("quillox {version}\nCopyright (C) 2026 Quillox developers\n"
                "License GPL-3.0-or-later: GNU GPL version 3 or later\n")
CONTROL_PATH = b"no\nsuch\x1b[2J\xc2\x9b\x9b\xff\xc3\xa9.ini"
CONTROL_SHOWN = b"no\\x0Asuch\\x1B[2J\\xC2\\x9B\\x9B\\xFF\xc3\xa9.ini"
LIMIT = 1048576
# Room for the program and its libraries, but not for a large file read whole.
ADDRESS_SPACE = 200_000_000
# Every run here ends within a fraction of a second. One still running after this many
# seconds hangs: it is killed and fails its own case, and the cases after it still run.
CASE_LIMIT = 5


class Hung:
    """A run killed at its time limit, with what it had written by then."""

    def __init__(self, limit, stdout, stderr):
        self.limit = limit
        self.returncode = None
        self.stdout = stdout or b""
        self.stderr = stderr or b""

    def __str__(self):
        return f"still running after {self.limit} s, killed"


def run_limited(command, limit=CASE_LIMIT, **options):
    """subprocess.run within a time limit: a run that goes past it comes back as Hung."""
    try:
        return subprocess.run(command, timeout=limit, **options)
    except subprocess.TimeoutExpired as expired:
        return Hung(limit, expired.stdout, expired.stderr)


def outcome(result):
    """How a run ended, for a failure message."""
    return str(result) if isinstance(result, Hung) else f"status {result.returncode}"


def free_display():
    """A display number no X server listens on."""
    for number in range(90, 200):
        if not (os.path.exists(f"/tmp/.X11-unix/X{number}") or
                os.path.exists(f"/tmp/.X{number}-lock")):
            return f":{number}"
    raise RuntimeError("no free display number")


def headless_env(**extra):
    env = {key: value for key, value in os.environ.items()
           if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")}
    env.update(extra)
    return env


class Case:
    def __init__(self, name, arguments, status, out=None, err=None, err_lines=None,
                 err_starts=(), err_names=(), err_never=(), env=None):
        self.name = name
        self.arguments = arguments
        self.status = status
        self.out = out            # bytes, exactly; None: anything
        self.err = err            # bytes, exactly; None: see below
        self.err_lines = err_lines  # how many lines standard error holds
        self.err_starts = err_starts  # what each of those lines starts with, in order
        self.err_names = err_names  # texts standard error names
        self.err_never = err_never  # texts standard error must not hold
        self.env = env or {}


def cases(version, display):
    no_display_line = "quillox: cannot open the window: no display"
    return [
        # The example of the README: bits 2, 4, 9 and 10, of which the file names two.
        Case("explain 1556", ["--explain", "1556", "mygame.ini"], 0,
             out=b"4\t\x8aance\tA byte beyond ASCII\n16\tGravity\tLow gravity\n"
                 b"512\t\t\n1024\t\t\n", err=b""),
        Case("explain named flags", ["--explain", "21", "mygame.ini"], 0,
             out=b"1\tNo exit\tLevels never end\n4\t\x8aance\tA byte beyond ASCII\n"
                 b"16\tGravity\tLow gravity\n", err=b""),
        Case("explain bits without a flag", ["--explain", "96", "mygame.ini"], 0,
             out=b"32\t\t\n64\t\t\n"),
        Case("explain 0", ["--explain", "0", "mygame.ini"], 0, out=b"", err=b""),
        Case("explain a negative value", ["--explain", "-3", "mygame.ini"], 0, out=b"", err=b""),
        Case("explain from the file beside the program", ["--explain", "3"], 0,
             out=b"1\tAlpha\tFirst\n2\tBeta\tSecond\n", err=b""),
        Case("explain 2^21", ["--explain", "2097152", "mygame.ini"], 1, out=b"", err_lines=1,
             err_starts=["quillox: index out of range: "]),
        Case("explain beyond 32 bits", ["--explain", "4294967296", "mygame.ini"], 1, out=b"",
             err_lines=1, err_starts=["quillox: overflow: "], err_names=["4294967296"]),
        Case("explain a missing file", ["--explain", "5", "nosuch.ini"], 1, out=b"",
             err_lines=1, err_starts=["quillox: file not found: "], err_names=["nosuch.ini"]),
        Case("explain where a display is set but cannot be reached",
             ["--explain", "1", "mygame.ini"], 0, out=b"1\tNo exit\tLevels never end\n",
             err=b"", env={"DISPLAY": display, "QT_QPA_PLATFORM": "xcb"}),
        Case("compose", ["--compose", "no EXIT", "gravity", "--file", "mygame.ini"], 0,
             out=b"17\n", err=b""),
        Case("compose nothing", ["--compose", "--file", "mygame.ini"], 0, out=b"0\n", err=b""),
        Case("compose from the file beside the program", ["--compose", "beta"], 0, out=b"2\n",
             err=b""),
        Case("compose an unknown name", ["--compose", "Bogus", "--file", "mygame.ini"], 1,
             out=b"", err_lines=1, err_starts=["quillox: invalid argument: "],
             err_names=["Bogus", "mygame.ini"]),
        Case("help", ["--help"], 0, err=b""),
        Case("-h", ["-h"], 0, err=b""),
        Case("version", ["--version"], 0, out=VERSION_TEXT.format(version=version).encode(),
             err=b""),
        Case("unknown option", ["--bogus"], 2, out=b"", err_lines=1,
             err_starts=["quillox: unknown option '--bogus'"], err_names=[HINT]),
        Case("the toolkit's own options are not taken", ["-platform", "offscreen"], 2, out=b"",
             err_lines=1, err_starts=["quillox: unknown option '-platform'"], err_names=[HINT]),
        Case("--explain without a value", ["--explain"], 2, out=b"", err_lines=1,
             err_starts=["quillox: --explain needs a VALUE"], err_names=[HINT]),
        Case("too many arguments", ["--explain", "1", "a.ini", "b.ini"], 2, out=b"",
             err_lines=1, err_starts=["quillox: too many arguments"], err_names=[HINT]),
        # An empty name is no file, not the current folder.
        *[Case(f"an empty FILE: {arguments}", arguments, 2, out=b"", err_lines=1,
               err_starts=["quillox: the FILE named is empty"], err_names=[HINT])
          for arguments in ([""], ["--file=", "--compose"], ["--compose", "--file", ""],
                            ["--explain", "5", ""])],
        # A path is repeated escaped: no line break, no terminal command, no stray byte.
        Case("a path with control characters", ["--explain", "1", CONTROL_PATH], 1, out=b"",
             err=b"quillox: file not found: There is no definition file at " + CONTROL_SHOWN +
                 b".\n"),
        Case("an option with control characters", [b"--x\ny\x9b"], 2, out=b"", err_lines=1,
             err_starts=["quillox: unknown option '--x\\x0Ay\\x9B'"], err_names=[HINT]),
        # A file under /proc says it is 0 bytes long; its text is read all the same. Line 2 of
        # the status file reads as no number: no flags.
        Case("explain a file under /proc", ["--explain", "3", "/proc/self/status"], 0,
             out=b"1\t\t\n2\t\t\n", err=b""),
        Case("the window with no display", [], 1, out=b"", err_lines=1,
             err_starts=[no_display_line]),
        Case("the window on a file with no display", ["mygame.ini"], 1, out=b"", err_lines=1,
             err_starts=[no_display_line]),
        Case("the window on the desktop platform with no display", [], 1, out=b"", err_lines=1,
             err_starts=[no_display_line], env={"QT_QPA_PLATFORM": "xcb"}),
        Case("the window with a display that cannot be reached", [], 1, out=b"", err_lines=1,
             err_starts=["quillox: cannot open the window: "], err_names=[display],
             env={"DISPLAY": display}),
        Case("the window on xcb with a display that cannot be reached", ["mygame.ini"], 1,
             out=b"", err_lines=1, err_starts=["quillox: cannot open the window: "],
             err_names=[display], env={"DISPLAY": display, "QT_QPA_PLATFORM": "xcb"}),
        # Platforms the user names that cannot show a window here: one line and status 1,
        # never a core dump, never the toolkit's advice to reinstall.
        *[Case(f"the window on QT_QPA_PLATFORM={platform}", [], 1, out=b"", err_lines=1,
               err_starts=["quillox: cannot open the window: "], err_names=[named],
               err_never=["Reinstall", "reinstall"], env={"QT_QPA_PLATFORM": platform})
          for platform, named in [
              ("bogus", 'there is no Qt platform plugin "bogus" (installed: '),
              ("linuxfb", "QT_QPA_PLATFORM=linuxfb"),
              ("eglfs", "QT_QPA_PLATFORM=eglfs"),
              ("minimalegl", "QT_QPA_PLATFORM=minimalegl"),
              # shows Vulkan surfaces only; the toolkit would wait for ever
              ("vkkhrdisplay", "QT_QPA_PLATFORM=vkkhrdisplay"),
          ]],
    ]


def problems_of(case, result):
    if isinstance(result, Hung):
        return [str(result)]  # what it wrote so far says nothing of its outcome
    problems = []
    if result.returncode < 0:
        problems.append(f"killed by signal {-result.returncode}")
    elif result.returncode != case.status:
        problems.append(f"exit status {result.returncode}, expected {case.status}")
    if case.out is not None and result.stdout != case.out:
        problems.append(f"standard output {result.stdout!r}, expected {case.out!r}")
    if case.err is not None and result.stderr != case.err:
        problems.append(f"standard error {result.stderr!r}, expected {case.err!r}")
    if case.err_lines is not None:
        text = result.stderr.decode("utf-8", "replace")
        lines = text.split("\n")
        if not text.endswith("\n") or len(lines) - 1 != case.err_lines:
            problems.append(f"standard error is not {case.err_lines} line(s): {text!r}")
        for line, start in zip(lines, case.err_starts):
            if not line.startswith(start):
                problems.append(f"standard error line {line!r} does not start {start!r}")
        for name in case.err_names:
            if name not in text:
                problems.append(f"standard error does not name {name!r}: {text!r}")
        for never in case.err_never:
            if never in text:
                problems.append(f"standard error holds {never!r}: {text!r}")
    return problems


def check(case, result, failures):
    problems = problems_of(case, result)
    for problem in problems:
        failures.append(f"{case.name}: {problem}")
        print(f"FAIL: {case.name}: {problem}")
    if not problems:
        print(f"ok: {case.name}")


def check_help(result, failures):
    text = result.stdout.decode()
    for form in ["quillox [--] [FILE]", "quillox --explain VALUE [FILE]",
                 "quillox --compose [NAME...] [--file FILE]", "--help", "--version",
                 "Exit status"]:
        if form not in text:
            failures.append(f"--help does not name {form!r}")
            print(f"FAIL: --help does not name {form!r}")


def fail(failures, problem):
    failures.append(problem)
    print(f"FAIL: {problem}")


def sparse_name_file(path, name_length):
    """A title, one flag whose name line is `name_length` NUL bytes, and its description.
    The name takes no room on disk."""
    with open(path, "wb") as file:
        file.write(b"Big\n1\n")
        file.seek(name_length, os.SEEK_CUR)
        file.write(b"\nAbout it\n")


def sparse_file(path, length):
    with open(path, "wb") as file:
        file.write(b"Big\n")
        file.truncate(length)


def address_space(limit):
    def apply():
        resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
    return apply


def run(copy, work, arguments, **options):
    options.setdefault("stdout", subprocess.PIPE)
    options.setdefault("stderr", subprocess.PIPE)
    return run_limited([str(copy)] + arguments, cwd=work, env=headless_env(),
                       stdin=subprocess.DEVNULL, **options)


def check_files_beyond_the_limit(copy, work, failures):
    """Refused at once from the length on disk, with little memory and in little time."""
    for what, make in (("a 50 MiB name line", lambda path: sparse_name_file(path, 50 << 20)),
                       ("a 20 MB name line", lambda path: sparse_name_file(path, 20_000_000)),
                       ("a 2 GB sparse file", lambda path: sparse_file(path, 2 << 30))):
        path = work / "big.ini"
        make(path)
        expected = (f"quillox: file error: {path} is {path.stat().st_size} bytes long: a "
                    f"definition file can be at most {LIMIT} bytes (1 MiB).\n").encode()
        start = time.monotonic()
        result = run(copy, work, ["--explain", "3", str(path)],
                     preexec_fn=address_space(ADDRESS_SPACE))
        elapsed = time.monotonic() - start
        path.unlink()
        if (result.returncode, result.stdout, result.stderr) != (1, b"", expected):
            fail(failures, f"{what}: {outcome(result)} {result.stdout[:80]!r} "
                           f"{result.stderr[:300]!r}")
        elif elapsed >= 1.0:
            fail(failures, f"{what}: refused after {elapsed:.2f} s")
        else:
            print(f"ok: {what} refused in {elapsed:.3f} s")


def write_file_at_the_limit(path):
    """A file of exactly the limit, nearly all of it one name line; returns that name."""
    head, tail = b"At the limit\n1\n", b"\nAbout it\n"
    name = b"n" * (LIMIT - len(head) - len(tail))
    path.write_bytes(head + name + tail)
    return name


def check_file_at_the_limit(copy, work, failures):
    name = write_file_at_the_limit(work / "limit.ini")
    result = run(copy, work, ["--explain", "1", "limit.ini"],
                 preexec_fn=address_space(ADDRESS_SPACE))
    if (result.returncode, result.stdout, result.stderr) != (0, b"1\t" + name + b"\tAbout it\n",
                                                             b""):
        fail(failures, f"a file at the limit: {outcome(result)} {result.stderr!r}")
    else:
        print("ok: a file at the limit")


def check_tight_memory(copy, work, failures):
    """From the least address space the program starts in upwards, explaining a file at the
    limit either prints the whole answer or says in one line that memory ran short."""
    lowest = None
    for limit in range(40_000_000, 400_000_000, 2_000_000):
        result = run(copy, work, ["--version"], preexec_fn=address_space(limit))
        if isinstance(result, Hung):
            fail(failures, f"tight memory, {limit} bytes: --version {result}")
            return
        if result.returncode == 0:
            lowest = limit
            break
    if lowest is None:
        fail(failures, "tight memory: the program did not start under any limit tried")
        return
    name = write_file_at_the_limit(work / "limit.ini")
    short = 0
    for limit in range(lowest, lowest + 40_000_000, 2_000_000):
        result = run(copy, work, ["--explain", "1", "limit.ini"],
                     preexec_fn=address_space(limit))
        if result.returncode == 0 and result.stdout == b"1\t" + name + b"\tAbout it\n":
            continue
        said = (result.stderr == b"quillox: file error: Not enough memory to read limit.ini, "
                + str(LIMIT).encode() + b" bytes.\n"
                or result.stderr.startswith(b"quillox: not enough memory: There was not enough "
                                            b"memory to explain the value \"1\" with limit.ini."))
        if (result.returncode, result.stdout, result.stderr.count(b"\n"), said) == (1, b"", 1,
                                                                                   True):
            short += 1
            continue
        fail(failures, f"tight memory, {limit} bytes: {outcome(result)} "
                       f"{len(result.stdout)} bytes out, {result.stderr[:300]!r}")
        if isinstance(result, Hung):
            return
    if short == 0:
        fail(failures, f"tight memory: no limit from {lowest} bytes on made memory run short")
    else:
        print(f"ok: tight memory, short under {short} limit(s) from {lowest} bytes")


def ignore_sigpipe():
    signal.signal(signal.SIGPIPE, signal.SIG_IGN)


def check_unwritable_output(copy, work, failures):
    """Output that cannot be written is a failure, not a silent success: a full disk, and a
    pipe whose reader has gone, with SIGPIPE ignored as some shells and services do."""
    write_file_at_the_limit(work / "limit.ini")
    expected = (1, b"quillox: file error: cannot write to standard output\n")
    for arguments in (["--version"], ["--explain", "1", "mygame.ini"],
                      ["--explain", "1", "limit.ini"], ["--compose", "--file", "mygame.ini"]):
        with open("/dev/full", "wb") as full:
            result = run(copy, work, arguments, stdout=full)
        if (result.returncode, result.stderr) != expected:
            fail(failures, f"{arguments} to a full disk: {outcome(result)} {result.stderr!r}")
        reader, writer = os.pipe()
        os.close(reader)
        try:
            result = run(copy, work, arguments, stdout=writer, restore_signals=False,
                         preexec_fn=ignore_sigpipe)
        finally:
            os.close(writer)
        if (result.returncode, result.stderr) != expected:
            fail(failures,
                 f"{arguments} to a closed pipe: {outcome(result)} {result.stderr!r}")
    print("ok: output that cannot be written")


def check_warnings_of_a_good_start(copy, work, failures):
    """What the toolkit says while the window starts well is passed on once the window is
    up: here its word, on the offscreen platform, that XDG_RUNTIME_DIR is not set. The
    window stays open, so it is ended once the word is out, or at the time limit."""
    env = headless_env(QT_QPA_PLATFORM="offscreen")
    env.pop("XDG_RUNTIME_DIR", None)
    expected = b"XDG_RUNTIME_DIR not set"
    said = b""
    with subprocess.Popen([str(copy), "mygame.ini"], cwd=work, env=env,
                          stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE) as process:
        deadline = time.monotonic() + CASE_LIMIT
        while expected not in said and time.monotonic() < deadline:
            ready, _, _ = select.select([process.stderr], [], [], deadline - time.monotonic())
            chunk = os.read(process.stderr.fileno(), 4096) if ready else b""
            if not chunk:
                break
            said += chunk
        process.kill()
    if expected not in said:
        fail(failures, f"a good start with XDG_RUNTIME_DIR unset: the toolkit's warning was "
                       f"not passed on within {CASE_LIMIT} s: {said[:300]!r}")
    else:
        print("ok: a good start passes on the toolkit's warnings")


def check_missing_wayland_plugin(program, scratch, failures):
    """A Wayland session with no X server, on a machine without Qt's Wayland plugin: a copy
    of the program whose qt.conf points at a plugin folder that holds the X11 one alone."""
    found = glob.glob("/usr/lib/*/qt6/plugins/platforms/libqxcb.so")
    if not found:
        fail(failures, "Qt's X11 platform plugin was not found to build the plugin folder")
        return
    folder = scratch / "no-wayland"
    (folder / "plugins" / "platforms").mkdir(parents=True)
    shutil.copy2(found[0], folder / "plugins" / "platforms")
    shutil.copy2(program, folder / "quillox")
    (folder / "qt.conf").write_text("[Paths]\nPlugins = plugins\n")
    result = run_limited(
        [str(folder / "quillox")], cwd=folder, stdin=subprocess.DEVNULL, capture_output=True,
        env=headless_env(WAYLAND_DISPLAY="wayland-quillox-none",
                                     XDG_SESSION_TYPE="wayland"))
    check(Case("a Wayland session without Qt's Wayland plugin", [], 1, out=b"", err_lines=1,
               err_starts=["quillox: cannot open the window: Qt's Wayland platform plugin is "
                           "not installed: install the Debian package qt6-wayland"],
               err_never=["Reinstall", "reinstall"]), result, failures)


def main():
    program, version = sys.argv[1], sys.argv[2]
    display = free_display()
    failures = []
    with tempfile.TemporaryDirectory(prefix="quillox-cli-") as folder:
        scratch = pathlib.Path(folder)
        # A copy with a definition file of its own beside it; the cases run elsewhere.
        (scratch / "program").mkdir()
        copy = scratch / "program" / "quillox"
        shutil.copy2(program, copy)
        (scratch / "program" / "quillox.ini").write_bytes(BESIDE)
        work = scratch / "work"
        work.mkdir()
        (work / "mygame.ini").write_bytes(MY_GAME)
        for case in cases(version, display):
            result = run_limited([str(copy)] + case.arguments, cwd=work,
                                 env=headless_env(**case.env), stdin=subprocess.DEVNULL,
                                 capture_output=True)
            check(case, result, failures)
            if case.name == "help":
                check_help(result, failures)
        check_unwritable_output(copy, work, failures)
        check_files_beyond_the_limit(copy, work, failures)
        check_file_at_the_limit(copy, work, failures)
        check_tight_memory(copy, work, failures)
        check_warnings_of_a_good_start(copy, work, failures)
        check_missing_wayland_plugin(program, scratch, failures)
    print(f"{len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
