#!/usr/bin/env python3
"""Compares a frame of a run with damaged files against the same frame of a
run with good ones, for the end-to-end scripts. Both are 640 x 480 pictures
of the same game state (same script, same seed), so every pixel that differs
was drawn differently because of the damage.

  frames.py expect GOOD.png BAD.png CHECK...
      checks, in order:
        same             no pixel differs.
        changed          some pixel differs.
        within=X,Y,W,H   every pixel that differs lies inside one of the
                         rectangles given this way (repeatable).
        text=X,Y,W,H     the rectangle holds the game's fallback text: at
                         least 40 pixels that are pure white in BAD and not
                         in GOOD (repeatable).
        black=X,Y        pixel (X, Y) of BAD is pure black (repeatable).
      Succeeds silently; otherwise prints what failed, with the box around
      the pixels that differ, and fails.
  frames.py box PICTURE.png
      prints the box around the picture's non-black pixels as X,Y,W,H, or
      "none".
"""

import subprocess
import sys

WIDTH, HEIGHT = 640, 480
WHITE = b"\xff\xff\xff"
BLACK = b"\x00\x00\x00"
# Glyphs of the 16-pixel fallback text have far more white pixels than this.
TEXT_PIXELS = 40


def read(path):
    """The picture's pixels as 8-bit RGB bytes, row by row."""
    ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    fields = ppm.split(maxsplit=4)
    if fields[0] != b"P6" or (int(fields[1]), int(fields[2])) != (WIDTH, HEIGHT) or int(fields[3]) != 255:
        raise SystemExit("frames.py: %s is not an 8-bit %dx%d picture" % (path, WIDTH, HEIGHT))
    pixels = fields[4]
    if len(pixels) != 3 * WIDTH * HEIGHT:
        raise SystemExit("frames.py: %s has %d bytes of pixels" % (path, len(pixels)))
    return pixels


def pixel(pixels, x, y):
    offset = 3 * (y * WIDTH + x)
    return pixels[offset:offset + 3]


def rectangle(text):
    x, y, w, h = (int(v) for v in text.split(","))
    return x, y, x + w, y + h


def equal_prefix(a, b):
    """How many leading bytes of a and b are equal (a binary search on slices)."""
    low, high = 0, min(len(a), len(b))
    while low < high:
        middle = (low + high + 1) // 2
        if a[:middle] == b[:middle]:
            low = middle
        else:
            high = middle - 1
    return low


def changed_rows(good, bad):
    """(y, first x, last x) of every row in which some pixel differs."""
    rows = []
    stride = 3 * WIDTH
    for y in range(HEIGHT):
        a = good[y * stride:(y + 1) * stride]
        b = bad[y * stride:(y + 1) * stride]
        if a == b:
            continue
        first = equal_prefix(a, b) // 3
        last = WIDTH - 1 - equal_prefix(a[::-1], b[::-1]) // 3
        rows.append((y, first, last))
    return rows


def describe(rows):
    if not rows:
        return "no pixel differs"
    first = min(row[1] for row in rows)
    last = max(row[2] for row in rows)
    return "the pixels that differ lie inside %d,%d,%d,%d (X,Y,W,H)" % (
        first, rows[0][0], last - first + 1, rows[-1][0] - rows[0][0] + 1)


def first_outside(good, bad, rows, allowed):
    """The first pixel that differs outside every allowed rectangle, or None."""
    for y, first, last in rows:
        spans = sorted((x0, x1) for x0, y0, x1, y1 in allowed if y0 <= y < y1)
        x = first
        for x0, x1 in spans + [(WIDTH, WIDTH)]:
            # Pixels x .. x0 - 1 lie outside every span: they must be equal.
            stop = min(x0, last + 1)
            if x < stop:
                a = good[3 * (y * WIDTH + x):3 * (y * WIDTH + stop)]
                b = bad[3 * (y * WIDTH + x):3 * (y * WIDTH + stop)]
                if a != b:
                    return x + equal_prefix(a, b) // 3, y
            x = max(x, x1)
            if x > last:
                break
    return None


def expect(good_path, bad_path, checks):
    good, bad = read(good_path), read(bad_path)
    rows = changed_rows(good, bad)
    problems = []
    allowed = [rectangle(check[7:]) for check in checks if check.startswith("within=")]
    for check in checks:
        if check == "same":
            if rows:
                problems.append("expected the same picture: " + describe(rows))
        elif check == "changed":
            if not rows:
                problems.append("expected a different picture: no pixel differs")
        elif check.startswith("within="):
            pass
        elif check.startswith("text="):
            x0, y0, x1, y1 = rectangle(check[5:])
            count = sum(1 for y in range(max(y0, 0), min(y1, HEIGHT)) for x in range(max(x0, 0), min(x1, WIDTH))
                        if pixel(bad, x, y) == WHITE and pixel(good, x, y) != WHITE)
            if count < TEXT_PIXELS:
                problems.append("no fallback text inside %s: %d new white pixels" % (check[5:], count))
        elif check.startswith("black="):
            x, y = (int(v) for v in check[6:].split(","))
            if pixel(bad, x, y) != BLACK:
                problems.append("pixel %d,%d is %s, expected black" % (x, y, tuple(pixel(bad, x, y))))
        else:
            raise SystemExit("frames.py: unknown check %r" % check)
    if allowed:
        outside = first_outside(good, bad, rows, allowed)
        if outside is not None:
            problems.append("a pixel changed outside the expected places, at %d,%d; %s"
                            % (outside[0], outside[1], describe(rows)))
    for problem in problems:
        print(problem)
    return 1 if problems else 0


def box(path):
    pixels = read(path)
    points = [(x, y) for y in range(HEIGHT) for x in range(WIDTH) if pixel(pixels, x, y) != BLACK]
    if not points:
        print("none")
        return 0
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    print("%d,%d,%d,%d" % (min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1))
    return 0


def main(argv):
    if len(argv) >= 4 and argv[1] == "expect":
        return expect(argv[2], argv[3], argv[4:])
    if len(argv) == 3 and argv[1] == "box":
        return box(argv[2])
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
