#!/usr/bin/env python3
"""The game in the browser, from the title to a piece moved by the keys:

- title: the canvas shows the title picture (Data/title.png; its upper three
  quarters, which no text covers), the loading progress is gone and
  window.tesselluxFirstFrame is set; nothing failed to load (the icon
  included) and nothing was logged as an error or a warning.
- Z starts a game: the field shows the new game (a piece of white and blue
  blocks in the bench rows, the rest empty) crossed by the Timeline.
- Z starts the sound: the game's AudioContext, suspended on the title, runs
  after that one key (the browser lets a page's sound start only from a key
  or a click).
- Left moves the piece one column left; Down held drops it fast: its four
  blocks in the same columns, three rows lower within 2 s.
- the Timeline moves: a second or so later its column is further right (it
  moves one every half second, wrapping at the right), by no more than
  that time allows.
- losing the focus pauses the game: the picture dims under the pause panel
  and stays as it is, also once the focus is back; P resumes, and the
  Timeline moves again.

Usage: game.py BUILD_FOLDER
"""

import os
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import cdp  # noqa: E402
import lib  # noqa: E402

AUDIO_STATE = ("(() => { const s = window.Module && Module.SDL2;"
               " return s && s.audioContext ? s.audioContext.state : 'no AudioContext'; })()")

# The rows above the pause panel, which the pause only dims.
ABOVE_PANEL = 160


def mean_level(pixels, rows):
    """The mean of every channel of the canvas's first rows."""
    return sum(pixels[:rows * 640 * 3]) / (rows * 640 * 3)


def wait_for_timeline(page, seconds):
    """The Timeline's column once the field shows one, or None after seconds."""
    deadline = time.monotonic() + seconds
    while True:
        column = lib.timeline_column(reader.read(page.canvas_pixels()[2]))
        if column is not None or time.monotonic() > deadline:
            return column
        time.sleep(0.1)


folder = lib.web_folder()
cases = lib.Cases()
reader = lib.FieldReader()

with cdp.serve(folder) as url, cdp.Browser() as browser:
    page = title_audio = None
    with cases.case("title"):
        page = cases.page = lib.open_game(browser, url)
        # A frame or two more: the first may still be on its way to the screen.
        time.sleep(0.5)
        _, _, title = cdp.read_picture(os.path.join(lib.DATA, "title.png"))
        _, _, shown = page.canvas_pixels()
        share = lib.share_close(shown, title, 360, 16)
        assert share >= 0.95, "%.1f%% of the upper 3/4 matches title.png, expected 95%%" % (100 * share)
        assert page.evaluate("document.getElementById('loading').hidden"), "the loading progress still shows"
        first = page.evaluate("window.tesselluxFirstFrame")
        assert isinstance(first, (int, float)) and first > 0, "tesselluxFirstFrame is %r" % (first,)
        assert any(request.endswith("/icon.png") for request in page.requests), "the page did not ask for its icon"
        lib.no_problems(page)
        title_audio = page.evaluate(AUDIO_STATE)

    if page is None:
        cases.finish()

    with cases.case("Z starts a game"):
        page.key("z")
        field = None
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            field = reader.read(page.canvas_pixels()[2])
            if lib.blocks(field):
                break
            time.sleep(0.2)
        cells = lib.blocks(field)
        assert len(cells) == 4 and {row for row, _ in cells} == {0, 1}, \
            "expected a piece of 4 blocks in the bench rows, the field shows:" + lib.show(field)
        assert lib.timeline_column(field) is not None, "no Timeline in the field:" + lib.show(field)
        outside = [line for line in field[2:] if line.strip(".|")]
        assert not outside, "a new game's field holds only the piece:" + lib.show(field)

    with cases.case("Z starts the sound"):
        # Silent until then: no key was pressed, so the browser let no sound start.
        assert title_audio == "suspended", "on the title the game's AudioContext is %s" % title_audio
        state = page.evaluate(AUDIO_STATE)
        assert state == "running", "after Z the game's AudioContext is %s" % state

    with cases.case("Left and Down move the piece"):
        before = lib.blocks(reader.read(page.canvas_pixels()[2]))
        # Held 0.1 s: a few frames, fewer than the 10 after which it repeats.
        page.key("ArrowLeft", 0.1)
        time.sleep(0.3)
        field = reader.read(page.canvas_pixels()[2])
        after = lib.blocks(field)
        # The piece may fall a row meanwhile: the same shape one column left.
        assert lib.shape(after) == lib.shape(before) and \
            min(column for _, column in after) == min(column for _, column in before) - 1, \
            "after Left the blocks are at %s, were at %s:%s" % (after, before, lib.show(field))
        # Down is held until the piece is seen three rows lower, for 2 s at
        # most, watching only its columns (quick to read): the piece is then
        # still falling, or has just landed, whatever the frame rate. Once it
        # lands the next piece waits in the bench rows: the dropped one is
        # what is below them.
        first = min(column for _, column in after)
        region = lib.columns_region(first, 2)
        page.key_down("ArrowDown")
        try:
            deadline = time.monotonic() + 2
            while True:
                field = reader.read(page.canvas_pixels(region)[2], region)
                dropped = [cell for cell in lib.blocks(field) if cell[0] >= 2]
                if len(dropped) == 4 and min(row for row, _ in dropped) >= min(row for row, _ in after) + 3:
                    break
                assert time.monotonic() < deadline, \
                    "with Down held 2 s the piece's blocks are at %s, were at %s:%s" % (
                        dropped, after, lib.show(field))
        finally:
            page.key_up("ArrowDown")
        assert {column for _, column in dropped} == {column for _, column in after}, \
            "after Down the piece's blocks are at %s, were at %s:%s" % (dropped, after, lib.show(field))

    with cases.case("the Timeline moves"):
        # Both pictures are taken before either is read: reading takes time.
        region = lib.columns_region(0, lib.COLUMNS)
        taken = time.monotonic()
        first_png = page.canvas_png(region)
        time.sleep(1)
        second_png = page.canvas_png(region)
        seconds = time.monotonic() - taken
        before = lib.timeline_column(reader.read(cdp.decode_png(first_png)[2], region))
        field = reader.read(cdp.decode_png(second_png)[2], region)
        after = lib.timeline_column(field)
        assert before is not None and after is not None, "no single Timeline column:" + lib.show(field)
        moved = (after - before) % lib.COLUMNS
        # One column every 30 frames, half a second at 60 frames a second.
        assert 1 <= moved <= int(seconds / 0.5) + 1, \
            "the Timeline went from column %d to %d in %.1f s" % (before, after, seconds)

    with cases.case("losing the focus pauses the game"):
        # The browser's own focus events, as when the player clicks into
        # another window: the game dims its last frame under the pause
        # panel and waits there, even once the focus is back, until P.
        playing = page.canvas_pixels()[2]
        page.evaluate("window.dispatchEvent(new FocusEvent('focus')),"
                      " window.dispatchEvent(new FocusEvent('blur'))")
        deadline = time.monotonic() + 5
        while True:
            paused = page.canvas_pixels()[2]
            if mean_level(paused, ABOVE_PANEL) <= 0.7 * mean_level(playing, ABOVE_PANEL):
                break
            assert time.monotonic() < deadline, \
                "no dimmed pause picture 5 s after the focus was lost (mean level %.0f, playing %.0f)" % (
                    mean_level(paused, ABOVE_PANEL), mean_level(playing, ABOVE_PANEL))
            time.sleep(0.1)
        assert mean_level(playing, ABOVE_PANEL) >= 20, "the playing picture is too dark to see it dimmed"
        time.sleep(1.1)
        assert page.canvas_pixels()[2] == paused, "the picture changed while the page had lost the focus"
        page.evaluate("window.dispatchEvent(new FocusEvent('focus'))")
        time.sleep(1.1)
        assert page.canvas_pixels()[2] == paused, "the game went on when the focus came back, before P"
        page.key("p")
        before = wait_for_timeline(page, 5)
        time.sleep(1.1)
        field = reader.read(page.canvas_pixels()[2])
        after = lib.timeline_column(field)
        assert before is not None and after is not None and after != before, \
            "the Timeline did not move again after P:" + lib.show(field)

    with cases.case("no errors while playing"):
        lib.no_problems(page)

cases.finish()
