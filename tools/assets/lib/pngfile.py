"""The one PNG writer of the Python tools: the asset generator's pictures
(raster.write_png) and the test files (tests/e2e/damage.py) are written here.

Plain Python, no numpy, so the tests import it as they are: with this folder
on sys.path, `import pngfile`.
"""

import struct
import zlib

# Colour types (the PNG's IHDR).
PALETTE = 3
RGB = 2
RGBA = 6


def _chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def write(path, width, height, rows, colour_type=RGB, depth=8, palette=b""):
    """Writes a PNG of `height` rows of `width` pixels, not interlaced, as one
    IDAT squeezed by zlib at level 9. `rows` yields each row's bytes as
    stored, unfiltered (the filter byte 0 is added here); `palette` is the
    PLTE's R, G, B bytes when `colour_type` is PALETTE."""
    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header)
                  + (_chunk(b"PLTE", palette) if palette else b"")
                  + _chunk(b"IDAT", zlib.compress(raw, 9)) + _chunk(b"IEND", b""))
