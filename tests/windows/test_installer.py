# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The installer and the zip, as a Windows user meets them, in a Wine prefix made afresh
for this run: a silent install, the files, the Start-menu shortcut, the entry in "Apps &
features", the folder on the user's Path, the program started from its shortcut and typed
in cmd; an upgrade that keeps a changed quillox.ini; an uninstall that leaves that file and
nothing else; an older version's unchanged sample replaced, and removed on uninstall.

The zip and the installed folder hold Quillox's licence, COPYING.txt, and the notices of the
code of others in the programs, THIRD-PARTY-NOTICES.txt (what the notices say is
test_notices.py's); the copyright.txt of versions before is removed.

The cases run in order, each on what the one before left. Debian's Wine runs 64-bit
programs only, and a 32-bit installer would end with status 0 having installed nothing:
every case checks what is on the disk and in the registry, never the status alone.

usage: test_installer.py SETUP_EXE ZIP MAKENSIS NSIS_SCRIPT ICON VERSION
       (QUILLOX_WINE_SESSION set: the session's display and window manager)
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
sys.path.insert(0, HERE)

from polling import wait_until  # noqa: E402
from user_input import UserInput  # noqa: E402
import wine_session  # noqa: E402

SHIPPED = ["COPYING.txt", "README.txt", "THIRD-PARTY-NOTICES.txt", "quillox.com", "quillox.exe",
           "quillox.ini"]
TEXTS = ["COPYING.txt", "README.txt", "THIRD-PARTY-NOTICES.txt"]
LICENCE = os.path.join(HERE, "..", "..", "LICENSES", "GPL-3.0-or-later.txt")
INSTALLED = sorted(SHIPPED + ["uninstall.exe"])
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillox"
PRODUCT_KEY = r"HKCU\Software\Quillox"
ENVIRONMENT_KEY = r"HKCU\Environment"
# A Path the user had before: an entry of their own, and one the system expands.
USER_PATH = r"C:\keep\this;%USERPROFILE%\bin"
CAPTION = "Quillox DMFLAGS calculator - build: 0.90"
# The scratch folders of the runs, in the session's folder.
SCRATCH_PREFIX = "installer-"
CHANGED_INI = b"My own game\r\n1\r\nMy flag\r\nThe user wrote this\r\n"
OLDER_SAMPLE = b"Older sample\r\n1\r\nOld flag\r\nAs an older version shipped it\r\n"
# What an older version installed beside the programs, in place of COPYING.txt and the notices.
OLD_COPYRIGHT = b"Copyright (C) 2026 Quillox developers. All rights reserved.\r\n"
# How long a registry read that Wine's reg failed is tried again.
REGISTRY_RETRY_SECONDS = 30
# PE subsystems: a window program starts with no console, a console program in one.
SUBSYSTEM_WINDOWS, SUBSYSTEM_CONSOLE = 2, 3


def subsystem(program):
    with open(program, "rb") as file:
        data = file.read(4096)
    header = struct.unpack_from("<I", data, 0x3C)[0]
    assert data[header:header + 4] == b"PE\0\0", program
    # The optional header follows the 20-byte file header; its subsystem is at 68.
    return struct.unpack_from("<H", data, header + 24 + 68)[0]


def section_names(program):
    listing = subprocess.run(["x86_64-w64-mingw32-objdump", "-h", program], capture_output=True,
                             text=True, check=True, timeout=60).stdout
    return re.findall(r"^\s*\d+\s+(\S+)", listing, re.MULTILINE)


def shortcut(path):
    """What a shell link (.lnk) points to: the target, working folder and icon."""
    with open(path, "rb") as file:
        data = file.read()
    flags = struct.unpack_from("<I", data, 20)[0]
    icon_index = struct.unpack_from("<i", data, 56)[0]
    at = 76
    found = {"icon_index": icon_index}
    if flags & 0x1:  # the target's item id list
        at += 2 + struct.unpack_from("<H", data, at)[0]
    if flags & 0x2:  # the link info, with the target's local path
        size, _, info_flags, _, local = struct.unpack_from("<5I", data, at)
        if info_flags & 0x1:
            end = data.index(b"\0", at + local)
            found["target"] = data[at + local:end].decode("latin-1")
        at += size
    for bit, name in ((0x4, "description"), (0x8, "relative"), (0x10, "folder"),
                      (0x20, "arguments"), (0x40, "icon")):
        if flags & bit:
            count = struct.unpack_from("<H", data, at)[0]
            found[name] = data[at + 2:at + 2 + 2 * count].decode("utf-16-le").rstrip("\0")
            at += 2 + 2 * count
    return found


class InstallerTest(unittest.TestCase):
    setup = zip_file = makensis = script = icon = version = None

    @classmethod
    def setUpClass(cls):
        folder = os.environ["QUILLOX_WINE_SESSION"]
        session = wine_session.read_session(folder)
        cls.clear_killed_runs(folder)
        # In the build folder, which has room for a prefix.
        cls.scratch = tempfile.mkdtemp(prefix=SCRATCH_PREFIX, dir=folder)
        cls.prefix = os.path.join(cls.scratch, "prefix")
        # A prefix of its own, as a new user's: no Quillox was ever installed in it.
        wine_session.make_prefix(cls.prefix, session["display"])
        cls.env = wine_session.wine_environment(cls.prefix, session["display"])
        # A Wine server that stays up between programs, as the session's does.
        cls.server = subprocess.Popen([wine_session.WINESERVER, "--persistent", "--foreground"],
                                      env=cls.env, stdin=subprocess.DEVNULL,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Wine's services start with the first program and outlive it: started here, they
        # hold no output of a later program open.
        subprocess.run([wine_session.WINE, "wineboot"], env=cls.env, check=True, timeout=300,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        cls.user = UserInput(cls.env)
        cls.wine(["reg", "add", ENVIRONMENT_KEY, "/v", "Path", "/t", "REG_EXPAND_SZ", "/d",
                  USER_PATH, "/f"])
        folders = cls.wine(["cmd", "/c", "echo %LOCALAPPDATA%^|%APPDATA%"]).strip()
        local, roaming = folders.split("|")
        cls.install_location = local + r"\Programs\Quillox"
        cls.folder = cls.unix_path(cls.install_location)
        cls.start_menu_entry = roaming + r"\Microsoft\Windows\Start Menu\Programs\Quillox.lnk"
        cls.user_files_before = cls.user_files()

    @classmethod
    def tearDownClass(cls):
        subprocess.run([wine_session.WINESERVER, "-k"], env=cls.env, timeout=60,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        cls.server.wait(timeout=60)
        shutil.rmtree(cls.scratch, ignore_errors=True)

    @staticmethod
    def clear_killed_runs(folder):
        """Ends the Wine server and removes the prefix of a run that was killed before it
        could: each holds some 700 MB."""
        for name in os.listdir(folder):
            if name.startswith(SCRATCH_PREFIX):
                prefix = os.path.join(folder, name, "prefix")
                subprocess.run([wine_session.WINESERVER, "-k"],
                               env=wine_session.wine_environment(prefix), timeout=60,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                shutil.rmtree(os.path.join(folder, name), ignore_errors=True)

    # --- Wine and its prefix ------------------------------------------------------------

    @classmethod
    def wine(cls, arguments, check=True):
        """Runs a Windows program in the prefix and waits until every program it started
        has ended too: the uninstaller goes on in a copy of itself."""
        result = subprocess.run([wine_session.WINE, *arguments], env=cls.env, capture_output=True,
                                timeout=300, stdin=subprocess.DEVNULL)
        cls.wait_for_programs_to_end()
        if check and result.returncode != 0:
            raise AssertionError(f"{arguments}: status {result.returncode}: {result.stderr!r}")
        return result.stdout.decode("utf-8", errors="replace")

    @classmethod
    def programs_running(cls):
        """The programs running in the prefix, Wine's own services aside, by command line."""
        marker = b"WINEPREFIX=" + cls.prefix.encode() + b"\0"
        running = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/environ", "rb") as file:
                    if marker not in file.read() + b"\0":
                        continue
                with open(f"/proc/{pid}/cmdline", "rb") as file:
                    command = file.read().split(b"\0")[0].decode("utf-8", errors="replace")
            except OSError:
                continue  # ended meanwhile
            if not command.lower().startswith("c:\\windows\\") and "wineserver" not in command:
                running.append(command)
        return running

    @classmethod
    def wait_for_programs_to_end(cls):
        wait_until(lambda: not cls.programs_running(), "the prefix's programs to end",
                   timeout=120)

    @classmethod
    def unix_path(cls, windows_path):
        drive, rest = windows_path.split(":", 1)
        assert drive.upper() == "C", windows_path
        return os.path.join(cls.prefix, "drive_c", *rest.strip("\\").split("\\"))

    @classmethod
    def user_files(cls):
        """Every file under the prefix's user folders, as a path relative to them."""
        users = os.path.join(cls.prefix, "drive_c", "users")
        found = set()
        for folder, _, files in os.walk(users):
            found.update(os.path.relpath(os.path.join(folder, name), users) for name in files)
        return found

    def registry(self, key):
        """The values of a registry key, name: (type, data), or None when there is no key.

        Now and then Wine's reg ends in failure with nothing said, the key being there: only
        its own answer that the key does not exist counts as none, and any other failure is
        read again, for a bounded time."""
        def query():
            result = subprocess.run([wine_session.WINE, "reg", "query", key], env=self.env,
                                    capture_output=True, timeout=60, stdin=subprocess.DEVNULL)
            said = (result.stdout + result.stderr).decode("utf-8", errors="replace")
            if result.returncode != 0:
                return (None,) if "unable to find" in said.lower() else None
            values = {}
            for line in said.splitlines():
                found = re.match(r"^    (.+?)    (REG_\w+)    (.*)$", line)
                if found:
                    values[found.group(1)] = (found.group(2), found.group(3))
            # A key read whole names itself on its first line: nothing said is no answer.
            return (values,) if said.strip() else None

        return wait_until(query, f"an answer from reg for {key}",
                          timeout=REGISTRY_RETRY_SECONDS, poll_interval=0.5)[0]

    def install(self, setup=None):
        self.wine([setup or self.setup, "/S"], check=False)

    def uninstall(self):
        self.wine([self.install_location + r"\uninstall.exe", "/S"], check=False)

    def installed(self, name):
        with open(os.path.join(self.folder, name), "rb") as file:
            return file.read()

    def shipped(self):
        """The files the zip holds, by name."""
        with zipfile.ZipFile(self.zip_file) as archive:
            top = f"quillox-{self.version}-windows-x64/"
            return {name[len(top):]: archive.read(name) for name in archive.namelist()
                    if name.startswith(top) and name != top}

    def assert_uninstalled(self, ini_left):
        """Nothing of Quillox's is left in the user's files, the registry or the Path, but
        `ini_left`, the changed quillox.ini, when there is one."""
        if ini_left is None:
            self.assertFalse(os.path.exists(self.folder), "the program's folder is gone")
        else:
            self.assertEqual(sorted(os.listdir(self.folder)), ["quillox.ini"])
            self.assertEqual(self.installed("quillox.ini"), ini_left)
        self.assertFalse(os.path.exists(self.unix_path(self.start_menu_entry)))
        self.assertIsNone(self.registry(UNINSTALL_KEY))
        self.assertIsNone(self.registry(PRODUCT_KEY))
        self.assertEqual(self.registry(ENVIRONMENT_KEY)["Path"], ("REG_EXPAND_SZ", USER_PATH))
        # The uninstaller runs from a copy of itself under Temp, which it leaves for the
        # next start of Windows to delete. After that start no file is left.
        self.wine(["wineboot", "--restart"])
        extra = self.user_files() - self.user_files_before
        kept = {os.path.relpath(os.path.join(self.folder, "quillox.ini"),
                                os.path.join(self.prefix, "drive_c", "users"))}
        self.assertEqual(extra, kept if ini_left is not None else set())

    # --- the cases, in order ------------------------------------------------------------

    def test_1_a_silent_install_puts_everything_in_place(self):
        self.install()
        self.assertEqual(sorted(os.listdir(self.folder)), INSTALLED)
        shipped = self.shipped()
        self.assertEqual(sorted(shipped), SHIPPED, "the zip holds what the installer installs")
        for name in SHIPPED:
            self.assertEqual(self.installed(name), shipped[name], name)
        # The window program opens no console when started from Explorer or the Start
        # menu; the console program is one. Both without their debugging information.
        program = os.path.join(self.folder, "quillox.exe")
        self.assertEqual(subsystem(program), SUBSYSTEM_WINDOWS)
        self.assertEqual(subsystem(os.path.join(self.folder, "quillox.com")), SUBSYSTEM_CONSOLE)
        for name in ("quillox.exe", "quillox.com"):
            debug = [s for s in section_names(os.path.join(self.folder, name)) if "debug" in s]
            self.assertEqual(debug, [], f"{name} is stripped")
        for name in TEXTS:
            self.assertNotIn(b"\n", self.installed(name).replace(b"\r\n", b""),
                             f"{name} has Windows line ends")
        with open(LICENCE, "rb") as file:
            self.assertEqual(self.installed("COPYING.txt"),
                             file.read().replace(b"\n", b"\r\n"), "COPYING.txt is the GPL whole")
        self.assertIn(b"Qt", self.installed("THIRD-PARTY-NOTICES.txt"))

        link = shortcut(self.unix_path(self.start_menu_entry))
        program_path = self.install_location + r"\quillox.exe"
        self.assertEqual((link["target"], link["folder"], link["icon"], link["icon_index"]),
                         (program_path, self.install_location, program_path, 0))

        entry = self.registry(UNINSTALL_KEY)
        uninstaller = self.install_location + r"\uninstall.exe"
        expected = {
            "DisplayName": ("REG_SZ", "Quillox"),
            "DisplayVersion": ("REG_SZ", self.version),
            "Publisher": ("REG_SZ", "Quillox developers"),
            "DisplayIcon": ("REG_SZ", program_path + ",0"),
            "InstallLocation": ("REG_SZ", self.install_location),
            "UninstallString": ("REG_SZ", f'"{uninstaller}"'),
            "QuietUninstallString": ("REG_SZ", f'"{uninstaller}" /S'),
            "NoModify": ("REG_DWORD", "0x1"),
            "NoRepair": ("REG_DWORD", "0x1"),
        }
        self.assertEqual({name: entry.get(name) for name in expected}, expected)
        size_kb = sum(os.path.getsize(os.path.join(self.folder, name)) for name in INSTALLED)
        self.assertEqual(entry["EstimatedSize"][0], "REG_DWORD")
        self.assertLessEqual(abs(int(entry["EstimatedSize"][1], 16) - size_kb // 1024), 1)
        self.assertEqual(self.registry(ENVIRONMENT_KEY)["Path"],
                         ("REG_EXPAND_SZ", USER_PATH + ";" + self.install_location))

        # The Start-menu entry starts the program, which shows its window.
        self.wine_in_background(["start", self.start_menu_entry])
        window = wait_until(lambda: self.xdotool("search", "--onlyvisible", "--name",
                                                 f"^{CAPTION}$"), "the installed program's window",
                            timeout=30)
        self.user.request_close(window[0])
        self.wait_for_programs_to_end()

        # A new cmd anywhere finds "quillox" on the Path: the console program answers.
        answer = self.wine(["cmd", "/c", "cd /d C:\\ && quillox --version"])
        self.assertEqual(answer.split("\r\n")[0], f"quillox {self.version}")

    def test_2_an_upgrade_keeps_a_quillox_ini_the_user_changed(self):
        with open(os.path.join(self.folder, "quillox.ini"), "wb") as file:
            file.write(CHANGED_INI)
        os.remove(os.path.join(self.folder, "quillox.com"))
        self.install()
        self.assertEqual(self.installed("quillox.ini"), CHANGED_INI)
        self.assertEqual(self.installed("quillox.com"), self.shipped()["quillox.com"],
                         "the program's own files are put back")
        self.assertEqual(sorted(os.listdir(self.folder)), INSTALLED)
        self.assertEqual(self.registry(ENVIRONMENT_KEY)["Path"],
                         ("REG_EXPAND_SZ", USER_PATH + ";" + self.install_location),
                         "the folder is on the Path once")

    def test_3_uninstalling_leaves_the_changed_quillox_ini_and_nothing_else(self):
        # A copyright.txt that a version before this one left goes too.
        self.leave_old_copyright()
        self.uninstall()
        self.assert_uninstalled(ini_left=CHANGED_INI)

    def test_4_an_older_versions_unchanged_sample_is_replaced_then_removed(self):
        shutil.rmtree(self.folder)
        self.install(self.older_setup())
        self.assertEqual(self.installed("quillox.ini"), OLDER_SAMPLE)
        self.assertEqual(self.registry(UNINSTALL_KEY)["DisplayVersion"], ("REG_SZ", "0.8.0"))
        self.leave_old_copyright()

        self.install()
        shipped = self.shipped()
        for name in SHIPPED:
            self.assertEqual(self.installed(name), shipped[name], name)
        self.assertEqual(sorted(os.listdir(self.folder)), INSTALLED,
                         "the upgrade removed the older copyright.txt")
        self.assertEqual(self.registry(UNINSTALL_KEY)["DisplayVersion"],
                         ("REG_SZ", self.version))

        self.uninstall()
        self.assert_uninstalled(ini_left=None)

    # --- helpers for the cases ----------------------------------------------------------

    def wine_in_background(self, arguments):
        subprocess.run([wine_session.WINE, *arguments], env=self.env, timeout=60,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)

    def xdotool(self, *arguments):
        result = subprocess.run(["xdotool", *arguments], env=self.env, capture_output=True,
                                text=True, timeout=20)
        return result.stdout.split()

    def leave_old_copyright(self):
        """The copyright.txt that versions before 0.9.0 installed beside the programs."""
        with open(os.path.join(self.folder, "copyright.txt"), "wb") as file:
            file.write(OLD_COPYRIGHT)

    def older_setup(self):
        """An installer as an older version made it: version 0.8.0, another sample, and
        stand-ins for the programs and texts, which the upgrade must replace."""
        stage = os.path.join(self.scratch, "older")
        os.makedirs(stage, exist_ok=True)
        for name, content in (("quillox.exe", b"older window program"),
                              ("quillox.com", b"older console program"),
                              ("quillox.ini", OLDER_SAMPLE), ("README.txt", b"Older\r\n"),
                              ("COPYING.txt", b"Older licence\r\n"),
                              ("THIRD-PARTY-NOTICES.txt", b"Older notices\r\n")):
            with open(os.path.join(stage, name), "wb") as file:
                file.write(content)
        setup = os.path.join(self.scratch, "quillox-0.8.0-setup.exe")
        subprocess.run([self.makensis, "-V1", "-DVERSION=0.8.0", "-DPUBLISHER=Quillox developers",
                        "-DCOPYRIGHT=Older", f"-DSTAGE={stage}", f"-DICON={self.icon}",
                        f"-DOUTFILE={setup}", self.script], check=True, timeout=120)
        return setup


def main():
    (InstallerTest.setup, InstallerTest.zip_file, InstallerTest.makensis, InstallerTest.script,
     InstallerTest.icon) = map(os.path.abspath, sys.argv[1:6])
    InstallerTest.version = sys.argv[6]
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
