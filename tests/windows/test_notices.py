# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the zip says of the code of others in its programs, held to what the Qt build
reports of itself and to the Debian packages the runtime came from, each read here on its
own: THIRD-PARTY-NOTICES.txt opens with Qt under the LGPL-3.0 and how to rebuild with a
changed Qt, names every third-party library the static Qt build reports as built and none
it reports as left out, gives each part its licence and copyright and then every licence
text it refers to; the read-me points to the notices and the source; both programs'
version records carry the copyright line.

usage: test_notices.py ZIP QT_PREFIX VERSION COPYRIGHT_LINE
"""

import glob
import os
import re
import subprocess
import sys
import tempfile
import unittest
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from test_program_file import RT_VERSION, version_strings  # noqa: E402

# The names config.summary gives a bundled library, as its own project names it.
KNOWN_AS = {"libmd4c": "md4c", "libb2": "blake2", "doubleconversion": "double-conversion"}
# Third-party code of Qt that only other platforms build: never in a Windows program.
OTHER_PLATFORMS = ["cocoa", "xcb", "android", "wasm", "forkfd", "qeventdispatcher_cf"]
LGPL_3_TITLE = "GNU LESSER GENERAL PUBLIC LICENSE"
LGPL_3_VERSION = "Version 3, 29 June 2007"
FIELD = re.compile(r"^   (\w[\w ]*):\s+(.*)$")


def squeezed(text):
    """Lower case with nothing but letters and digits: "Double-Conversion" and
    "doubleconversion" read alike."""
    return re.sub(r"[^a-z0-9]", "", text.lower())


def bundled_libraries_reported(qt_prefix):
    """The third-party libraries the Qt build says it built from its own copies: each
    "Using system X ... no" of config.summary under a feature that is on, and each
    libQt6BundledX.a it installed."""
    notices = os.path.join(qt_prefix, "share", "quillox-notices")
    with open(os.path.join(notices, "config.summary"), encoding="utf-8") as file:
        lines = file.read().splitlines()
    built, left_out = set(), set()
    for at, line in enumerate(lines):
        found = re.match(r"^(\s*)Using system (\S+) \.+ no$", line)
        if not found:
            continue
        # The feature it belongs to is the line above, indented less, where there is one.
        above = lines[at - 1]
        parent = re.match(r"^(\s*)(.+?) \.+ (\S+)$", above)
        if parent and len(parent.group(1)) < len(found.group(1)) and parent.group(3) == "no":
            left_out.add(found.group(2))
        else:
            built.add(found.group(2))
    for library in glob.glob(os.path.join(qt_prefix, "lib", "libQt6Bundled*.a")):
        built.add(re.fullmatch(r"libQt6Bundled(\w+)\.a", os.path.basename(library)).group(1))
    return built, left_out


def known_name(library):
    return KNOWN_AS.get(library.lower(), library)


def entries(notices):
    """The numbered entries of the list: {title: {field: value}}, wrapped lines joined."""
    listed = []
    for line in notices.split("Licence texts\r\n=")[0].splitlines():
        title = re.match(r"^\d+\. (.+)$", line)
        field = FIELD.match(line)
        if title:
            listed.append([title.group(1), {}, None])
        elif not listed:
            continue
        elif field:
            listed[-1][1][field.group(1)] = field.group(2)
            listed[-1][2] = field.group(1)
        elif line.startswith("   ") and line.strip():
            last = listed[-1][2]
            if last is None:
                listed[-1][0] += " " + line.strip()
            else:
                listed[-1][1][last] += " " + line.strip()
    return {title: fields for title, fields, _ in listed}


def dpkg_owner(path):
    answer = subprocess.run(["dpkg-query", "-S", os.path.realpath(path)], capture_output=True,
                            text=True, check=True, timeout=60).stdout
    return answer.split(":")[0]


def dpkg_version(package):
    return subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], capture_output=True,
                          text=True, check=True, timeout=60).stdout


class NoticesTest(unittest.TestCase):
    zip_file = qt_prefix = version = copyright_line = None

    @classmethod
    def setUpClass(cls):
        top = f"quillox-{cls.version}-windows-x64/"
        with zipfile.ZipFile(cls.zip_file) as archive:
            cls.files = {name[len(top):]: archive.read(name) for name in archive.namelist()
                         if name.startswith(top) and name != top}
        cls.notices = cls.files["THIRD-PARTY-NOTICES.txt"].decode("utf-8")
        cls.entries = entries(cls.notices)
        notices_folder = os.path.join(cls.qt_prefix, "share", "quillox-notices")
        with open(os.path.join(notices_folder, "source-version"), encoding="utf-8") as file:
            cls.qt_source_version = file.read().strip()
        cls.qt_version = re.split(r"[+~-]", cls.qt_source_version)[0]

    def entry_titled(self, *words):
        found = [title for title in self.entries
                 if all(squeezed(word) in squeezed(title) for word in words)]
        self.assertEqual(len(found), 1, f"one entry titled with {words}: {list(self.entries)}")
        return self.entries[found[0]]

    def test_it_opens_with_qt_under_the_lgpl_and_how_to_rebuild_with_another_qt(self):
        opening = self.notices.split("What the programs hold")[0]
        for said in ("Lesser General Public License, version 3", "LGPL-3.0",
                     f"version {self.qt_version}", "qt6-base", self.qt_source_version,
                     "scripts/windows-qt.sh", "scripts/qt-patches/", "COPYING.txt"):
            self.assertIn(said, " ".join(opening.split()), said)
        self.assertTrue(self.notices.startswith(f"Quillox {self.version} for Windows"))

    def test_qt_is_listed_with_its_modules_and_the_platform_plugin(self):
        qt = self.entry_titled(f"Qt {self.qt_version}")
        self.assertIn(self.qt_source_version, qt["Source"])
        for part in ("QtCore", "QtGui", "QtWidgets", "platforms plugin qwindows"):
            self.assertIn(part, qt["Parts"])
        self.assertIn("LGPL-3.0", qt["Licence"])
        self.assertIn("The Qt Company", qt["Copyright"])
        self.assertEqual(qt["In"], "quillox.exe", "the console program has no toolkit")

    def test_every_library_the_qt_build_reports_built_is_listed(self):
        built, _ = bundled_libraries_reported(self.qt_prefix)
        self.assertTrue({"zlib", "PCRE2", "HarfBuzz", "FreeType", "libpng"} <= built, built)
        titles = {title: squeezed(title + " ".join(fields.values()))
                  for title, fields in self.entries.items() if title.endswith("(in Qt)")}
        for library in sorted(built):
            with self.subTest(library=library):
                name = squeezed(known_name(library))
                self.assertTrue([t for t, said in titles.items() if name in said],
                                f"{library} is listed: {list(titles)}")

    def test_nothing_left_out_of_the_build_or_of_other_platforms_is_listed(self):
        _, left_out = bundled_libraries_reported(self.qt_prefix)
        self.assertIn("libjpeg", left_out, "the build has no JPEG: the test reads it so")
        for name in sorted(left_out) + OTHER_PLATFORMS:
            with self.subTest(name=name):
                said = [title for title, fields in self.entries.items()
                        if squeezed(known_name(name)) in squeezed(
                            title + fields.get("Id", "") + fields.get("Qt source", ""))]
                self.assertEqual(said, [], f"{name} is not in the programs")

    def test_every_part_has_its_licence_and_copyright_and_every_text_it_refers_to(self):
        texts = dict(re.findall(r"^Licence text (\d+): (.+)$", self.notices, re.MULTILINE))
        self.assertTrue(texts)
        for title, fields in self.entries.items():
            with self.subTest(part=title):
                self.assertTrue(fields.get("Licence"), fields)
                self.assertTrue(fields.get("Copyright"), fields)
                self.assertTrue(set(fields.get("In", "").split(", ")) <= {"quillox.exe",
                                                                          "quillox.com"})
                for number in re.findall(r"licence text (\d+) below", fields["Licence"]):
                    self.assertIn(number, texts)
        self.assertIn(LGPL_3_TITLE, self.notices)
        self.assertIn(LGPL_3_VERSION, self.notices)

    def test_the_compiler_runtime_is_listed_from_its_debian_packages(self):
        for library in ("libstdc++.a", "libwinpthread.a", "libgcc.a"):
            path = subprocess.run(["x86_64-w64-mingw32-g++-posix", f"-print-file-name={library}"],
                                  capture_output=True, text=True, check=True,
                                  timeout=60).stdout.strip()
            package = dpkg_owner(path)
            with self.subTest(package=package):
                runtime = self.entry_titled(package, dpkg_version(package))
                self.assertIn("quillox.exe", runtime["In"])
                self.assertIn("quillox.com", runtime["In"])
        self.assertIn("GCC RUNTIME LIBRARY EXCEPTION", self.notices)

    def test_the_read_me_points_to_the_notices_and_the_source(self):
        readme = " ".join(self.files["README.txt"].decode("utf-8").split())
        for said in ("COPYING.txt", "THIRD-PARTY-NOTICES.txt", "scripts/windows-qt.sh",
                     f"qt6-base source package, version {self.qt_source_version}"):
            self.assertIn(said, readme)
        self.assertNotIn("@", readme, "every placeholder is filled")

    def test_both_programs_version_records_carry_the_copyright_line(self):
        with tempfile.TemporaryDirectory() as folder:
            for name in ("quillox.exe", "quillox.com"):
                program = os.path.join(folder, name)
                with open(program, "wb") as file:
                    file.write(self.files[name])
                record = subprocess.run(["wrestool", "--extract", f"--type={RT_VERSION}",
                                         "--raw", program], capture_output=True, check=True,
                                        timeout=60).stdout
                self.assertEqual(version_strings(record).get("LegalCopyright"),
                                 self.copyright_line, name)


def main():
    NoticesTest.zip_file, NoticesTest.qt_prefix = map(os.path.abspath, sys.argv[1:3])
    NoticesTest.version, NoticesTest.copyright_line = sys.argv[3:5]
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
