# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes THIRD-PARTY-NOTICES.txt for the Windows programs: what of others each of them
holds, with its version, licence and copyright, and then the licence texts.

What a program holds is read off its linker's map, not listed by hand: a static link takes
from each library only the objects something refers to, and the map names each of them.
  - Qt: the libraries and plugins the map names. For the third-party code inside Qt, Qt's
    folder records which files of each attributed folder (one with a qt_attribution.json)
    went into each object (scripts/windows-qt.sh); an attribution is listed when an object
    the map names was built from one of its files. So a Qt built with other options, or a
    program that uses more or less of Qt, gets its own list; configure's features alone
    would also name what is built but never linked.
  - The compiler's runtime (MinGW-w64, libgcc, libstdc++): the Debian packages that own
    the files the map names, with their versions and copyright records.
Anything else the map names must be the project's own, from its build folder: a file of
unknown origin stops the build rather than go unmentioned.

usage: third_party_notices.py --qt QT_PREFIX --build BUILD_FOLDER --copying GPL_TEXT
           --version VERSION --output FILE PROGRAM=LINK_MAP...
"""

import argparse
import functools
import glob
import json
import os
import re
import subprocess
import sys
import textwrap

from debian.deb822 import Deb822

# A line of the memory map placing an input section: its name (or, when too long, on the
# line before), address, size and the file it comes from, FILE or ARCHIVE(MEMBER).
PLACED = re.compile(
    r"^ (?P<section>\S+)?\s+0x[0-9a-f]+\s+0x(?P<size>[0-9a-f]+)\s+(?P<file>\S.*)$")
LONG_SECTION_NAME = re.compile(r"^ (?P<section>[^\s*]\S*)$")
ARCHIVE_MEMBER = re.compile(r"^(?P<archive>.+\.a)\((?P<member>[^()]+)\)$")
# Qt installs an object library's objects as .../objects-CONFIG/TARGET/PATH, in lib/ or
# beside the plugins they import.
QT_OBJECT = re.compile(r"(^|/)objects-[^/]+/(?P<target>[^/]+)/(?P<path>.+)$")
COMMON_LICENSE = re.compile(r"/usr/share/common-licenses/([A-Za-z0-9.+-]+)")
WIDTH = 78
FIELD_INDENT = " " * 14


class Failure(Exception):
    pass


# --- what the linker took ------------------------------------------------------------------

def linked_files(map_path, folder):
    """Every (file, member) that gave the program some of its bytes, member None for an
    object file given whole; `folder` is where the link ran, which relative paths start
    from. Read off the memory map, which places only what the link kept: with
    --gc-sections an object can be taken from an archive and then dropped whole. Debugging
    sections do not count, as the shipped programs are stripped of them."""
    taken = set()
    with open(map_path, encoding="utf-8", errors="replace") as file:
        lines = iter(file)
        for line in lines:
            if line.startswith("Linker script and memory map"):
                break
        section = None
        for line in lines:
            line = line.rstrip("\n")
            long_name = LONG_SECTION_NAME.match(line)
            if long_name:
                section = long_name["section"]
                continue
            placed = PLACED.match(line)
            name = placed and (placed["section"] or section)
            section = None
            if not placed or "/" not in placed["file"] or int(placed["size"], 16) == 0:
                continue
            if name and name.startswith((".debug", ".zdebug")):
                continue
            found = ARCHIVE_MEMBER.match(placed["file"])
            path, member = (found["archive"], found["member"]) if found else (placed["file"], None)
            taken.add((os.path.normpath(os.path.join(folder, path)), member))
    if not taken:
        raise Failure(f"{map_path} places no input section: is it a GNU ld map?")
    missing = sorted({path for path, _ in taken if not os.path.exists(path)})
    if missing:
        raise Failure(f"{map_path} names files that are not there: {', '.join(missing[:5])}")
    return taken


def inside(path, folder):
    return os.path.commonpath([path, folder]) == folder


# --- Qt ------------------------------------------------------------------------------------

class QtFolder:
    """A Qt built by scripts/windows-qt.sh and what it kept for the notices."""

    def __init__(self, prefix):
        self.prefix = os.path.realpath(prefix)
        self.notices = os.path.join(self.prefix, "share", "quillox-notices")
        self.source = os.path.join(self.notices, "source")
        for name in ("linked-sources", "source-version", "source-package", "debian-copyright"):
            if not os.path.isfile(os.path.join(self.notices, name)):
                raise Failure(f"{self.notices} has no {name}: build Qt again with "
                              "scripts/windows-qt.sh")
        self.package = self.read("source-package")
        self.package_version = self.read("source-version")
        self.version = re.split(r"[+~-]", self.package_version)[0]
        self.sources = self.read_linked_sources()

    def read(self, name):
        with open(os.path.join(self.notices, name), encoding="utf-8") as file:
            return file.read().strip()

    def read_linked_sources(self):
        sources = {}
        for line in self.read("linked-sources").splitlines():
            container, member, source = line.split("\t")
            sources.setdefault((container, member), set()).add(source)
        return sources

    def holds(self, path):
        return inside(os.path.realpath(path), self.prefix)

    def place(self, path, member):
        """(container, member) as the record names them."""
        relative = os.path.relpath(os.path.realpath(path), self.prefix)
        found = QT_OBJECT.search(relative)
        if member is None and found:
            return "objects/" + found["target"], found["path"]
        return relative, member or ""

    def copyright_of_all(self):
        """The Copyright and License of the source package's record for all its files."""
        for stanza in Deb822.iter_paragraphs(self.read("debian-copyright").splitlines()):
            if stanza.get("Files", "").split() == ["*"]:
                return stanza.get("Copyright", "").strip(), stanza.get("License", "").strip()
        raise Failure("the Qt source package's copyright record has no stanza for all files")

    def attributions(self):
        """Every entry of every qt_attribution.json, with the folder it lies in."""
        entries = []
        for path in sorted(glob.glob(os.path.join(self.source, "**", "qt_attribution.json"),
                                     recursive=True)):
            folder = os.path.relpath(os.path.dirname(path), self.source)
            with open(path, encoding="utf-8") as file:
                # Qt's files break lines inside strings, which strict JSON does not allow.
                data = json.loads(file.read(), strict=False)
            for entry in data if isinstance(data, list) else [data]:
                entries.append(Attribution(folder, entry))
        return entries


class Attribution:
    """One entry of a qt_attribution.json: the files it covers and what to say of them."""

    def __init__(self, folder, entry):
        self.folder = folder
        self.entry = entry
        if entry.get("Path"):
            self.scope = [self.under(entry["Path"])]
        elif entry.get("Files"):
            self.scope = [self.under(name) for name in re.split(r"[\s,]+", entry["Files"])
                          if name]
        else:
            self.scope = [folder]

    def under(self, name):
        return os.path.normpath(os.path.join(self.folder, name))

    def place(self):
        """The folder, and the files in it when the entry names some."""
        named = [os.path.relpath(path, self.folder) for path in self.scope if path != self.folder]
        return f"{self.folder}: {', '.join(named)}" if named else self.folder

    def covers(self, source):
        return any(source == path or source.startswith(path + "/") for path in self.scope)

    def field(self, name):
        return (self.entry.get(name) or "").strip()

    def license_files(self):
        names = self.entry.get("LicenseFiles") or self.entry.get("LicenseFile") or []
        return [self.under(name) for name in ([names] if isinstance(names, str) else names)]


# --- Debian packages -----------------------------------------------------------------------

def dpkg(*arguments):
    return subprocess.run(["dpkg-query", *arguments], capture_output=True, text=True,
                          check=False).stdout


@functools.cache
def owning_package(path):
    for candidate in (os.path.normpath(path), os.path.realpath(path)):
        for line in dpkg("-S", candidate).splitlines():
            if ": " in line and not line.startswith("diversion"):
                return line.split(": ", 1)[0].split(",")[0].strip()
    return None


class Package:
    def __init__(self, name):
        self.name = name
        self.version = dpkg("-W", "-f=${Version}", name).strip()
        self.source = dpkg("-W", "-f=${source:Package}", name).strip() or name
        self.copyright_file = f"/usr/share/doc/{name.split(':')[0]}/copyright"
        with open(self.copyright_file, encoding="utf-8", errors="replace") as file:
            self.copyright = file.read()

    def summary(self):
        """Copyright and licence lines: a machine-readable record's stanza for all files and
        the other licences it names, or else the record's first copyright statement and
        what it says of the runtime libraries."""
        if self.copyright.startswith("Format:"):
            stanzas = list(Deb822.iter_paragraphs(self.copyright.splitlines()))
            main = next((s for s in stanzas if s.get("Files", "").split() == ["*"]), None)
            others = sorted({s["License"].splitlines()[0].strip() for s in stanzas
                             if s.get("Files") and s is not main and s.get("License")})
            if main is not None:
                licence = main["License"].splitlines()[0].strip()
                if others:
                    licence += "; some of its files: " + ", ".join(others)
                return " ".join(main.get("Copyright", "").split()), licence
        paragraphs = [" ".join(p.split()) for p in re.split(r"\n\s*\n", self.copyright)]
        copyright = next((p for p in paragraphs if "Copyright (C)" in p), "")
        licence = next((p for p in paragraphs if "Runtime Library Exception" in p
                        and "licensed" in p), "")
        # The record's words, which here are quoted from elsewhere.
        return copyright, re.sub(r"\s*\(included in this file\)", "", licence).rstrip(":")


# --- the text ------------------------------------------------------------------------------

def normalized(text):
    return " ".join(text.split())


class LicenceTexts:
    """The texts the entries refer to, each once, numbered in order of first use."""

    def __init__(self, copying):
        self.copying = normalized(read_text(copying))
        self.texts = []  # (title, text)

    def add(self, title, text):
        key = normalized(text)
        if key == self.copying:
            return "the GNU GPL, version 3: COPYING.txt"
        for number, (_, known) in enumerate(self.texts, 1):
            if normalized(known) == key:
                return f"licence text {number} below"
        self.texts.append((title, text))
        return f"licence text {len(self.texts)} below"


def read_text(path):
    with open(path, encoding="utf-8", errors="replace") as file:
        return file.read()


def heading(text, underline="-"):
    return [text, underline * len(text)]


def entry(number, title, fields):
    """A numbered entry, its fields' values wrapped under one another; a value's own lines
    (copyright statements) stay lines."""
    lines = textwrap.wrap(f"{number}. {title}", WIDTH, subsequent_indent="   ")
    for name, value in fields:
        label = f"   {name + ':':<11}"
        for line in value.splitlines():
            if line.strip():
                lines += textwrap.wrap(" ".join(line.split()), WIDTH, initial_indent=label,
                                       subsequent_indent=FIELD_INDENT, break_on_hyphens=False)
                label = FIELD_INDENT
    return lines + [""]


class Notices:
    def __init__(self, arguments):
        self.version = arguments.version
        self.qt = QtFolder(arguments.qt)
        self.build = os.path.realpath(arguments.build)
        self.texts = LicenceTexts(arguments.copying)
        self.programs = {}
        for program in arguments.programs:
            name, _, map_path = program.partition("=")
            # Ninja links in the top of the build folder.
            self.programs[name] = linked_files(map_path, self.build)

    def sort_out(self):
        """Qt's containers and records, and the runtime's packages, each with the programs
        holding them."""
        qt_places, packages = {}, {}
        for program, taken in self.programs.items():
            for path, member in sorted(taken, key=lambda item: (item[0], item[1] or "")):
                if self.qt.holds(path):
                    qt_places.setdefault(self.qt.place(path, member), set()).add(program)
                elif inside(os.path.realpath(path), self.build):
                    continue  # Quillox's own
                else:
                    package = owning_package(path)
                    if package is None:
                        raise Failure(f"{program} links {path}, which is neither Qt's, the "
                                      "build's, nor a Debian package's: say what it is")
                    files = packages.setdefault(package, {})
                    files.setdefault(os.path.basename(path), set()).add(program)
        return qt_places, packages

    def holders(self, programs):
        return ", ".join(name for name in self.programs if name in programs)

    def write(self, output):
        qt_places, packages = self.sort_out()
        lines = self.opening(qt_places)
        lines += heading("What the programs hold")
        lines += textwrap.wrap(f"{' and '.join(self.programs)} are Quillox {self.version}, free "
                               "software under the GNU GPL, version 3 or later (COPYING.txt). "
                               "Linked into them, with the programs holding each:", WIDTH)
        lines.append("")
        number = 1
        if qt_places:
            lines += self.qt_entry(number, qt_places)
            number += 1
            for title, fields in self.attribution_entries(qt_places):
                lines += entry(number, title, fields)
                number += 1
        for name in sorted(packages):
            lines += self.package_entry(number, Package(name), packages[name])
            number += 1
        lines += heading("Licence texts", "=") + [""]
        for index, (title, text) in enumerate(self.texts.texts, 1):
            lines += heading(f"Licence text {index}: {title}") + [""]
            lines += text.rstrip().splitlines() + ["", ""]
        with open(output, "w", encoding="utf-8", newline="\r\n") as file:
            file.write("\n".join(line.rstrip() for line in lines).rstrip() + "\n")

    def opening(self, qt_places):
        title = f"Quillox {self.version} for Windows: third-party notices"
        lines = heading(title, "=") + [""]
        if not qt_places:
            return lines
        with_qt = self.holders(set().union(*qt_places.values()))
        lines += heading("Qt, under the GNU Lesser General Public License, version 3")
        lines += [
            f"{with_qt} contains the Qt toolkit, version {self.qt.version}, linked statically.",
            "Qt is used under the GNU Lesser General Public License, version 3",
            "(LGPL-3.0), whose text is below; it adds to the GNU General Public",
            "License, version 3, whose text is COPYING.txt.",
            "",
            "You may change Qt and run Quillox with your changed Qt. For that:",
            f"  - Qt's source is Debian's source package {self.qt.package}, version",
            f"    {self.qt.package_version}, as this build used it (on Debian:",
            f"    apt-get source {self.qt.package}={self.qt.package_version}).",
            "  - Quillox's source comes with the source archive of this version. Its",
            "    scripts/windows-qt.sh builds Qt for Windows from that package with the",
            "    exact options used, applying the changes in scripts/qt-patches/: put",
            "    your change to Qt there as a patch file, then scripts/windows-build.sh",
            "    builds that Qt and links quillox.exe and quillox.com against it.",
            "",
        ]
        return lines

    def qt_entry(self, number, qt_places):
        libraries = {}
        for (container, _), programs in qt_places.items():
            if container.endswith(".a") and "/libQt6Bundled" not in "/" + container:
                libraries.setdefault(container, set()).update(programs)
        parts = [qt_part_name(container) for container in sorted(libraries, key=qt_part_order)]
        copyright, debian_licence = self.qt.copyright_of_all()
        lgpl = os.path.join(self.qt.source, "LICENSES", "LGPL-3.0-only.txt")
        where = self.texts.add("GNU Lesser General Public License, version 3 (Qt)",
                               read_text(lgpl))
        return entry(number, f"Qt {self.qt.version}", [
            ("Source", f"Debian source package {self.qt.package} {self.qt.package_version}"),
            ("In", self.holders(set().union(*libraries.values()))),
            ("Parts", ", ".join(parts)),
            ("Licence", f"LGPL-3.0-only, under which Quillox uses it ({where}); Debian's "
                        f"record: {debian_licence}"),
            ("Copyright", copyright),
        ])

    def attribution_entries(self, qt_places):
        """The attributions whose files went into an object a program holds."""
        reached = {}
        for place, programs in qt_places.items():
            for source in self.qt.sources.get(place, ()):
                reached.setdefault(source, set()).update(programs)
        for attribution in self.qt.attributions():
            programs = set()
            for source, holders in reached.items():
                if attribution.covers(source):
                    programs |= holders
            if not programs:
                continue
            yield self.attribution_entry(attribution, programs)

    def attribution_entry(self, attribution, programs):
        name = attribution.field("Name") or attribution.field("Id")
        title = f"{name} {attribution.field('Version')}".strip()
        licence = attribution.field("License")
        if attribution.field("LicenseId") and attribution.field("LicenseId") != licence:
            licence += f" ({attribution.field('LicenseId')})"
        where = [self.texts.add(f"{name}: {os.path.basename(path)}", read_text(
                     os.path.join(self.qt.source, path)))
                 for path in attribution.license_files()
                 if os.path.isfile(os.path.join(self.qt.source, path))]
        if where:
            licence += "; " + ", ".join(where)
        copyright = attribution.field("Copyright")
        if not copyright and attribution.field("CopyrightFile"):
            copyright = read_text(os.path.join(self.qt.source, attribution.under(
                attribution.field("CopyrightFile"))))
        return (f"{title} (in Qt)", [
            ("Id", attribution.field("Id")),
            ("Qt source", attribution.place()),
            ("Use", " ".join(attribution.field("QtUsage").split())),
            ("In", self.holders(programs)),
            ("Licence", licence),
            ("Copyright", copyright),
        ])

    def package_entry(self, number, package, files):
        programs = set().union(*files.values())
        copyright, licence = package.summary()
        where = self.texts.add(f"Debian's copyright record of {package.source} "
                               f"{package.version}", package.copyright)
        for name in sorted(set(COMMON_LICENSE.findall(package.copyright))):
            path = os.path.realpath(f"/usr/share/common-licenses/{name}")
            if os.path.isfile(path):
                self.texts.add(f"{os.path.basename(path)}, which {package.source}'s record "
                               "names", read_text(path))
        return entry(number, f"{package.name} {package.version} (compiler runtime)", [
            ("Source", f"Debian source package {package.source}"),
            ("In", self.holders(programs)),
            ("Linked", ", ".join(sorted(files))),
            ("Licence", f"{licence} (the whole record: {where})"),
            ("Copyright", copyright),
        ])


def qt_part_name(container):
    base = os.path.basename(container)
    module = re.fullmatch(r"libQt6(\w+)\.a", base)
    if module:
        return f"Qt{module[1]}"
    kind = os.path.basename(os.path.dirname(container))
    return f"{kind} plugin {base[3:-2] if base.startswith('lib') else base}"


def qt_part_order(container):
    return (not container.startswith("lib/"), container)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--qt", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--copying", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("programs", nargs="+", metavar="PROGRAM=LINK_MAP")
    arguments = parser.parse_args()
    try:
        Notices(arguments).write(arguments.output)
    except (Failure, OSError) as error:
        sys.exit(f"third_party_notices.py: {error}")


if __name__ == "__main__":
    main()
