# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""quillox.exe as a file: the resources Explorer and Windows read from it (read back with
icoutils' wrestool and icotool), and the DLLs it needs, each of which Windows itself must
have.

usage: test_program_file.py QUILLOX_EXE VERSION   (QUILLOX_WINE_SESSION set)
"""

import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import wine_session  # noqa: E402

RT_ICON_GROUP, RT_VERSION, RT_MANIFEST = 14, 16, 24
ICON_SIDES = [16, 24, 32, 48, 256]
FIXED_FILE_INFO_SIGNATURE = 0xFEEF04BD
WINDOWS_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"


def resource(program, kind):
    return subprocess.run(["wrestool", "--extract", f"--type={kind}", "--raw", program],
                          capture_output=True, check=True, timeout=60).stdout


def version_strings(record):
    """The StringFileInfo of a version record: each key with its value."""
    text = record.decode("utf-16-le", errors="replace")
    strings = {}
    for key in ("CompanyName", "FileDescription", "FileVersion", "InternalName",
                "LegalCopyright", "OriginalFilename", "ProductName", "ProductVersion"):
        # A String block: its key, NULs up to a 32-bit boundary, then its value and a NUL.
        found = re.search(key + "\0+([^\0]*)\0", text)
        if found:
            strings[key] = found.group(1)
    return strings


def version_numbers(record):
    """FILEVERSION and PRODUCTVERSION of the record's fixed part, as four numbers each."""
    at = record.index(struct.pack("<I", FIXED_FILE_INFO_SIGNATURE))
    _, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", record, at)

    def four(ms, ls):
        return (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    return four(file_ms, file_ls), four(product_ms, product_ls)


class ProgramFileTest(unittest.TestCase):
    program = None
    version = None

    def test_the_icon_has_every_size_windows_draws(self):
        with tempfile.TemporaryDirectory() as folder:
            icon = os.path.join(folder, "quillox.ico")
            subprocess.run(["wrestool", "--extract", f"--type={RT_ICON_GROUP}", "--output",
                            icon, self.program], check=True, timeout=60)
            listing = subprocess.run(["icotool", "--list", icon], capture_output=True,
                                     text=True, check=True, timeout=60).stdout
        sides = sorted(int(side) for side in re.findall(r"--width=(\d+)", listing))
        self.assertEqual(sides, ICON_SIDES, listing)
        # Windows gives a window the icon named IDI_ICON1 (Qt's name for it), and Explorer
        # shows the first: the one and only.
        names = subprocess.run(["wrestool", "--list", f"--type={RT_ICON_GROUP}", self.program],
                               capture_output=True, text=True, check=True).stdout
        self.assertIn("--name='IDI_ICON1'", names)
        self.assertEqual(names.count("--type=14"), 1, names)

    def test_the_version_record_reads_the_projects_version(self):
        record = resource(self.program, RT_VERSION)
        major, minor, revision = map(int, self.version.split("."))
        numbers = (major, minor, revision, 0)
        self.assertEqual(version_numbers(record), (numbers, numbers))
        strings = version_strings(record)
        shown = f"{major}.{minor:02d}"  # 0.9.0 reads "0.09"
        self.assertEqual(strings.get("FileVersion"), shown, strings)
        self.assertEqual(strings.get("ProductVersion"), shown, strings)
        self.assertEqual(strings.get("ProductName"), "Quillox")
        self.assertEqual(strings.get("OriginalFilename"), "quillox.exe")
        self.assertEqual(strings.get("FileDescription"), "Quillox DMFLAGS calculator")
        self.assertTrue(strings.get("LegalCopyright", "").startswith("Copyright"), strings)

    def test_the_manifest_asks_for_what_the_window_needs(self):
        manifest = resource(self.program, RT_MANIFEST).decode("utf-8")
        self.assertIn(">PerMonitorV2<", manifest)
        self.assertIn('level="asInvoker"', manifest)
        self.assertIn(WINDOWS_10, manifest)

    def test_it_needs_no_dll_beside_it(self):
        dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", self.program],
                              capture_output=True, text=True, check=True, timeout=60).stdout
        needed = set(re.findall(r"DLL Name: (\S+)", dump))
        self.assertTrue(needed)
        session = wine_session.read_session(os.environ["QUILLOX_WINE_SESSION"])
        system = os.path.join(session["prefix"], "drive_c", "windows", "system32")
        present = {name.lower() for name in os.listdir(system)}
        # API sets (api-ms-win-...) are the system's own names for parts of itself.
        missing = sorted(dll for dll in needed
                         if dll.lower() not in present and not dll.lower().startswith("api-ms-"))
        self.assertEqual(missing, [], "DLLs that only a copy beside the program could give")
        for runtime in ("libstdc++", "libgcc", "libwinpthread", "qt6"):
            self.assertFalse([dll for dll in needed if dll.lower().startswith(runtime)])


def main():
    ProgramFileTest.program, ProgramFileTest.version = sys.argv[1:3]
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
