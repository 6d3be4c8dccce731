#!/usr/bin/env python3
"""Convert one of Pelk's XPM images to a PNG of the same size (RGBA, the
transparent colour "None" kept transparent). The build uses it for the
icon that an installed program puts in the desktop's icon theme.

Run:  python3 tools/xpm_to_png.py IN.xpm OUT.png
"""

import re
import struct
import sys
import zlib


def read_xpm(path):
    """Width, height and rows of (r, g, b, a) tuples of an XPM file."""
    strings = re.findall(r'"((?:[^"\\]|\\.)*)"', open(path, encoding="ascii").read())
    if not strings:
        raise ValueError("%s: no XPM strings" % path)
    head = strings[0].split()
    if len(head) < 4:
        raise ValueError("%s: bad header %r" % (path, strings[0]))
    width, height, ncolours, cpp = map(int, head[:4])
    colours = {}
    for line in strings[1:1 + ncolours]:
        key, fields = line[:cpp], line[cpp:].split()
        if "c" not in fields:
            raise ValueError("%s: colour line without a c key: %r" % (path, line))
        value = fields[fields.index("c") + 1]
        if value.lower() == "none":
            colours[key] = (0, 0, 0, 0)
        elif re.fullmatch(r"#[0-9A-Fa-f]{6}", value):
            colours[key] = tuple(int(value[i:i + 2], 16) for i in (1, 3, 5)) + (255,)
        else:
            raise ValueError("%s: colour %r is not #RRGGBB or None" % (path, value))
    rows = strings[1 + ncolours:1 + ncolours + height]
    if len(rows) != height or any(len(r) != width * cpp for r in rows):
        raise ValueError("%s: pixel rows do not match %dx%d" % (path, width, height))
    pixels = [[colours[r[i:i + cpp]] for i in range(0, len(r), cpp)] for r in rows]
    return width, height, pixels


def png_bytes(width, height, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: xpm_to_png.py IN.xpm OUT.png\n")
        return 2
    width, height, pixels = read_xpm(argv[1])
    with open(argv[2], "wb") as out:
        out.write(png_bytes(width, height, pixels))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
