#!/usr/bin/env python3
"""Damaged and outsized files for the bad-file tests.

  damage.py noise FILE BYTES SEED
      writes BYTES pseudo-random bytes, the same for the same SEED.
  damage.py huge-png FILE WIDTH HEIGHT R,G,B
      writes a valid PNG of WIDTH x HEIGHT pixels in one colour. It is a few
      kilobytes on disk (one bit per pixel, a one-colour palette) and quick
      to write, but a decoder makes WIDTH x HEIGHT pixels of it.
"""

import os
import random
import sys

sys.dont_write_bytecode = True  # leave no caches in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "assets", "lib"))
import pngfile  # noqa: E402


def noise(path, size, seed):
    generator = random.Random(seed)
    with open(path, "wb") as out:
        out.write(bytes(generator.getrandbits(8) for _ in range(int(size))))
    return 0


def huge_png(path, width, height, colour):
    width, height = int(width), int(height)
    # Each row one bit per pixel, all palette entry 0.
    row = bytes((width + 7) // 8)
    pngfile.write(path, width, height, (row for _ in range(height)), pngfile.PALETTE, depth=1,
                  palette=bytes(int(v) for v in colour.split(",")))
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
