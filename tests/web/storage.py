#!/usr/bin/env python3
"""The player's files in the browser: the game writes them in the player
folder, /libsdl/tessellux/ in emscripten's files, which the page keeps in
IndexedDB.

- records and settings kept across a reload: a game played to its end (every
  piece dropped with Down until the pile overflows) leaves records.txt with "games-played 1";
  the settings screen's Left lowers the music to 90, which settings.txt
  holds once the screen is left; both reach IndexedDB, and after the page
  is loaded again the game starts with both files as they were.
- without IndexedDB (none in the browser, or one that refuses to open, as
  where storage is blocked): the page warns once that nothing will be
  kept, the game starts all the same and writes its settings in memory,
  with no other problem.

Usage: storage.py BUILD_FOLDER
"""

import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import cdp  # noqa: E402
import lib  # noqa: E402

FOLDER = "/libsdl/tessellux/"
RECORDS = FOLDER + "records.txt"
SETTINGS = FOLDER + "settings.txt"

# A file of the game's files as text, or null where there is none.
READ_FILE = ("(() => { try { return FS.readFile(%r, {encoding: 'utf8'}); }"
             " catch (error) { return null; } })()")
# The copy of a file IndexedDB holds (emscripten's IDBFS keeps the files of
# the folder mounted at /libsdl in the database of that name), as text, or
# null.
STORED_FILE = """new Promise((resolve) => {
  const request = indexedDB.open('/libsdl');
  request.onerror = () => resolve(null);
  request.onsuccess = () => {
    const db = request.result;
    try {
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(%r);
      get.onsuccess = () => { db.close(); resolve(get.result ? new TextDecoder().decode(get.result.contents) : null); };
      get.onerror = () => { db.close(); resolve(null); };
    } catch (error) { db.close(); resolve(null); }
  };
})"""
# What the page says when the browser's storage cannot be used.
NO_STORAGE = "records and settings will not be kept"


def read_file(page, path):
    return page.evaluate(READ_FILE % path)


def wait_for_text(read, done, seconds, what):
    """The text read() gives once done(text) holds, within seconds."""
    deadline = time.monotonic() + seconds
    while True:
        text = read()
        if text is not None and done(text):
            return text
        assert time.monotonic() < deadline, "%s after %d s: %r" % (what, seconds, text)
        time.sleep(0.2)


def saying(line):
    return lambda text: line in text.splitlines()


def wait_for_title(page, title, seconds, shown=True):
    """Whether the canvas shows the title picture (or, not shown, something
    else) within seconds."""
    deadline = time.monotonic() + seconds
    while (lib.share_close(page.canvas_pixels()[2], title, 360, 16) >= 0.95) != shown:
        if time.monotonic() > deadline:
            return False
        time.sleep(0.2)
    return True


def lose_a_game(page, title):
    """Plays a game to its end, each piece dropped where it comes (Down, pressed
    afresh for each) until the pile overflows, and goes back to the title;
    records.txt's text once the game is over."""
    for _ in range(3):
        page.key("z", 0.2)
        if wait_for_title(page, title, 3, shown=False):
            break
    else:
        raise AssertionError("Z did not start a game")
    deadline = time.monotonic() + 120
    while True:
        records = read_file(page, RECORDS)
        if records is not None and saying("games-played 1")(records):
            break
        assert time.monotonic() < deadline, "after 120 s of Down no games-played 1 in %s: %r" % (RECORDS, records)
        page.key("ArrowDown")
        time.sleep(0.1)
    # Z leaves the game-over screen once it has been shown 90 frames.
    for _ in range(3):
        time.sleep(2)
        page.key("z")
        if wait_for_title(page, title, 5):
            return records
    raise AssertionError("Z on the game-over screen did not lead back to the title")


def lower_the_music(page):
    """Opens the settings from the title, lowers the music a step and leaves;
    settings.txt's text once saved."""
    page.key("s")
    page.key("ArrowLeft")
    page.key("Escape")
    return wait_for_text(lambda: read_file(page, SETTINGS), saying("music-volume 90"), 10,
                         "no music-volume 90 in " + SETTINGS)


def without_storage_problems(page):
    """The page's problems but the one warning that nothing will be kept,
    which must be there."""
    warned = [problem for problem in page.problems if NO_STORAGE in problem]
    assert len(warned) == 1, "expected one warning that nothing will be kept, got: %s" % (page.problems,)
    page.problems.remove(warned[0])
    lib.no_problems(page)


folder = lib.web_folder()
cases = lib.Cases()
_, _, title_picture = cdp.read_picture(lib.DATA + "/title.png")

with cdp.serve(folder) as url, cdp.Browser() as browser:
    with cases.case("records and settings kept across a reload"):
        page = cases.page = lib.open_game(browser, url)
        assert read_file(page, RECORDS) is None, "a new browser profile already has " + RECORDS
        records = lose_a_game(page, title_picture)
        settings = lower_the_music(page)
        for path, text in ((RECORDS, records), (SETTINGS, settings)):
            wait_for_text(lambda path=path: page.evaluate(STORED_FILE % path),
                          lambda stored, text=text: stored == text, 10,
                          "IndexedDB's copy of %s is not the game's %r" % (path, text))
        lib.no_problems(page)
        lib.open_game(browser, url, page)
        for path, text in ((RECORDS, records), (SETTINGS, settings)):
            again = read_file(page, path)
            assert again == text, "after the reload %s holds %r, before it %r" % (path, again, text)
        lib.no_problems(page)
        page.send("Page.close")

    cases_without = (
        ("no IndexedDB", "Object.defineProperty(window, 'indexedDB', {value: undefined});"),
        ("an IndexedDB that refuses", "Object.defineProperty(window, 'indexedDB', {value: {open() {"
         " throw new DOMException('storage is blocked', 'SecurityError'); }}});"),
    )
    for name, script in cases_without:
        with cases.case("with " + name + " the game plays on"):
            page = cases.page = browser.page()
            page.before_load(script)
            lib.open_game(browser, url, page)
            without_storage_problems(page)
            lower_the_music(page)
            lib.no_problems(page)
            page.send("Page.close")

cases.finish()
