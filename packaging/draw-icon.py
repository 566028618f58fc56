#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Draws Quillox's icon: a 4 by 4 board of flag toggles, some pressed, in 24-bit colour.

The drawing is 18 by 18 pixels; larger renderings scale each pixel to a square block,
so every size shows the same picture. A side that is not a multiple of 18 (the sizes a
Windows icon holds) takes each of its pixels from the drawing's pixel under its centre.

    draw-icon.py OUTPUT.png [SCALE]
    draw-icon.py --side SIDE OUTPUT.png
    draw-icon.py --pixels OUTPUT.h

The last writes the drawing as a C++ header of its pixels, which the program builds in:
the window takes its icon from them as it opens, with no image to decode.
"""
import struct
import sys
import zlib

SIZE = 18
FRAME = (0x2B, 0x3A, 0x55)  # dark slate border
BOARD = (0xD4, 0xD0, 0xC8)  # the window's grey
ON = (0x1F, 0x6F, 0xD1)  # a pressed toggle
ON_LIGHT = (0x7F, 0xB2, 0xF0)
OFF = (0xF4, 0xF4, 0xF0)  # a released toggle
OFF_SHADE = (0x9A, 0x96, 0x8E)

# Which toggles are on, row by row: the bits of 0xA5C3 drawn from the top.
PATTERN = ["1010", "0101", "1100", "0011"]


def pixel(x, y):
    if x in (0, SIZE - 1) or y in (0, SIZE - 1):
        return FRAME
    cx, cy = (x - 1) // 4, (y - 1) // 4
    ix, iy = (x - 1) % 4, (y - 1) % 4
    if ix == 3 or iy == 3:
        return BOARD
    on = PATTERN[cy][cx] == "1"
    if on:
        return ON_LIGHT if (ix, iy) == (0, 0) else ON
    return OFF_SHADE if ix == 2 or iy == 2 else OFF


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\x00" + bytes(c for rgb in row for c in rgb) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)  # 8 bits, RGB
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def pixels_header():
    values = [c for y in range(SIZE) for x in range(SIZE) for c in pixel(x, y)]
    lines = ["    " + ", ".join("0x%02X" % v for v in values[i:i + 18]) + ","
             for i in range(0, len(values), 18)]
    return "\n".join([
        "// Written by packaging/draw-icon.py: Quillox's icon, row by row from the top, three",
        "// bytes (red, green, blue) to a pixel.",
        "#pragma once",
        "",
        "constexpr int QuilloxIconSide = %d;" % SIZE,
        "constexpr unsigned char QuilloxIconPixels[] = {",
        *lines,
        "};",
        "",
    ])


def main():
    if sys.argv[1] == "--pixels":
        with open(sys.argv[2], "w") as f:
            f.write(pixels_header())
        return
    if sys.argv[1] == "--side":
        side, out = int(sys.argv[2]), sys.argv[3]
    else:
        out = sys.argv[1]
        side = SIZE * (int(sys.argv[2]) if len(sys.argv) > 2 else 1)

    def source(i):
        return (2 * i + 1) * SIZE // (2 * side)

    rows = [[pixel(source(x), source(y)) for x in range(side)] for y in range(side)]
    with open(out, "wb") as f:
        f.write(png(side, side, rows))


if __name__ == "__main__":
    main()
