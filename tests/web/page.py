#!/usr/bin/env python3
"""The page around the game:

- the keys go to the game: the canvas has the focus once the title shows,
  and gets it back after a click elsewhere on the page.
- the keys do not scroll: the page has nothing to scroll, and even made
  taller than the window, the arrows, space and Page Down leave it where it
  is (the page keeps the browser from scrolling with them).
- the picture fits the window: for desktop windows of several sizes and
  pixel ratios (1366 x 768 among them), the picture keeps 4:3, fits beside
  the bar, nothing scrolls, and it fills at least 85 % of the window's
  limiting side: at a whole multiple of the game's pixels in device pixels,
  sharp, where that is enough, otherwise as large as the room allows,
  enlarged sharply to the next whole multiple and filtered down
  (lib.check_fit). The game's backing store stays 640 x 480.
- loading shows progress: over a slow connection the page shows a
  percentage that grows and a bar, gone once the title shows.
- fullscreen: the button puts the game's part of the page in fullscreen;
  the picture refits and keeps the keys, and leaving fullscreen restores
  the button.

Usage: page.py BUILD_FOLDER
"""

import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import cdp  # noqa: E402
import lib  # noqa: E402

folder = lib.web_folder()
cases = lib.Cases()

def check_fit(page, width, height, ratio):
    page.emulate(width, height, ratio)
    lib.check_fit(lib.settled_layout(page, width), width, height, ratio)


with cdp.serve(folder) as url, cdp.Browser() as browser:
    with cases.case("the keys go to the game"):
        page = cases.page = lib.open_game(browser, url)
        focused = "document.hasFocus() && document.activeElement === document.getElementById('canvas')"
        assert page.evaluate(focused), "after loading the focus is on %s" % page.evaluate(
            "document.activeElement && document.activeElement.outerHTML.slice(0, 60)")
        page.evaluate("document.getElementById('canvas').blur()")
        box = page.evaluate("(() => { const r = document.getElementById('controls')"
                            ".getBoundingClientRect(); return [r.left + 5, r.top + r.height / 2]; })()")
        page.click(*box)
        assert page.wait_for(focused, 2), "after a click on the page the focus is on %s" % page.evaluate(
            "document.activeElement && document.activeElement.outerHTML.slice(0, 60)")

    with cases.case("the keys do not scroll the page"):
        overflow = page.evaluate("[document.documentElement.scrollHeight - innerHeight,"
                                 " document.documentElement.scrollWidth - innerWidth]")
        assert overflow[0] <= 0 and overflow[1] <= 0, "the page is %s px larger than the window" % overflow
        # A page that could scroll, so that a key the page lets through shows.
        movable = page.evaluate("""(() => {
            document.documentElement.style.overflow = 'auto';
            document.body.style.overflow = 'visible';
            const tall = document.createElement('div');
            tall.style.cssText = 'height: 5000px; width: 5000px';
            document.body.appendChild(tall);
            scrollTo(0, 200);
            const moved = scrollY;
            scrollTo(0, 0);
            return moved; })()""")
        assert movable == 200, "could not make the page scrollable to test with (scrolled to %s)" % movable
        try:
            for key in ("ArrowDown", " ", "PageDown", "ArrowRight", "ArrowDown"):
                page.key(key, 0.05)
            time.sleep(0.5)
            scrolled = page.evaluate("[scrollX, scrollY]")
            assert scrolled == [0, 0], "the keys scrolled the page to %s" % scrolled
        finally:
            page.evaluate("document.body.lastElementChild.remove(); scrollTo(0, 0);"
                          " document.documentElement.style.overflow = document.body.style.overflow = ''")

    with cases.case("the picture fits the window"):
        try:
            for size in ((720, 560, 1), (800, 600, 1), (1366, 768, 1), (1400, 1100, 1), (800, 600, 2),
                         (1000, 700, 1.5), (500, 380, 1), (1920, 1080, 1.25)):
                check_fit(page, *size)
        finally:
            page.send("Emulation.clearDeviceMetricsOverride")
            time.sleep(0.5)

    with cases.case("fullscreen"):
        button = page.evaluate("(() => { const r = document.getElementById('fullscreen')"
                               ".getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        page.click(*button)
        assert page.wait_for("document.fullscreenElement && document.fullscreenElement.id === 'game'", 5), \
            "the button did not put the game in fullscreen"
        time.sleep(0.3)
        layout = page.evaluate(lib.LAYOUT)
        left, top, right, bottom = layout["canvas"]
        assert right <= layout["width"] + 0.5 and bottom <= layout["height"] + 0.5, \
            "in fullscreen the picture sticks out: %s" % layout
        assert page.evaluate("document.activeElement === document.getElementById('canvas')"), \
            "in fullscreen the keys do not go to the game"
        page.evaluate("document.exitFullscreen()")
        assert page.wait_for("!document.fullscreenElement", 5), "could not leave fullscreen"
        # The button is relabelled by the page's fullscreenchange handler,
        # which may run a moment after the element is gone.
        restored = page.wait_for("document.getElementById('fullscreen').textContent === 'Fullscreen'", 5)
        label = page.evaluate("document.getElementById('fullscreen').textContent")
        assert restored, "after leaving fullscreen the button says %r" % label
        lib.no_problems(page)

    with cases.case("loading shows progress"):
        page = cases.page = browser.page()
        # From the network, not the service worker's copies of the files
        # the earlier cases' page kept.
        page.send("Network.setBypassServiceWorker", {"bypass": True})
        # About 2 MB a second: the game's files take a few seconds.
        page.send("Network.emulateNetworkConditions", {"offline": False, "latency": 20,
                                                        "downloadThroughput": 2000000, "uploadThroughput": 2000000})
        page.navigate(url + "index.html", wait=False)
        seen, bars = [], set()
        deadline = time.monotonic() + lib.FIRST_FRAME_SECONDS
        while time.monotonic() < deadline:
            state = page.evaluate("[window.tesselluxFirstFrame !== undefined,"
                                  " (document.getElementById('loading-text') || {}).textContent,"
                                  " (document.getElementById('loading-bar') || {style: {}}).style.width]")
            if state[0]:
                break
            if state[1] and (not seen or seen[-1] != state[1]):
                seen.append(state[1])
            bars.add(state[2] or "")
            time.sleep(0.05)
        percentages = [int(text.rstrip("%").split()[-1]) for text in seen if text.endswith("%")]
        assert len(percentages) >= 3 and percentages == sorted(percentages) and 0 < max(percentages) <= 100, \
            "the loading text went %s" % seen
        assert len(bars - {"", "0px", "0%"}) >= 2, "the bar's width went %s" % sorted(bars)
        assert page.evaluate("document.getElementById('loading').hidden"), "the progress stays over the title"

cases.finish()
