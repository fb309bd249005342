#!/usr/bin/env python3
"""Makes every picture, sound and the music of Tessellux into Data/.

    python3 tools/assets/generate.py [--out DIR] [--icons-out DIR]
                                     [--only pictures|sounds|music|icons] [--preview FILE] [--check]

Everything is drawn and synthesised here from code, with fixed seeds, so the
same source gives the same files. The icons go to Data/icon.png (the
window's) and, in the sizes desktops use, to packaging/icons/. `--preview` also writes a mock play frame
(background, shaded field, cells, status panel) built from the new pictures,
at 1x and at 2x. `--check` (with the pictures) measures every text a player
reads, in the pictures and as the game draws it on the mock frame: its
x-height (at least 8 pixels) and its contrast against what is behind it (at
least 7:1), prints the figures and fails when one falls short.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # leave no caches in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import raster  # noqa: E402


def make_pictures(out):
    from lib import pictures as p

    def save(name, image, alpha=None, transparent=None):
        path = os.path.join(out, name)
        pixels = raster.to_bytes(image, transparent)
        if name.endswith(".png"):
            raster.write_png(path, pixels, alpha)
        elif name.endswith(".bmp"):
            raster.write_bmp(path, pixels)
        else:
            raster.write_jpeg(path, pixels)
        print("  " + name)

    for name, (image, alpha, transparent) in p.cells().items():
        save(name, image, alpha, transparent)
    for name, (image, transparent) in p.icons().items():
        save(name, image, transparent=transparent)
    save("blueBlock.bmp", p.bar_background())
    save("whiteBlock.bmp", p.bar_fill())
    save("black.bmp", p.shade())
    save("title.png", p.title_screen())
    save("gameBackGraph.jpg", p.background())
    save("clear.jpg", p.cleared_screen())
    image, alpha = p.game_over()
    save("gameover.png", image, alpha)
    image, alpha = p.clear_notice()
    save("clearNotification.png", image, alpha)
    from lib import effects
    for name, (image, alpha) in effects.pictures().items():
        save(name, image, alpha)
    write_layout(os.path.join(out, "layout.txt"), p.layout())
    print("  layout.txt")


def write_layout(path, places):
    """The places the game's additions take from the pictures, one
    `name = number` a line, for the game to read at start-up."""
    lines = ["# Where the game's additions draw over the pictures of this folder, in pixels.",
             "# Written by tools/assets/generate.py with the pictures; change the generator, not this file."]
    lines += ["%s = %d" % (name, value) for name, value in places.items()]
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


def make_sounds(out):
    from lib import sounds
    sounds.write_all(out)


def make_music(out):
    from lib import music
    music.write(out)


def make_icons(out, packaging_out):
    from lib import icon
    icon.write(out, packaging_out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "..", "Data")))
    parser.add_argument("--icons-out", default=os.path.normpath(os.path.join(here, "..", "..", "packaging", "icons")),
                        help="where the desktop's icons go (default packaging/icons)")
    parser.add_argument("--only", choices=["pictures", "sounds", "music", "icons"])
    parser.add_argument("--preview", help="also write a mock play frame (PNG) here")
    parser.add_argument("--check", action="store_true", help="measure the texts' x-height and contrast")
    args = parser.parse_args()
    if args.check and args.only not in (None, "pictures"):
        parser.error("--check measures the pictures: use it with them")
    os.makedirs(args.out, exist_ok=True)
    steps = {"pictures": make_pictures, "sounds": make_sounds, "music": make_music,
             "icons": lambda out: make_icons(out, args.icons_out)}
    for name, step in steps.items():
        if args.only in (None, name):
            print(name + ":")
            step(args.out)
    if args.preview:
        from lib import preview
        preview.mock_frame(args.out, args.preview)
        print("preview: " + args.preview)
    if args.check:
        return check(args.out)
    return 0


# What a text a player reads needs at 1x.
MIN_X_HEIGHT = 8
MIN_CONTRAST = 7.0


def check(out):
    from lib import pictures, preview
    rows = list(pictures.READABLE)
    rows += preview.check(out)
    failed = 0
    print("texts: picture | text | x-height px | contrast")
    for picture, text, xh, ratio in rows:
        short = xh < MIN_X_HEIGHT or ratio < MIN_CONTRAST
        failed += short
        print("  %-18s %-40s %3d %6.1f:1%s" % (picture, text, xh, ratio, "  SHORT" if short else ""))
    if failed:
        print("%d texts fall short of an x-height of %d px or a contrast of %.0f:1" %
              (failed, MIN_X_HEIGHT, MIN_CONTRAST), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
