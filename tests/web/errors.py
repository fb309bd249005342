#!/usr/bin/env python3
"""What the page shows when the game cannot run, instead of a blank canvas:

- a missing file (tessellux.data, tessellux.wasm or tessellux.js, each
  served apart from the others): an error message over the canvas that
  names the file, the loading progress gone, no first frame;
- no WebAssembly in the browser: the message that says so, and the game's
  loader is not even asked for;
- a fatal error of the running game (Module.onGameError, which the game
  calls as it stops): its text over the picture.

Usage: errors.py BUILD_FOLDER
"""

import os
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import cdp  # noqa: E402
import lib  # noqa: E402

folder = lib.web_folder()
cases = lib.Cases()

ERROR_SHOWN = "!document.getElementById('error').hidden"
ERROR_TEXT = "document.getElementById('error').innerText"


def check_error_shown(page, seconds, what):
    assert page.wait_for(ERROR_SHOWN, seconds), "no error message within %d s %s; the page shows %r" % (
        seconds, what, page.evaluate("document.getElementById('loading').innerText"))
    box = page.evaluate("(() => { const r = document.getElementById('error').getBoundingClientRect();"
                        " return [r.width, r.height]; })()")
    assert box[0] >= 200 and box[1] >= 100, "the error message is only %s px large" % box
    assert page.evaluate("document.getElementById('loading').hidden"), "the loading progress still shows " + what
    return page.evaluate(ERROR_TEXT)


with cdp.Browser() as browser:
    for missing in ("tessellux.data", "tessellux.wasm", "tessellux.js"):
        with cases.case("without " + missing), tempfile.TemporaryDirectory() as copy:
            for name in os.listdir(folder):
                if name != missing:
                    os.symlink(os.path.join(folder, name), os.path.join(copy, name))
            with cdp.serve(copy) as url:
                page = cases.page = browser.page()
                page.navigate(url + "index.html")
                text = check_error_shown(page, lib.FIRST_FRAME_SECONDS, "without " + missing)
                assert missing in text, "the message does not name %s: %r" % (missing, text)
                assert page.evaluate("window.tesselluxFirstFrame") is None, "the game drew a frame"
                page.send("Page.close")

    with cdp.serve(folder) as url:
        with cases.case("without WebAssembly"):
            page = cases.page = browser.page()
            page.before_load("delete window.WebAssembly;")
            page.navigate(url + "index.html")
            text = check_error_shown(page, 5, "without WebAssembly")
            assert "This browser cannot run WebAssembly, which the game needs." in text, \
                "the message is %r" % text
            asked = [request for request in page.requests if request.endswith("/tessellux.js")]
            assert not asked, "the page loaded the game's loader anyway"
            lib.no_problems(page)
            page.send("Page.close")

        with cases.case("the game's fatal error"):
            page = cases.page = lib.open_game(browser, url)
            page.evaluate("Module.onGameError('描画できません: the picture \"x.png\" is missing')")
            text = check_error_shown(page, 5, "after the game's fatal error")
            assert 'the picture "x.png" is missing' in text and "描画できません" in text, \
                "the message is %r" % text

cases.finish()
