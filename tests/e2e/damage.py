#!/usr/bin/env python3
"""Damaged and outsized files for the bad-file tests.

  damage.py noise FILE BYTES SEED
      writes BYTES pseudo-random bytes, the same for the same SEED.
  damage.py huge-png FILE WIDTH HEIGHT R,G,B
      writes a valid PNG of WIDTH x HEIGHT pixels in one colour. It is a few
      kilobytes on disk (one bit per pixel, a one-colour palette) and quick
      to write, but a decoder makes WIDTH x HEIGHT pixels of it.
"""

import random
import struct
import sys
import zlib


def noise(path, size, seed):
    generator = random.Random(seed)
    with open(path, "wb") as out:
        out.write(bytes(generator.getrandbits(8) for _ in range(int(size))))
    return 0


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def huge_png(path, width, height, colour):
    width, height = int(width), int(height)
    # Each row: filter byte 0, then one bit per pixel, all palette entry 0.
    row = bytes(1 + (width + 7) // 8)
    squeeze = zlib.compressobj(9)
    pixels = b"".join(squeeze.compress(row) for _ in range(height)) + squeeze.flush()
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 1, 3, 0, 0, 0)))
        out.write(chunk(b"PLTE", bytes(int(v) for v in colour.split(","))))
        out.write(chunk(b"IDAT", pixels))
        out.write(chunk(b"IEND", b""))
    return 0


def main(argv):
    commands = {"noise": (noise, 3), "huge-png": (huge_png, 4)}
    if len(argv) < 2 or argv[1] not in commands or len(argv) - 2 != commands[argv[1]][1]:
        sys.stderr.write(__doc__)
        return 2
    function, _ = commands[argv[1]]
    return function(*argv[2:])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
