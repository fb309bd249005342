#!/usr/bin/env python3
"""The game played by touch alone, on a phone held sideways (844 x 390 CSS
pixels at 3 device pixels each, touch emulation, no keyboard):

- a tap starts a game: the field shows a new game's piece in the bench rows.
- drags bring the piece to each wall: a drag across the picture to the
  left puts it against the left wall, one to the right against the right
  wall (the piece follows the finger a column a step, here 24 CSS pixels,
  more than a cell as shown; what a drag makes beyond the wall is lost
  against it).
- a flick drops it: a quick stroke down, and the piece lies on the floor
  of the field.
- pause, resume and give up by touch: the pause button in the corner dims
  the picture under the pause box, a tap on its resume line lets the
  Timeline move again; pause again, a tap on "give up" and one on the
  asking box's "give up", and the title shows.
- a whole game by touch alone: every piece flicked down until the pile
  overflows, then taps until the title shows again.

Usage: touch.py BUILD_FOLDER
"""

import os
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import cdp  # noqa: E402
import lib  # noqa: E402

PHONE_SIDEWAYS = (844, 390, 3)
# The middle of the field, where no button is.
MIDDLE = (220, 260)
# The pause button in play, and the pause box's lines (game pixels).
PAUSE_BUTTON = (614, 24)
FIRST_LINE = (320, 232)
SECOND_LINE = (320, 264)
# The rows above the pause box, which the pause only dims.
ABOVE_BOX = 160

folder = lib.web_folder()
cases = lib.Cases()
reader = lib.FieldReader()
_, _, TITLE = cdp.read_picture(os.path.join(lib.DATA, "title.png"))


def field(page):
    return reader.read(page.canvas_pixels()[2])


def wait_until(page, test, seconds, what):
    """Reads the field until test(field) holds; fails after seconds."""
    deadline = time.monotonic() + seconds
    while True:
        shown = field(page)
        if test(shown):
            return shown
        assert time.monotonic() < deadline, "%s within %d s; the field shows:%s" % (what, seconds, lib.show(shown))
        time.sleep(0.1)


def piece(shown):
    """The blocks of a new game's piece, the only blocks of its field."""
    return lib.blocks(shown)


def flick(page, start=MIDDLE):
    page.drag(start, (start[0], start[1] + 120), seconds=0.06, steps=3)


def title_shown(page):
    return lib.share_close(page.canvas_pixels()[2], TITLE, 360, 16) >= 0.95


def wait_for_title(page, seconds, tap_meanwhile=False):
    deadline = time.monotonic() + seconds
    while not title_shown(page):
        assert time.monotonic() < deadline, "no title within %d s" % seconds
        if tap_meanwhile:
            page.tap(*MIDDLE)
        time.sleep(0.3)


def level(page):
    return sum(page.canvas_pixels((0, 0, 640, ABOVE_BOX))[2]) / (640 * ABOVE_BOX * 3)


with cdp.serve(folder) as url, cdp.Browser() as browser:
    page = browser.page()
    page.emulate(*PHONE_SIDEWAYS, mobile=True, touch=True)
    cases.page = page
    lib.open_game(browser, url, page)
    # The page is busy while the files that come after the title are stored,
    # which draws a tap out past a tap's 0.25 s in the protocol's hands.
    page.wait_for("window.tesselluxLaterFilesIn !== undefined", 30)
    time.sleep(0.5)

    with cases.case("a tap starts a game"):
        page.tap(*MIDDLE)
        shown = wait_until(page, lambda f: len(piece(f)) == 4, 10, "a piece")
        assert {row for row, _ in piece(shown)} == {0, 1}, "the piece is not in the bench rows:" + lib.show(shown)

    with cases.case("drags bring the piece to each wall"):
        # Across the whole picture: where the picture is small a step is 24
        # CSS pixels, more than a cell's width.
        page.drag((630, MIDDLE[1]), (10, MIDDLE[1]), seconds=0.4, steps=12)
        wait_until(page, lambda f: min(c for _, c in piece(f)) == 0, 3, "the piece against the left wall")
        page.drag((10, MIDDLE[1]), (630, MIDDLE[1]), seconds=0.4, steps=12)
        wait_until(page, lambda f: max(c for _, c in piece(f)) == lib.COLUMNS - 1, 3,
                   "the piece against the right wall")

    with cases.case("a flick drops it"):
        flick(page)
        wait_until(page, lambda f: len(piece(f)) >= 4 and max(r for r, _ in piece(f)) == lib.ROWS - 1, 3,
                   "the piece on the floor")

    with cases.case("pause, resume and give up by touch"):
        lit = level(page)
        page.tap(*PAUSE_BUTTON)
        time.sleep(0.3)
        assert level(page) < lit * 0.8, "the pause button did not dim the game"
        page.tap(*FIRST_LINE)
        time.sleep(0.5)
        assert level(page) > lit * 0.9, "a tap on resume left the game dimmed"
        page.tap(*PAUSE_BUTTON)
        time.sleep(0.3)
        page.tap(*SECOND_LINE)  # the pause box's "give up"
        time.sleep(0.2)
        page.tap(*FIRST_LINE)   # the asking box's "give up"
        wait_for_title(page, 5)

    with cases.case("a whole game by touch alone"):
        page.tap(*MIDDLE)
        wait_until(page, lambda f: len(piece(f)) == 4, 10, "a piece")
        # Pieces dropped in the middle pile up until they overflow; each
        # flick waits for the next piece to come.
        deadline = time.monotonic() + 60
        while not title_shown(page):
            assert time.monotonic() < deadline, "the game did not end by touch within 60 s"
            flick(page)
            time.sleep(0.4)
            # The end screen takes a tap (as Z) from its ninetieth frame on.
            page.tap(*MIDDLE)
            time.sleep(0.2)
        lib.no_problems(page)

    cases.finish()
