#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# fontchosen.sh FAMILY PACKAGE: under the fontconfig file in FONTCONFIG_FILE, Verdana (regular
# and bold) and sans-serif all resolve to FAMILY. Fails naming PACKAGE when they do not.
set -euo pipefail
family=$1
package=$2
status=0
# fc-match reads a "-" as the start of a size: sans-serif is written with it escaped.
for request in Verdana Verdana:bold 'sans\-serif' 'sans\-serif:bold'; do
    came=$(fc-match -f '%{family[0]}' "$request")
    echo "$request: $came"
    if [ "$came" != "$family" ]; then
        echo "$request resolves to \"$came\", not \"$family\": is $package installed?" >&2
        status=1
    fi
done
exit $status
