#!/usr/bin/env python3
"""The page on phones and tablets, with touch emulation and mobile screens
(a phone of 390 x 844 CSS pixels at 3 device pixels each, a tablet of
820 x 1180 at 2):

- the picture fits phones and tablets: on the phone upright, then turned
  (refitted in the next animation frame, with no resize to wait for), and on
  the tablet, the picture fits as lib.check_fit says (at least 85 % of the
  limiting side, nothing scrolls or zooms, sharp or enlarged sharply and
  filtered down), and the copy shown between whole multiples is the game's
  picture.
- "Tap to start" on a touch screen: the bar shows it instead of the
  keyboard's line until the game says a game started
  (Module.onGameStarted), and the picture refits once it is gone.
- a tap starts the sound: the game's AudioContext, suspended on the title,
  runs after one tap on the picture (a touch lets a page start its sound
  only at its end, touchend or pointerup, not at touchstart, and the game
  keeps the browser from making mouse events of it).
- the screen stays on: after that tap the page holds a screen wake lock.
- a double tap or a pinch leaves the page unzoomed and unscrolled: two
  quick taps, two fingers moving apart and a swipe, off the picture.
- the page's buttons press the game's keys: Settings opens the settings
  screen on the title and closes it again (S), Pause pauses a game (the
  picture dims under the pause panel) and resumes it (P).

Usage: mobile.py BUILD_FOLDER
"""

import os
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import cdp  # noqa: E402
import lib  # noqa: E402

PHONE = (390, 844, 3)
PHONE_TURNED = (844, 390, 3)
TABLET = (820, 1180, 2)
AUDIO_STATE = ("(() => { const s = window.Module && Module.SDL2;"
               " return s && s.audioContext ? s.audioContext.state : 'no AudioContext'; })()")
# A point of the upright phone's page off the picture and the bar, where
# the double tap and the pinch go.
EMPTY = (195, 30)
SHOWN = "(id) => getComputedStyle(document.getElementById(id)).display !== 'none'"
# The rows above the pause panel, which the pause only dims (as in game.py).
ABOVE_PANEL = 160

folder = lib.web_folder()
cases = lib.Cases()
_, _, TITLE = cdp.read_picture(os.path.join(lib.DATA, "title.png"))


def shown(page, element):
    return page.evaluate("(%s)(%r)" % (SHOWN, element))


def button_point(page, element):
    return page.evaluate("(() => { const r = document.getElementById(%r).getBoundingClientRect();"
                         " return [r.left + r.width / 2, r.top + r.height / 2]; })()" % element)


def mean_level(pixels, rows):
    return sum(pixels[:rows * 640 * 3]) / (rows * 640 * 3)


def wait_for(read, done, seconds):
    """The value read() gives once done(value), or the last one after seconds."""
    deadline = time.monotonic() + seconds
    while True:
        value = read()
        if done(value) or time.monotonic() > deadline:
            return value
        time.sleep(0.1)


def title_share(page):
    return lib.share_close(page.canvas_pixels()[2], TITLE, 360, 40)


with cdp.serve(folder) as url, cdp.Browser() as browser:
    page = cases.page = browser.page()
    page.emulate(*PHONE, mobile=True, touch=True)
    lib.open_game(browser, url, page)

    with cases.case("the picture fits phones and tablets"):
        lib.check_fit(lib.settled_layout(page, PHONE[0]), *PHONE)
        # Enlarged and filtered, the title is still the title.
        share = wait_for(lambda: title_share(page), lambda share: share >= 0.9, 3)
        assert share >= 0.9, "the phone shows %.0f%% of title.png's upper 3/4 within 40" % (100 * share)
        for size in (PHONE_TURNED, TABLET, PHONE):
            page.emulate(*size, mobile=True, touch=True)
            page.evaluate(lib.NEXT_FRAMES)
            lib.check_fit(page.evaluate(lib.LAYOUT), *size)

    with cases.case("tap to start on a touch screen"):
        assert shown(page, "tap-hint") and not shown(page, "controls"), \
            "a touch screen's bar shows the keyboard's line, not \"Tap to start\""
        assert page.evaluate("document.getElementById('tap-hint').textContent") == "Tap to start"
        page.evaluate("Module.onGameStarted()")
        page.evaluate(lib.NEXT_FRAMES)
        assert not shown(page, "tap-hint"), "\"Tap to start\" stays once a game started"
        lib.check_fit(page.evaluate(lib.LAYOUT), *PHONE)

    with cases.case("a tap starts the sound"):
        state = page.evaluate(AUDIO_STATE)
        assert state == "suspended", "before any touch the AudioContext is %r" % state
        # On the picture, where the game takes the touches (and keeps the
        # browser from making mouse events of them).
        page.tap(320, 240)
        state = wait_for(lambda: page.evaluate(AUDIO_STATE), lambda state: state == "running", 3)
        assert state == "running", "after a tap the AudioContext is %r" % state

    with cases.case("the screen stays on"):
        held = page.wait_for("document.documentElement.dataset.wakeLock === 'held'", 3)
        assert held, "no screen wake lock after the player's first tap"

    with cases.case("a double tap or a pinch leaves the page unzoomed"):
        x, y = EMPTY
        for _ in range(2):
            page.tap_at(x, y, 0.03)
            time.sleep(0.08)
        # Off the picture: two fingers moving apart, then one finger swiping,
        # as a player's would (the browser's own gesture synthesis moves
        # nothing in headless Chromium; these zoom and scroll a page that
        # lets them).
        page.touch_start_at(x - 15, y + 200, 0)
        page.touch_start_at(x + 15, y + 200, 1)
        for step in range(1, 11):
            time.sleep(0.02)
            page.touch_move_at(x - 15 - 12 * step, y + 200, 0)
            page.touch_move_at(x + 15 + 12 * step, y + 200, 1)
        page.touch_end(1)
        page.touch_end(0)
        page.touch_start_at(x, y + 220)
        for step in range(1, 11):
            time.sleep(0.02)
            page.touch_move_at(x, y + 220 - 20 * step)
        page.touch_end()
        time.sleep(0.5)
        lib.check_fit(page.evaluate(lib.LAYOUT), *PHONE)

    with cases.case("the page's buttons press the game's keys"):
        # A fresh start: the title, whatever the touches above did in the game.
        lib.open_game(browser, url, page)
        assert wait_for(lambda: title_share(page), lambda share: share >= 0.9, 5) >= 0.9, \
            "the title is not showing before the buttons are tried"
        page.tap_at(*button_point(page, "settings"))
        share = wait_for(lambda: title_share(page), lambda share: share < 0.5, 3)
        assert share < 0.5, "the Settings button left the title showing (%.0f%% of it)" % (100 * share)
        page.tap_at(*button_point(page, "settings"))
        share = wait_for(lambda: title_share(page), lambda share: share >= 0.9, 3)
        assert share >= 0.9, "the Settings button did not close the settings (%.0f%% of the title)" % (100 * share)
        page.key("z")
        playing = wait_for(lambda: page.canvas_pixels()[2], lambda pixels: lib.share_close(
            pixels, TITLE, 360, 40) < 0.5, 5)
        time.sleep(0.5)
        playing = page.canvas_pixels()[2]
        assert mean_level(playing, ABOVE_PANEL) >= 20, "the playing picture is too dark to see it dimmed"
        page.tap_at(*button_point(page, "pause"))
        paused = wait_for(lambda: page.canvas_pixels()[2], lambda pixels: mean_level(
            pixels, ABOVE_PANEL) <= 0.7 * mean_level(playing, ABOVE_PANEL), 3)
        assert mean_level(paused, ABOVE_PANEL) <= 0.7 * mean_level(playing, ABOVE_PANEL), \
            "the Pause button did not pause the game (mean level %.0f, playing %.0f)" % (
                mean_level(paused, ABOVE_PANEL), mean_level(playing, ABOVE_PANEL))
        page.tap_at(*button_point(page, "pause"))
        resumed = wait_for(lambda: page.canvas_pixels()[2], lambda pixels: mean_level(
            pixels, ABOVE_PANEL) > 0.85 * mean_level(playing, ABOVE_PANEL), 3)
        assert mean_level(resumed, ABOVE_PANEL) > 0.85 * mean_level(playing, ABOVE_PANEL), \
            "the Pause button did not resume the game"
        lib.no_problems(page)

cases.finish()
