#!/usr/bin/env python3
"""The music comes after the title (docs/web.md, "What comes when"):

- the title shows before the music is in: the page asks for Data/mainBGM.ogg
  only once the title shows, and the title is up while that download is
  held back (by the browser's request interception, the Fetch domain);
- Z during the download holds the game's start: the title stays, silent,
  with the music's progress shown over it; once the music is in, the game
  starts (a piece shows) and the music is heard (the game's
  audio output is no longer silent);
- a music download that fails: the page says so, and Z starts a game
  without music, on the frames' own steady pace (the Timeline moves).

Usage: music.py BUILD_FOLDER
"""

import queue
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import cdp  # noqa: E402
import lib  # noqa: E402

MUSIC = "Data/mainBGM.ogg"

# The loudest sample the game's audio output has sent since the last call
# (SDL's script processor, wrapped once: its first channel after SDL's own
# handler has filled it).
PEAK = """(() => {
  const node = Module.SDL2 && Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode;
  if (!node) return -1;
  if (!node.tesselluxPeak) {
    const handler = node.onaudioprocess;
    node.onaudioprocess = (event) => {
      handler(event);
      const samples = event.outputBuffer.getChannelData(0);
      let peak = 0;
      for (let i = 0; i < samples.length; i++) peak = Math.max(peak, Math.abs(samples[i]));
      window.tesselluxPeak = Math.max(window.tesselluxPeak || 0, peak);
    };
    node.tesselluxPeak = true;
  }
  const peak = window.tesselluxPeak || 0;
  window.tesselluxPeak = 0;
  return peak;
})()"""
LOADING = "document.getElementById('loading').hidden ? '' : document.getElementById('loading-text').textContent"


class HeldBack:
    """The page's requests for the music, each held until released or failed."""

    def __init__(self, page):
        self.page = page
        self.paused = queue.Queue()
        page.browser.listen(self._event)
        page.send("Fetch.enable", {"patterns": [{"urlPattern": "*" + MUSIC, "requestStage": "Request"}]})

    def _event(self, message):
        # On the browser's reader thread: only noted here.
        if message.get("sessionId") == self.page.session and message.get("method") == "Fetch.requestPaused":
            self.paused.put(message["params"])

    def request(self, seconds):
        try:
            return self.paused.get(timeout=seconds)
        except queue.Empty:
            raise AssertionError("the page did not ask for %s within %d s" % (MUSIC, seconds)) from None


def field_now(page):
    return reader.read(page.canvas_pixels()[2])


def wait_for_piece(page, seconds):
    """The field once it shows a piece, or the last one read after seconds."""
    deadline = time.monotonic() + seconds
    while True:
        field = field_now(page)
        if lib.blocks(field) or time.monotonic() > deadline:
            return field
        time.sleep(0.2)


def open_title(browser, url, bypass_worker=False):
    """A tab with the title shown and the music's download held back; with
    bypass_worker, its requests never go through a service worker."""
    page = cases.page = browser.page()
    if bypass_worker:
        page.send("Network.setBypassServiceWorker", {"bypass": True})
    held = HeldBack(page)
    page.navigate(url + "index.html", wait=False)
    request = held.request(lib.FIRST_FRAME_SECONDS)
    asked = page.evaluate("performance.now()")
    first = page.evaluate("window.tesselluxFirstFrame")
    assert first is not None and first <= asked, "the music was asked for before the title showed"
    assert page.evaluate("Module.laterFile('/%s')" % MUSIC), "the page does not say the music is coming"
    return page, request


folder = lib.web_folder()
cases = lib.Cases()
reader = lib.FieldReader()

with cdp.serve(folder) as url, cdp.Browser() as browser:
    with cases.case("the title shows before the music is in"):
        page, request = open_title(browser, url)
        assert request["request"]["url"].endswith("/" + MUSIC), "asked for %s" % request["request"]["url"]
        time.sleep(0.3)
        assert not lib.blocks(field_now(page)), "no title: the field shows"
        assert page.evaluate(LOADING) == "", "the page shows %r over the title" % page.evaluate(LOADING)

    with cases.case("Z waits for the music, then starts the game with it"):
        page.evaluate(PEAK)
        page.key("z")
        deadline = time.monotonic() + 5
        while "music" not in page.evaluate(LOADING) and time.monotonic() < deadline:
            time.sleep(0.1)
        shown = page.evaluate(LOADING)
        assert "music" in shown, "while the start waits the page shows %r" % shown
        time.sleep(1)
        assert not lib.blocks(field_now(page)), "the game started before the music was in"
        assert page.evaluate(PEAK) == 0, "sound was heard while the start waited"
        page.send("Fetch.continueRequest", {"requestId": request["requestId"]})
        field = wait_for_piece(page, 10)
        # On a busy machine the piece may have left the bench rows by now.
        assert len(lib.blocks(field)) == 4, "once the music is in, expected a new game's piece:" + lib.show(field)
        assert page.evaluate(LOADING) == "", "the page still shows %r" % page.evaluate(LOADING)
        page.evaluate(PEAK)
        time.sleep(1)
        peak = page.evaluate(PEAK)
        assert peak > 0.01, "the game's first second is silent (loudest sample %g): no music" % peak
        lib.no_problems(page)
        page.send("Page.close")

    # Past the service worker: the page the cases above showed is kept by it
    # by now, and it would serve the music from its copy.
    with cases.case("a failed music download: a message, and a game without music"):
        page, request = open_title(browser, url, bypass_worker=True)
        page.send("Fetch.failRequest", {"requestId": request["requestId"], "errorReason": "Failed"})
        assert page.wait_for("!Module.laterFile('/%s')" % MUSIC, 5), "the music still counts as coming"
        shown = page.evaluate(LOADING)
        assert "music could not be downloaded" in shown, "after the failure the page shows %r" % shown
        page.evaluate(PEAK)
        page.key("z")
        field = wait_for_piece(page, 10)
        cells = lib.blocks(field)
        assert len(cells) == 4, "Z started no game:" + lib.show(field)
        before = lib.timeline_column(field)
        time.sleep(1.2)
        after = lib.timeline_column(field_now(page))
        assert before is not None and after is not None and after != before, \
            "the Timeline does not move: at column %s, then %s" % (before, after)
        peak = page.evaluate(PEAK)
        assert peak == 0, "the game without music was not silent (loudest sample %g)" % peak
        problems = [problem for problem in page.problems if MUSIC not in problem]
        assert len(problems) < len(page.problems), "the failure was not reported on the console"
        page.problems[:] = problems
        lib.no_problems(page)

cases.finish()
