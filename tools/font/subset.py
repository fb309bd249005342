#!/usr/bin/python3
"""The font the game carries where the system has none to offer (Windows,
the browser): one face cut down to the characters the game can draw.

    subset.py --face FILE [--index N] [--rename FAMILY] --out FILE SOURCE_FOLDER...

Keeps printable ASCII, Latin-1, the kana, CJK punctuation and the half- and
full-width forms, and every character of every string literal in the C++
files under the source folders, so that a text added to the code is never
missing from the font. Fails, naming them, when the face lacks characters
the code uses. `--rename` gives the cut font a family name of its own in
every name it carries (IPA fonts' licence lets a changed font be passed on
only under another name).
"""

import argparse
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Blocks kept whole: numbers and names are formatted at run time.
RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x2010, 0x2027), (0x3000, 0x30FF), (0xFF01, 0xFF9F)]

STRING_LITERAL = re.compile(r'"((?:\\.|[^"\\\n])*)"')


def characters_in_code(folders):
    """Every character of the string literals in the .h and .cpp files."""
    found = set()
    for folder in folders:
        for root, _, files in os.walk(folder):
            for name in files:
                if name.endswith((".h", ".cpp")):
                    with open(os.path.join(root, name), encoding="utf-8") as source:
                        for literal in STRING_LITERAL.findall(source.read()):
                            found.update(ord(c) for c in literal if c.isprintable())
    return found


# The name records that name the font itself: family, unique name, full
# name, PostScript name, typographic family and subfamily.
OWN_NAMES = (1, 3, 4, 6, 16, 17)


def rename(font, family):
    """Gives `font` the family `family` (style Regular) in every language."""
    postscript = family.replace(" ", "") + "-Regular"
    values = {1: family, 3: postscript, 4: family, 6: postscript, 16: family, 17: "Regular"}
    table = font["name"]
    table.names = [record for record in table.names if record.nameID not in OWN_NAMES]
    for name_id, value in values.items():
        table.setName(value, name_id, 3, 1, 0x409)
        table.setName(value, name_id, 1, 0, 0)
    if "CFF " in font:
        font["CFF "].cff.fontNames = [postscript]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--face", required=True, help="the font file (OpenType, TrueType or a collection)")
    parser.add_argument("--index", type=int, default=0, help="the face's index in a collection")
    parser.add_argument("--rename", metavar="FAMILY", help="the cut font's own family name")
    parser.add_argument("--out", required=True, help="the subset font file to write")
    parser.add_argument("sources", nargs="+", help="folders of C++ sources whose texts the font must draw")
    args = parser.parse_args()

    wanted = characters_in_code(args.sources)
    face = TTFont(args.face, fontNumber=args.index, lazy=True)
    available = set(face.getBestCmap())
    missing = sorted(c for c in wanted if c not in available)
    if missing:
        print("subset.py: %s lacks %s, which the code's texts use" %
              (args.face, " ".join("U+%04X (%s)" % (c, chr(c)) for c in missing)), file=sys.stderr)
        return 1
    for first, last in RANGES:
        wanted.update(c for c in range(first, last + 1) if c in available)

    options = subset.Options()
    options.font_number = args.index
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    font = subset.load_font(args.face, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=wanted)
    subsetter.subset(font)
    if args.rename:
        rename(font, args.rename)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    partial = args.out + ".part"
    subset.save_font(font, partial, options)
    os.replace(partial, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
