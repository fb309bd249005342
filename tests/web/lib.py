"""Shared by the browser tests (tests/web/*.py): the page under test, named
cases, and reading the game's picture (the title, the field's cells).

A test script takes the build folder (the one scripts/web.sh fills: the
page in it or in its web/ folder), runs its cases, prints "PASS name" or
"FAIL name: why" for each, and exits with 1 when any failed. Screenshots of
the failing cases go to $TESSELLUX_WEB_SHOTS when it names a folder.
"""

import contextlib
import math
import os
import sys
import time

import cdp

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DATA = os.path.join(ROOT, "Data")

# The game's play screen: 16 x 12 cells from (20, 110), each as large as
# Data/blockfield.png (square), rows 0 and 1 the bench where a new piece
# waits (src/scenes/PlayScene.h, src/rules/RuleConstants.h).
COLUMNS, ROWS = 16, 12
ORIGIN_X, ORIGIN_Y = 20, 110
CELL = cdp.read_picture(os.path.join(DATA, "blockfield.png"))[0]
# The cell pictures drawn opaque, so shown exactly: white and blue blocks,
# the same marked as part of a square, and the Timeline's mark. The empty
# and bench cells are half transparent over the background and read as '.'.
CELL_PICTURES = (("W", "shiroblock3.png"), ("B", "aoblock4.png"), ("S", "squareWhite.bmp"),
                 ("Q", "squareBlue.bmp"), ("|", "timeline.bmp"))
# How long the game gets to show its title after the page loads: the data
# package is a few MB from the loopback server, the WebAssembly compiles on
# two cores and the page is composited in software.
FIRST_FRAME_SECONDS = 60


def web_folder():
    """The page's folder: the argument's web/ folder, or the argument itself
    when the page is right there."""
    if len(sys.argv) != 2 or not os.path.isdir(sys.argv[1]):
        sys.exit("usage: %s BUILD_FOLDER" % os.path.basename(sys.argv[0]))
    for folder in (os.path.join(sys.argv[1], "web"), sys.argv[1]):
        if os.path.isfile(os.path.join(folder, "tessellux.js")):
            return os.path.abspath(folder)
    sys.exit("neither %s nor its web/ holds tessellux.js (make it with scripts/web.sh)" % sys.argv[1])


class Cases:
    """Named cases, each a `with cases.case(name):` block that fails on an
    AssertionError (or any other error), then goes on to the next case."""

    def __init__(self):
        self.failed = []
        self.page = None

    @contextlib.contextmanager
    def case(self, name):
        started = time.monotonic()
        try:
            yield
        except AssertionError as error:
            self.failed.append(name)
            print("FAIL %s: %s" % (name, error or "a check failed"))
            self._save_shot(name)
        except Exception as error:  # a case that broke fails alone
            self.failed.append(name)
            print("FAIL %s: %s: %s" % (name, type(error).__name__, error))
            self._save_shot(name)
        else:
            print("PASS %s  (%.1f s)" % (name, time.monotonic() - started))
        sys.stdout.flush()

    def _save_shot(self, name):
        folder = os.environ.get("TESSELLUX_WEB_SHOTS")
        if not folder or self.page is None:
            return
        with contextlib.suppress(Exception):
            os.makedirs(folder, exist_ok=True)
            with open(os.path.join(folder, name.replace(" ", "_") + ".png"), "wb") as shot:
                shot.write(self.page.screenshot_png())

    def finish(self):
        sys.exit(1 if self.failed else 0)


def open_game(browser, url, page=None):
    """A tab (a new one, or page) showing the page at url, with the game's
    first frame drawn."""
    page = page or browser.page()
    page.navigate(url + "index.html")
    if not page.wait_for("window.tesselluxFirstFrame !== undefined", FIRST_FRAME_SECONDS):
        shown = page.evaluate("document.getElementById('loading-text').textContent + ' | '"
                              " + document.getElementById('error').innerText")
        raise AssertionError("no first frame within %d s; the page shows: %s; problems: %s"
                             % (FIRST_FRAME_SECONDS, shown, "; ".join(page.problems) or "none"))
    return page


# What the browser says of every page whose sound plays as the game's does,
# none of it a fault: SDL's audio output feeds a ScriptProcessorNode (the
# one way of the SDL that Debian 12 has), which Chromium calls deprecated;
# and an AudioContext made before the player touched a key may not start
# until a key (game.py's "Z starts the sound" checks that Z starts it).
EXPECTED = ("The ScriptProcessorNode is deprecated", "The AudioContext was not allowed to start")


def no_problems(page):
    problems = [problem for problem in page.problems if not any(text in problem for text in EXPECTED)]
    assert not problems, "the page had problems:\n    " + "\n    ".join(problems)


def share_close(pixels, picture, rows, tolerance):
    """The share of pixels in the first rows whose channels are all within tolerance of picture's."""
    width = 640
    close = 0
    for offset in range(0, rows * width * 3, 3):
        if (abs(pixels[offset] - picture[offset]) <= tolerance
                and abs(pixels[offset + 1] - picture[offset + 1]) <= tolerance
                and abs(pixels[offset + 2] - picture[offset + 2]) <= tolerance):
            close += 1
    return close / (rows * width)


class FieldReader:
    """Reads the field's cells from the canvas: 12 strings of 16 characters,
    W and B the blocks, S and Q marked ones, | the Timeline's mark, . anything
    else."""

    # The points of a cell compared: a grid every 3 pixels inside it, clear
    # of its edges.
    POINTS = [(x, y) for y in range(3, CELL - 1, 3) for x in range(3, CELL - 1, 3)]
    # Mean difference per channel under which a cell shows a picture.
    TOLERANCE = 10

    def __init__(self):
        self.pictures = []
        for symbol, name in CELL_PICTURES:
            width, _, rgb = cdp.read_picture(os.path.join(DATA, name))
            self.pictures.append((symbol, [rgb[3 * (y * width + x):3 * (y * width + x) + 3]
                                           for x, y in self.POINTS]))

    def read(self, pixels, region=(0, 0, 640, 480)):
        """The field from the canvas's pixels, or those of region of it
        (x, y, width, height); cells outside the region read as '?'."""
        region_x, region_y, width, height = region
        field = []
        for row in range(ROWS):
            line = ""
            for column in range(COLUMNS):
                left, top = ORIGIN_X + CELL * column - region_x, ORIGIN_Y + CELL * row - region_y
                if left < 0 or top < 0 or left + CELL > width or top + CELL > height:
                    line += "?"
                    continue
                seen = [pixels[3 * ((top + y) * width + left + x):3 * ((top + y) * width + left + x) + 3]
                        for x, y in self.POINTS]
                symbol = "."
                for candidate, expected in self.pictures:
                    difference = sum(abs(a - b) for got, want in zip(seen, expected) for a, b in zip(got, want))
                    if difference <= self.TOLERANCE * 3 * len(self.POINTS):
                        symbol = candidate
                        break
                line += symbol
            field.append(line)
        return field


def columns_region(first, count):
    """The canvas's rectangle of count of the field's columns from first, all rows."""
    return (ORIGIN_X + CELL * first, ORIGIN_Y, CELL * count, CELL * ROWS)


def blocks(field):
    """The cells of the field that show a block, as (row, column) pairs."""
    return sorted((row, column) for row, line in enumerate(field) for column, symbol in enumerate(line)
                  if symbol in "WBSQ")


def shape(cells):
    """Cells relative to their top-left corner: the same for a piece wherever it is."""
    top = min(row for row, _ in cells)
    left = min(column for _, column in cells)
    return sorted((row - top, column - left) for row, column in cells)


def timeline_column(field):
    """The one column the Timeline's mark shows in, or None."""
    columns = {column for line in field for column, symbol in enumerate(line) if symbol == "|"}
    return columns.pop() if len(columns) == 1 else None


def show(field):
    return "\n    " + "\n    ".join(field)


# The page's layout as the fit checks read it: the boxes (left, top, right,
# bottom, CSS pixels) of the picture and the bar, the window, how the
# picture is drawn (the game's canvas itself, sharp or filtered, or the
# enlarged copy under it) and what could scroll or zoom.
LAYOUT = """(() => {
  const box = (element) => { const r = element.getBoundingClientRect();
                             return [r.left, r.top, r.right, r.bottom]; };
  const canvas = document.getElementById('canvas');
  const display = document.getElementById('display');
  const root = document.documentElement;
  return { canvas: box(canvas), bar: box(document.getElementById('bar')),
           width: innerWidth, height: innerHeight, ratio: devicePixelRatio,
           store: [canvas.width, canvas.height],
           rendering: getComputedStyle(canvas).imageRendering,
           canvasOpacity: getComputedStyle(canvas).opacity,
           copy: !display || display.hidden ? null : { box: box(display), store: [display.width, display.height],
                                           rendering: getComputedStyle(display).imageRendering },
           overflow: [root.scrollWidth - innerWidth, root.scrollHeight - innerHeight],
           scroll: [scrollX, scrollY],
           zoom: window.visualViewport ? visualViewport.scale : 1 };
})()"""

# A whole multiple is shown when it fills this share of the largest size
# that fits (as on the desktop, src/platform/sdl/Scaling.cpp), and the
# picture always fills at least this share of the window's limiting side.
SHARP_SHARE = 0.85


# Two animation frames: the page has had its resize (dispatched before a
# frame's animation callbacks) and painted after it.
NEXT_FRAMES = "new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done(true))))"


def settled_layout(page, width):
    """The layout once the page has refitted to a window width CSS pixels
    wide: after two animation frames, two readings a moment apart that
    agree."""
    page.evaluate(NEXT_FRAMES)
    layout, deadline = None, time.monotonic() + 5
    while time.monotonic() < deadline:
        time.sleep(0.2)
        previous, layout = layout, page.evaluate(LAYOUT)
        if layout == previous and layout["width"] == width:
            break
    return layout


def check_fit(layout, width, height, ratio):
    """Asserts that the picture fits the window of width x height CSS pixels
    at ratio as it should: whole, 4:3, beside the bar (below it or at its
    side), nothing to scroll or zoomed, at least 85 % of the window's
    limiting side; at a whole multiple of the game's pixels in device pixels
    (one that fills 85 % of the limiting side, the largest that fits), the
    game's canvas shown sharp; otherwise as large as the room allows, a copy
    enlarged to the next whole multiple above and filtered down."""
    what = "%dx%d at ratio %g: %s" % (width, height, ratio, layout)
    assert layout["width"] == width and layout["height"] == height, "the window is not as asked, " + what
    left, top, right, bottom = layout["canvas"]
    shown_width, shown_height = right - left, bottom - top
    assert layout["store"] == [640, 480], "the game's backing store changed, " + what
    assert abs(shown_width * 3 - shown_height * 4) < 4 / ratio, "the picture is not 4:3, " + what
    assert left >= -0.5 and top >= -0.5 and right <= width + 0.5 and bottom <= height + 0.5, \
        "the picture sticks out, " + what
    assert layout["overflow"][0] <= 0 and layout["overflow"][1] <= 0, "the page could scroll, " + what
    assert layout["scroll"] == [0, 0] and layout["zoom"] == 1, "the page is scrolled or zoomed, " + what
    # The room the picture has: the window less the bar and its gap of 8.
    room_width, room_height = width, height
    bar = layout["bar"]
    if bar[2] > bar[0] and bar[3] > bar[1]:
        assert bar[0] >= -0.5 and bar[1] >= -0.5 and bar[2] <= width + 0.5 and bar[3] <= height + 0.5, \
            "the bar sticks out, " + what
        if bar[1] >= bottom - 0.5:
            room_height = height - (bar[3] - bar[1]) - 8
        elif bar[0] >= right - 0.5:
            room_width = width - (bar[2] - bar[0]) - 8
        else:
            raise AssertionError("the bar is neither under nor beside the picture, " + what)
    limiting = min(width, height * 4 / 3)  # the widest 4:3 picture the window holds
    assert shown_width >= SHARP_SHARE * limiting - 1, \
        "the picture is %.0f%% of the window's limiting side, " % (100 * shown_width / limiting) + what
    multiple = shown_width * ratio / 640
    whole = round(multiple)
    if abs(multiple - whole) < 0.01 and whole >= 1:
        assert layout["copy"] is None and layout["canvasOpacity"] == "1", \
            "a whole multiple is not shown by the game's canvas itself, " + what
        assert layout["rendering"] in ("pixelated", "crisp-edges"), \
            "a whole multiple is not drawn with sharp pixels, " + what
        larger = whole + 1
        assert larger * 640 / ratio > room_width + 0.5 or larger * 480 / ratio > room_height + 0.5, \
            "%d times would fit as well, " % larger + what
        return
    assert shown_width >= room_width - 2 or shown_height >= room_height - 2, \
        "the picture is smaller than the room, " + what
    below = math.floor(multiple)
    assert below * 640 < SHARP_SHARE * limiting * ratio + 1, \
        "%d times fills 85%% of the limiting side and would have been sharp, " % below + what
    if multiple > 1:
        copy = layout["copy"]
        assert copy is not None and layout["canvasOpacity"] == "0", \
            "between whole multiples the picture is not the enlarged copy, " + what
        assert all(abs(a - b) < 0.5 for a, b in zip(copy["box"], layout["canvas"])), \
            "the copy is not where the game's canvas is, " + what
        above = math.ceil(multiple)
        assert copy["store"] == [640 * above, 480 * above], \
            "the copy is not enlarged to %d times, the next whole multiple, " % above + what
        assert copy["rendering"] == "auto", "the copy is not filtered down, " + what
    else:
        assert layout["rendering"] == "auto", "a picture under its size is not filtered, " + what
