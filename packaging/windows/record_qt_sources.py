# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Records, once Qt is built, which files of Qt's attributed folders (those holding a
qt_attribution.json: third-party code, and Qt files under another licence) went into each
object of each library, so that the notices of a program can later name exactly what the
objects its linker took hold. The build folder goes once Qt is installed; this record stays.

A file "went into" an object when the compiler read it (ninja's dependency log: sources and
every header or #included file) or when it is an input of a command that generated one of
those (rcc: the files a resource embeds).

Each line, tab-separated: CONTAINER MEMBER SOURCE
  CONTAINER  the library, relative to the build and install folders (lib/libQt6Core.a), or
             objects/TARGET for an object library's objects, linked one by one
  MEMBER     the object's name in the library, or its path in the object library
  SOURCE     the file, relative to the source folder

usage: record_qt_sources.py BUILD_FOLDER SOURCE_FOLDER OUTPUT
"""

import os
import re
import subprocess
import sys

# CMake puts a target's objects in CMakeFiles/TARGET.dir/, keeping the sources' folders.
OBJECT = re.compile(r"CMakeFiles/(?P<target>[^/]+)\.dir/(?P<path>.+\.obj)$")
SKIPPED_FOLDERS = ("tests", "examples")


def ninja(build, *arguments):
    return subprocess.run(["ninja", "-C", build, "-t", *arguments], capture_output=True,
                          text=True, check=True).stdout


def attributed_folders(source):
    folders = []
    for folder, subfolders, files in os.walk(source):
        relative = os.path.relpath(folder, source)
        if relative.split(os.sep)[0] in SKIPPED_FOLDERS:
            subfolders.clear()
            continue
        if "qt_attribution.json" in files:
            folders.append(relative + "/")
    return folders


def dependency_log(build):
    """Each object's dependencies as the compiler reported them: {object: [path]}."""
    found, current = {}, None
    for line in ninja(build, "deps").splitlines():
        if line.startswith("    ") and current:
            found[current].append(line.strip())
        elif "#deps" in line:
            current = line.split(": #deps")[0]
            found[current] = []
        else:
            current = None
    return found


def edges(build, targets):
    """The explicit and implicit inputs of the edges that make `targets` (order-only ones,
    which only sequence the build, left out): {target: [input]}."""
    found = {}
    targets = list(targets)
    # A few hundred at a time keeps the command line short.
    for start in range(0, len(targets), 200):
        current, section = None, None
        for line in ninja(build, "query", *targets[start:start + 200]).splitlines():
            if not line.startswith(" "):
                current = line.rstrip(":")
                found[current] = []
            elif line.startswith("  input:"):
                section = "input"
            elif line.startswith("  outputs:"):
                section = "outputs"
            elif section == "input" and not line.strip().startswith("||"):
                found[current].append(line.strip().lstrip("| ").strip())
    return found


def generated_files(build):
    """Every file an edge of the build makes."""
    outputs = set()
    for line in ninja(build, "targets", "all").splitlines():
        name = line.rsplit(": ", 1)[0]
        outputs.add(name)
    return outputs


def containers(build, objects):
    """Where each object ends up: (container, member) for the libraries that hold it, or
    the object library it belongs to."""
    libraries = [name for name in generated_files(build)
                 if name.endswith(".a") and not os.path.isabs(name)]
    found = {}
    for library, inputs in edges(build, libraries).items():
        for item in inputs:
            if item.endswith(".obj"):
                found.setdefault(item, []).append((library, os.path.basename(item)))
    for item in objects:
        if item not in found:
            match = OBJECT.search(item)
            if match:
                found[item] = [("objects/" + match["target"], match["path"])]
    return found


class InputReader:
    """What went into a file, following the commands that generated its inputs."""

    def __init__(self, build, generated):
        self.build = build
        self.generated = generated
        self.known = {}

    def absolute(self, path):
        return os.path.normpath(os.path.join(self.build, path))

    def learn(self, targets):
        wanted = [target for target in targets if target not in self.known]
        if wanted:
            self.known.update(edges(self.build, wanted))

    def inputs(self, target, depth=0):
        found = []
        for item in self.known.get(target, []):
            found.append(self.absolute(item))
            if depth < 4 and item in self.generated:
                self.learn([item])
                found.extend(self.inputs(item, depth + 1))
        return found


def main():
    build, source, output = map(os.path.abspath, sys.argv[1:4])
    folders = attributed_folders(source)
    log = dependency_log(build)
    generated = generated_files(build)
    reader = InputReader(build, generated)
    reader.learn(log)
    places = containers(build, log)
    lines = set()
    for item, dependencies in log.items():
        read = {os.path.normpath(path) for path in dependencies} | set(reader.inputs(item))
        for path in read:
            relative = os.path.relpath(path, source)
            if relative.startswith("..") or not any(relative.startswith(f) for f in folders):
                continue
            for container, member in places.get(item, []):
                lines.add(f"{container}\t{member}\t{relative}\n")
    with open(output, "w", encoding="utf-8") as file:
        file.writelines(sorted(lines))


if __name__ == "__main__":
    main()
