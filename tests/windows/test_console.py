# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The command line on Windows through its console program, quillox.com, under Wine: each
form's exact text and exit status as the Linux program gives them (tests/app/program_test.py,
the README's Command line section), with CR LF line ends; what cmd makes of it (the
program found as "quillox", %ERRORLEVEL%, output into a file and into a pipe); and names in
Czech from a Windows-1250 file and from a UTF-8 file shown right in a console.

usage: test_console.py QUILLOX_COM VERSION   (QUILLOX_WINE_SESSION set)
"""

import fcntl
import os
import pty
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from test_window import windows_path  # noqa: E402

# A user's file as an editor wrote it: CR LF, and a name in an 8-bit code page ("\x8a" is
# "Š" in Windows-1250), whose bytes come out as they are.
MY_GAME = (b"My game\r\n5\r\nNo exit\r\nLevels never end\r\nSame map\r\nThe map repeats\r\n"
           b"\x8aance\r\nA byte beyond ASCII\r\nFast\r\nEverything is faster\r\n"
           b"Gravity\r\nLow gravity\r\n")
BESIDE = b"Beside the program\r\n2\r\nAlpha\r\nFirst\r\nBeta\r\nSecond\r\n"
EXPLAIN_1556 = (b"4\t\x8aance\tA byte beyond ASCII\r\n16\tGravity\tLow gravity\r\n"
                b"512\t\t\r\n1024\t\t\r\n")
HINT = b". Try 'quillox --help' for the forms it accepts.\r\n"
HELP = ("Usage: quillox [--] [FILE]\n"
        "       quillox --explain VALUE [FILE]\n"
        "       quillox --compose [NAME...] [--file FILE]\n"
        "       quillox --help | --version\n"
        "\n"
        "Works out a game's DMFLAGS value from the flags a definition file names.\n"
        "\n"
        "  quillox [FILE]         open the window on FILE (default: the quillox.ini\n"
        "                         beside the program)\n"
        "  --explain VALUE [FILE] print the flags VALUE holds, lowest bit first, one per\n"
        "                         line: weight TAB name TAB description\n"
        "  --compose [NAME...]    print the value whose flags are the named ones; a name\n"
        "                         matches a flag's name exactly, letter case aside\n"
        "  --file FILE            the definition file for --compose\n"
        "  -h, --help             print this text\n"
        "  --version              print the program's name and version\n"
        "  --                     end of options: a FILE or NAME beginning with '-' follows\n"
        "\n"
        "--explain and --compose need no display.\n"
        "\n"
        "Exit status: 0 success, 1 failure (reported as 'quillox: KIND: MESSAGE'),\n"
        "2 a command line it does not accept.\n").replace("\n", "\r\n").encode()
# What --version prints after the name and version.
COPYRIGHT = ("Copyright (C) 2026 Quillox developers\r\n"
             "License GPL-3.0-or-later: GNU GPL version 3 or later\r\n")
# "Příliš žluťoučký kůň" and a flag, in either encoding a definition file may have.
CZECH_TITLE = "P\u0159\u00edli\u0161 \u017elu\u0165ou\u010dk\u00fd k\u016f\u0148"
CZECH_FLAG = "\u017d\u00e1dn\u00e9 l\u00e9k\u00e1rni\u010dky"
CZECH_INFO = "Nikde nejsou"
CZECH_TEXT = f"{CZECH_TITLE}\r\n1\r\n{CZECH_FLAG}\r\n{CZECH_INFO}\r\n"
# What a terminal is told besides the text: cursor and mode switches.
TERMINAL_CONTROL = re.compile(r"\x1b(\[[0-9;?]*[A-Za-z]|\][^\x07]*\x07)")


class ConsoleProgramTest(unittest.TestCase):
    program = None
    version = None

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="quillox-console-")
        cls.my_game = cls.write("mygame.ini", MY_GAME)
        # The console program alone, beside a quillox.ini of its own.
        cls.beside = os.path.join(cls.scratch, "beside")
        os.makedirs(cls.beside)
        shutil.copy(cls.program, cls.beside)
        with open(os.path.join(cls.beside, "quillox.ini"), "wb") as file:
            file.write(BESIDE)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    @classmethod
    def write(cls, name, content):
        path = os.path.join(cls.scratch, name)
        with open(path, "wb") as file:
            file.write(content)
        return windows_path(path)

    def batch_file(self, name, lines):
        """A cmd batch file in the scratch folder that runs `lines` in the program's folder,
        as a user's script would; its Windows path."""
        folder = windows_path(os.path.dirname(self.program))
        script = "\r\n".join(["@echo off", f"cd /d {folder}", *lines, ""])
        return self.write(name, script.encode())

    def run_program(self, arguments, program=None, stdout=subprocess.PIPE):
        return subprocess.run([os.path.join(HERE, "wine_run.py"), program or self.program,
                               *arguments], env=dict(os.environ), stdout=stdout,
                              stderr=subprocess.PIPE, timeout=60)

    def test_each_form_answers_as_on_linux(self):
        beside = os.path.join(self.beside, os.path.basename(self.program))
        missing = windows_path(os.path.join(self.scratch, "nosuch.ini"))
        cases = [
            # arguments, program, status, standard output, standard error
            (["--explain", "1556", self.my_game], None, 0, EXPLAIN_1556, b""),
            (["--explain", "0", self.my_game], None, 0, b"", b""),
            (["--explain", "3"], beside, 0, b"1\tAlpha\tFirst\r\n2\tBeta\tSecond\r\n", b""),
            (["--compose", "no EXIT", "gravity", "--file", self.my_game], None, 0, b"17\r\n",
             b""),
            (["--compose", "--file", self.my_game], None, 0, b"0\r\n", b""),
            (["--compose", "beta"], beside, 0, b"2\r\n", b""),
            (["--help"], None, 0, HELP, b""),
            (["-h"], None, 0, HELP, b""),
            (["--version"], None, 0, f"quillox {self.version}\r\n{COPYRIGHT}".encode(), b""),
            (["--explain", "2097152", self.my_game], None, 1, b"",
             b"quillox: index out of range: The value 2097152 cannot be split into flags: it "
             b"holds bit 21, and flags go up to bit 20. Values up to 2097151 can be split.\r\n"),
            (["--explain", "5", missing], None, 1, b"",
             b"quillox: file not found: There is no definition file at " + missing.encode() +
             b".\r\n"),
            (["--bogus"], None, 2, b"",
             b"quillox: unknown option '--bogus' (a FILE or NAME that begins with '-' goes "
             b"after '--')" + HINT),
            (["--explain"], None, 2, b"",
             b"quillox: --explain needs a VALUE, such as --explain 1556" + HINT),
            (["--explain", "1", "a.ini", "b.ini"], None, 2, b"",
             b"quillox: too many arguments: --explain takes a VALUE and at most one FILE, and "
             b"'b.ini' is one more" + HINT),
        ]
        for arguments, program, status, out, err in cases:
            with self.subTest(arguments=arguments):
                result = self.run_program(arguments, program)
                self.assertEqual((result.returncode, result.stdout, result.stderr),
                                 (status, out, err))
        # A name the file does not have: the message lists the names it has.
        result = self.run_program(["--compose", "Bogus", "--file", self.my_game])
        self.assertEqual((result.returncode, result.stdout), (1, b""))
        self.assertTrue(result.stderr.startswith(b"quillox: invalid argument: "), result.stderr)
        self.assertIn(b'"Bogus"', result.stderr)
        self.assertEqual(result.stderr.count(b"\r\n"), 1, "one line")

    def test_the_window_form_without_the_window_program_beside_it(self):
        # The console program alone cannot open the window: it says so, and which file it
        # looked for, in one line.
        result = self.run_program([self.my_game],
                                  os.path.join(self.beside, os.path.basename(self.program)))
        expected = (f"quillox: cannot open the window: {windows_path(self.beside)}\\quillox.exe "
                    "cannot be started: ").encode()
        self.assertEqual((result.returncode, result.stdout), (1, b""))
        self.assertTrue(result.stderr.startswith(expected), result.stderr)
        self.assertTrue(result.stderr.endswith(b"; 'quillox --explain VALUE [FILE]' and "
                                               b"'quillox --compose NAME...' work without one\r\n"),
                        result.stderr)

    def test_output_into_a_file(self):
        path = os.path.join(self.scratch, "out.txt")
        with open(path, "wb") as out:
            result = self.run_program(["--explain", "1556", self.my_game], stdout=out)
        self.assertEqual(result.returncode, 0)
        with open(path, "rb") as file:
            self.assertEqual(file.read(), EXPLAIN_1556)

    def test_typed_in_cmd(self):
        """A batch file, as a user's script runs the program: "quillox" finds quillox.com,
        whose status reaches %ERRORLEVEL%, and cmd sends its output into a file and, through
        a pipe, to another program."""
        out_file = os.path.join(self.scratch, "cmd-out.txt")
        batch = self.batch_file("script.cmd", [
            "quillox --version",
            "echo status %ERRORLEVEL%",
            f"quillox --explain 2097152 {self.my_game} 2>nul",
            "echo status %ERRORLEVEL%",
            "quillox --bogus 2>nul",
            "echo status %ERRORLEVEL%",
            f"quillox --explain 1556 {self.my_game} > {windows_path(out_file)}",
            "echo status %ERRORLEVEL%",
            f"quillox --compose gravity fast --file {self.my_game} | more",
        ])
        result = subprocess.run([os.path.join(HERE, "wine_run.py"), "cmd", "/c", batch],
                                env=dict(os.environ), capture_output=True, timeout=60)
        self.assertEqual(result.stdout, f"quillox {self.version}\r\n{COPYRIGHT}status 0\r\n"
                                        "status 1\r\nstatus 2\r\nstatus 0\r\n24\r\n".encode(),
                         result.stderr)
        with open(out_file, "rb") as file:
            self.assertEqual(file.read(), EXPLAIN_1556)

    def in_console(self, arguments, program=None):
        """What a console shows of a run, as the text a user reads there (Wine draws its
        console on a terminal: a pseudo-terminal here, in UTF-8), with the exit status."""
        controller, terminal = pty.openpty()
        # Wide enough that no line of the cases wraps.
        fcntl.ioctl(terminal, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 1000, 0, 0))
        env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8", TERM="xterm")
        process = subprocess.Popen([os.path.join(HERE, "wine_run.py"), program or self.program,
                                    *arguments],
                                   env=env, stdin=terminal, stdout=terminal, stderr=terminal)
        os.close(terminal)
        shown = b""
        while True:
            try:
                chunk = os.read(controller, 65536)
            except OSError:  # the terminal's last holder has gone
                break
            if not chunk:
                break
            shown += chunk
        os.close(controller)
        status = process.wait(timeout=60)
        text = TERMINAL_CONTROL.sub("", shown.decode("utf-8", errors="replace"))
        # The console shows a tab as blanks up to the next tab stop, and ends lines its way.
        return status, " ".join(text.split())

    def test_czech_names_show_right_in_a_console(self):
        for encoding in ("cp1250", "utf-8"):
            with self.subTest(encoding=encoding):
                path = self.write(f"czech-{encoding}.ini", CZECH_TEXT.encode(encoding))
                self.assertEqual(self.in_console(["--explain", "1", path]),
                                 (0, f"1 {CZECH_FLAG} {CZECH_INFO}"))
        # A message naming a path in Czech, on standard error.
        missing = windows_path(os.path.join(self.scratch, CZECH_TITLE, "hra.ini"))
        self.assertEqual(self.in_console(["--explain", "1", missing]),
                         (1, f"quillox: file not found: There is no definition file at "
                             f"{missing}."))

    def test_standard_error_in_a_console_of_its_own(self):
        """In a console, with standard error sent elsewhere by cmd (2>nul, 2>FILE): the
        error goes there, and the console shows only what cmd itself says."""
        errors = os.path.join(self.scratch, "errors.txt")
        batch = self.batch_file("errors-elsewhere.cmd", [
            f"quillox --explain 2097152 {self.my_game} 2>nul",
            "echo status %ERRORLEVEL%",
            f"quillox --explain 2097152 {self.my_game} 2>{windows_path(errors)}",
            "echo status %ERRORLEVEL%",
            f"quillox --explain 3 {self.my_game} 2>nul",
        ])
        self.assertEqual(self.in_console(["/c", batch], program="cmd"),
                         (0, "status 1 status 1 1 No exit Levels never end 2 Same map "
                             "The map repeats"))
        with open(errors, "rb") as file:
            self.assertEqual(file.read(), b"quillox: index out of range: The value 2097152 "
                             b"cannot be split into flags: it holds bit 21, and flags go up "
                             b"to bit 20. Values up to 2097151 can be split.\r\n")
        # And the other way round: the error in the console, the answer elsewhere.
        out = os.path.join(self.scratch, "answer.txt")
        batch = self.batch_file("answer-elsewhere.cmd", [
            f"quillox --explain 2097152 {self.my_game} >{windows_path(out)}",
            "echo status %ERRORLEVEL%",
        ])
        self.assertEqual(self.in_console(["/c", batch], program="cmd"),
                         (1, "quillox: index out of range: The value 2097152 cannot be split "
                             "into flags: it holds bit 21, and flags go up to bit 20. Values up "
                             "to 2097151 can be split. status 1"))
        with open(out, "rb") as file:
            self.assertEqual(file.read(), b"")


def main():
    ConsoleProgramTest.program, ConsoleProgramTest.version = sys.argv[1:3]
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
