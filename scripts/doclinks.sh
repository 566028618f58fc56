#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# scripts/doclinks.sh: checks that every relative link, picture and heading anchor in the
# project's Markdown files resolves: README.md, CONTRIBUTING.md, NEWS.md, BENCHMARKS.md,
# docs/*.md, every *.md file that git tracks or would track. Links to other files must
# name files that exist; a #anchor must name a heading of the file it points into.
# Prints each broken link with its file and line and exits 1; one line when all hold.
#
# The checker is remark with remark-validate-links, at the versions pinned in
# scripts/doclinks/package-lock.json, installed with `npm ci` into
# scripts/doclinks/node_modules/ the first time (and again when the lock file changes). It
# works offline once installed. Needs Node.js and npm (Debian's nodejs and npm).
set -euo pipefail
cd "$(dirname "$0")/.."
tool=scripts/doclinks
modules=$tool/node_modules

for command in node npm; do
    if ! command -v "$command" >/dev/null; then
        echo "doclinks: $command is missing; install Debian's nodejs and npm packages" >&2
        exit 2
    fi
done

# npm ci leaves its own record of what it installed; a newer lock file installs again.
if [ ! -x "$modules/.bin/remark" ] || [ ! -d "$modules/remark-validate-links" ] ||
    [ "$tool/package-lock.json" -nt "$modules/.package-lock.json" ]; then
    if ! log=$(npm ci --prefix "$tool" --no-audit --no-fund --loglevel=error 2>&1); then
        printf '%s\n' "$log" >&2
        echo "doclinks: installing the checker failed (npm ci --prefix $tool)" >&2
        exit 2
    fi
fi

# The Markdown files of the project: tracked, or new and not ignored; never what a build
# or an install left (build*/, node_modules/).
files=()
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    listing=$(git ls-files --cached --others --exclude-standard -- '*.md')
else
    listing=$(find . -name '*.md' -not -path '*/node_modules/*' -not -path './build*' |
        sed 's|^\./||')
fi
while IFS= read -r file; do
    case "$file" in
    node_modules/* | */node_modules/* | build*/*) continue ;;
    esac
    [ -f "$file" ] && files+=("$file")
done <<<"$listing"
if [ ${#files[@]} -eq 0 ]; then
    echo "doclinks: no Markdown files found" >&2
    exit 2
fi

colour=--no-color
[ -t 2 ] && colour=--color
# repository:false: links are checked as files in this folder, never as addresses of a
# hosting site, and no remote is asked for.
if ! "$modules/.bin/remark" --no-config --no-stdout --quiet --frail "$colour" \
    --use "$PWD/$modules/remark-validate-links/index.js=repository:false" \
    "${files[@]}"; then
    echo "doclinks: broken links or anchors above (file:line:column, then what is missing)" >&2
    exit 1
fi
echo "doclinks: ${#files[@]} Markdown files, every link and anchor resolves"
