#!/usr/bin/env python3
"""Writes the BMP fuzzer's seed corpus: one tiny file per depth and encoding the loader meets."""
import os
import struct
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "bmp")


def bmp(width, height, bits, rows, palette=(), compression=0, masks=(), top_down=False):
    data = b"".join(row + b"\0" * (-len(row) % 4) for row in rows)
    extra = b"".join(struct.pack("<I", m) for m in masks) + b"".join(
        struct.pack("<I", c) for c in palette)
    offset = 14 + 40 + len(extra)
    info = struct.pack("<IiiHHIIiiII", 40, width, -height if top_down else height, 1, bits,
                       compression, len(data), 2835, 2835, len(palette), 0)
    return b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + info + extra + data


def os2_bmp(width, height, rows, palette):
    data = b"".join(row + b"\0" * (-len(row) % 4) for row in rows)
    colors = b"".join(struct.pack("<BBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16) for c in palette)
    offset = 14 + 12 + len(colors)
    info = struct.pack("<IHHHH", 12, width, height, 1, 8)
    return b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + info + colors + data


def rgb(*pixels):
    return b"".join(struct.pack("<BBB", p & 0xFF, (p >> 8) & 0xFF, p >> 16) for p in pixels)


FILES = {
    "rgb24.bmp": bmp(3, 2, 24, [rgb(0xFF00FF, 0x000000, 0xFF0000), rgb(0x00FF00, 0xFF00FF, 0x0000FF)]),
    "rgb24_topdown.bmp": bmp(2, 2, 24, [rgb(0xFF00FF, 1), rgb(2, 0xFF00FF)], top_down=True),
    "rgb32.bmp": bmp(2, 2, 32, [struct.pack("<II", 0xFF00FF, 0x123456)] * 2),
    "rgb565.bmp": bmp(2, 2, 16, [struct.pack("<HH", 0xF81F, 0x07E0)] * 2, compression=3,
                      masks=(0xF800, 0x07E0, 0x001F)),
    "pal8.bmp": bmp(3, 2, 8, [bytes([0, 1, 2]), bytes([2, 1, 0])], palette=(0xFF00FF, 0, 0xFFFFFF)),
    "pal4.bmp": bmp(4, 1, 4, [bytes([0x01, 0x23])], palette=(0xFF00FF, 0, 0xFF, 0xFF00)),
    "pal1.bmp": bmp(9, 1, 1, [bytes([0xAA, 0x80])], palette=(0xFF00FF, 0xFFFFFF)),
    "rle8.bmp": bmp(4, 2, 8, [bytes([4, 1, 0, 0, 2, 0, 2, 1, 0, 1])], palette=(0xFF00FF, 0x808080),
                    compression=1),
    "os2_pal8.bmp": os2_bmp(2, 1, [bytes([0, 1])], (0xFF00FF, 0x00FF00)),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, content in FILES.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(content)
    return 0


if __name__ == "__main__":
    sys.exit(main())
