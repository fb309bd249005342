#!/usr/bin/python3
"""The widths the game places its text by, read from the face it draws with.

    metrics.py --face FILE [--index N] --out HEADER

Writes a C++ header with the face's units per em and, for every printable
ASCII character (U+0020 to U+007E), its advance and the left and right edges
of its outline, in font units, as the face stores them. The game scales them
to its text size the way FreeType does (platform/TextWidth.cpp), so that a
line is measured alike on every system and in the headless backend, which
has no font. Fails, naming them, when the face lacks one of the characters.
"""

import argparse
import os
import sys

from fontTools.pens.boundsPen import ControlBoundsPen
from fontTools.ttLib import TTFont

FIRST, LAST = 0x20, 0x7E


def metrics_of(face, name, glyphs):
    """Advance, left and right edge of glyph `name`; a glyph with no
    outline (the space) has both edges at 0."""
    advance, _ = face["hmtx"][name]
    pen = ControlBoundsPen(glyphs)
    glyphs[name].draw(pen)
    left, _, right, _ = pen.bounds if pen.bounds is not None else (0, 0, 0, 0)
    return advance, int(left), int(right)


def header(face_path, index, units_per_em, rows):
    lines = [
        "#pragma once",
        "// Made by tools/font/metrics.py at build time from %s (face %d);" % (os.path.basename(face_path), index),
        "// not to be edited.",
        "",
        "namespace platform::face {",
        "",
        "/// Font units in the face's em.",
        "inline constexpr int kUnitsPerEm = %d;" % units_per_em,
        "/// The character of `kAscii`'s first row: the space.",
        "inline constexpr int kFirstAscii = 0x%02X;" % FIRST,
        "/// For each printable ASCII character from the space to '~': its",
        "/// advance, and the left and right edges of its outline from the pen's",
        "/// position, in font units.",
        "inline constexpr short kAscii[%d][3] = {" % len(rows),
    ]
    for code, (advance, left, right) in rows:
        shown = "'\\\\'" if chr(code) == "\\" else "'%s'" % chr(code)
        lines.append("    {%d, %d, %d},  // %s" % (advance, left, right, shown))
    lines += ["};", "", "}  // namespace platform::face", ""]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--face", required=True, help="the font file (OpenType, TrueType or a collection)")
    parser.add_argument("--index", type=int, default=0, help="the face's index in a collection")
    parser.add_argument("--out", required=True, help="the C++ header to write")
    args = parser.parse_args()

    face = TTFont(args.face, fontNumber=args.index, lazy=True)
    cmap = face.getBestCmap()
    missing = [c for c in range(FIRST, LAST + 1) if c not in cmap]
    if missing:
        print("metrics.py: %s lacks %s" % (args.face, " ".join("U+%04X" % c for c in missing)), file=sys.stderr)
        return 1
    glyphs = face.getGlyphSet()
    rows = [(c, metrics_of(face, cmap[c], glyphs)) for c in range(FIRST, LAST + 1)]
    text = header(args.face, args.index, face["head"].unitsPerEm, rows)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    partial = args.out + ".part"
    with open(partial, "w", encoding="utf-8") as out:
        out.write(text)
    os.replace(partial, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
