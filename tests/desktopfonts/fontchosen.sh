#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# fontchosen.sh FAMILY LIST FOLDER PACKAGE...: under the fontconfig file in FONTCONFIG_FILE,
# the set of fonts is exactly the files in LIST (one a line), each there and linked from
# FOLDER, fontconfig sees those and no others, and Verdana (regular and bold) and sans-serif
# all resolve to FAMILY. Fails naming the PACKAGEs that are missing.
set -euo pipefail
family=$1
list=$2
folder=$3
shift 3
packages=("$@")
status=0
fail() {
    echo "$*" >&2
    status=1
}

for package in "${packages[@]}"; do
    if [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" != installed ]; then
        fail "$package is not installed"
    fi
done

# The set's files, each there and linked from the folder by its name.
mapfile -t files < <(grep -v '^$' "$list" || true)
[ "${#files[@]}" -gt 0 ] || fail "the set lists no font files: are ${packages[*]} installed?"
for file in "${files[@]}"; do
    [ -e "$file" ] || fail "$file is missing: is it in one of ${packages[*]}?"
done
names() { sed 's|.*/||' | sort -u; }
expected=$(printf '%s\n' "${files[@]}" | names)
linked=$(find "$folder" -mindepth 1 -printf '%f -> %l\n' | sort)
wanted=$(printf '%s\n' "${files[@]}" | sed 's|^\(.*/\)\?\([^/]*\)$|\2 -> &|' | sort)
[ "$linked" = "$wanted" ] || fail "$folder does not lead to the set's files: configure the build again"

# What fontconfig reads: the same files by name, no more and no fewer.
seen=$(fc-list --format '%{file}\n' | names)
if [ "$seen" != "$expected" ]; then
    fail "fontconfig sees other fonts than the set's:"
    diff <(echo "$expected") <(echo "$seen") | head -20 >&2 || true
fi
echo "$(echo "$seen" | grep -c .) font files, $(fc-list | wc -l) faces"

# fc-match reads a "-" as the start of a size: sans-serif is written with it escaped.
for request in Verdana Verdana:bold 'sans\-serif' 'sans\-serif:bold'; do
    came=$(fc-match -f '%{family[0]}' "$request")
    echo "$request: $came"
    [ "$came" = "$family" ] || fail "$request resolves to \"$came\", not \"$family\""
done
exit $status
