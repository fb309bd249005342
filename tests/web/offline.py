#!/usr/bin/env python3
"""The page installs and starts with no network (its manifest, its service
worker and the files it keeps):

- the manifest is valid: the browser reads manifest.webmanifest without an
  error, with the name Tessellux, a short name, a display of standalone or
  fullscreen, a theme colour, a start URL in the page, and icons of 192 and
  512 pixels that are PNG files of those sizes.
- the page is kept once the title shows: the service worker is registered
  after the first frame, takes no control of the page that runs, and keeps
  every file of the page's folder under the SHA-256 digest of its bytes.
- the service worker controls the page after a reload: the game's files then
  come from it, and the browser finds the page installable.
- a damaged or missing kept file is fetched again: with page.css's kept copy
  changed and tessellux.js's gone, a reload shows the title on the page's own
  style, and both are kept again as they should be.
- a new build takes over at the next start, never while a page runs: a build
  with a changed page.css installs in the background and waits while the
  page runs, and while a second page starting finds the first still open;
  once both are closed, the next start of the page runs the new build.
- with the server stopped, a reload shows the title.
- a quota error while keeping the files leaves the page on the network: with
  the origin's storage quota far below the page's size the service worker
  does not install, and a reload still shows the title, from the network.

Usage: offline.py BUILD_FOLDER
"""

import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import cdp  # noqa: E402
import lib  # noqa: E402

WORKER = "service-worker.js"
# The worker's own scripts, which the browser keeps with the worker.
WORKER_SCRIPTS = "workbox/"
PRECACHE = os.path.join(lib.ROOT, "tools", "web", "precache.py")
WORKER_SOURCE = os.path.join(lib.ROOT, "tools", "web", "service-worker.js")
NODE_MODULES = os.path.join(lib.ROOT, "node_modules")

# What the page's Cache Storage holds: {path in the page: digest} from the
# keys Workbox keeps them under (the URL and ?__WB_REVISION__=digest).
KEPT = """(async () => {
  const kept = {};
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    for (const request of await cache.keys()) {
      const url = new URL(request.url);
      kept[url.pathname.slice(1)] = url.searchParams.get('__WB_REVISION__');
    }
  }
  return kept;
})()"""
# The SHA-256 of the bytes kept for a path, or null where none are.
KEPT_DIGEST = """(async (path) => {
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    for (const request of await cache.keys()) {
      if (new URL(request.url).pathname.slice(1) !== path) continue;
      const body = await (await cache.match(request)).arrayBuffer();
      return Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', body)),
                        (byte) => byte.toString(16).padStart(2, '0')).join('');
    }
  }
  return null;
})(%r)"""
# Replaces the bytes kept for a path (same key) with text, or drops them.
SPOIL = """(async (path, text) => {
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    for (const request of await cache.keys()) {
      if (new URL(request.url).pathname.slice(1) !== path) continue;
      if (text === null) await cache.delete(request);
      else await cache.put(request, new Response(text, {headers: {'Content-Type': 'text/css'}}));
      return true;
    }
  }
  return false;
})(%r, %s)"""
# The state of the page's service worker registration.
REGISTRATION = """navigator.serviceWorker.getRegistration().then((r) => r ? {
  installing: !!r.installing, waiting: !!r.waiting, active: r.active ? r.active.state : null,
  controlled: !!navigator.serviceWorker.controller } : null)"""
# How the install of the page's worker ended: 'activated' or 'redundant'.
INSTALL_ENDED = """(async () => {
  const registration = await navigator.serviceWorker.register('service-worker.js');
  const worker = registration.installing || registration.waiting || registration.active;
  const ended = () => worker.state === 'activated' || worker.state === 'redundant';
  if (!ended()) {
    await new Promise((done) => worker.addEventListener('statechange', () => { if (ended()) done(); }));
  }
  return worker.state;
})()"""
ACTIVE = "navigator.serviceWorker.getRegistration().then((r) => !!(r && r.active && r.active.state === 'activated'))"
CONTROLLED = "!!navigator.serviceWorker.controller"
PAGE_CSS = "fetch('page.css').then((response) => response.text())"

folder = lib.web_folder()
cases = lib.Cases()


def page_files(page_folder):
    """{path: SHA-256} of every file the page keeps."""
    files = {}
    for here, _, names in os.walk(page_folder):
        for name in names:
            path = os.path.relpath(os.path.join(here, name), page_folder).replace(os.sep, "/")
            if path != WORKER and not path.startswith(WORKER_SCRIPTS):
                with open(os.path.join(page_folder, path), "rb") as file:
                    files[path] = hashlib.sha256(file.read()).hexdigest()
    return files


def png_size(path):
    with open(path, "rb") as file:
        head = file.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", "%s is not a PNG" % path
    return struct.unpack(">II", head[16:24])


def wait_until(page, expression, seconds, what):
    """Waits until expression (a promise's value, once settled) is true;
    fails with what and the registration's state after seconds. A reload
    under way (no page to ask) counts as not yet."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            if page.evaluate(expression):
                return
        except cdp.BrowserError:
            pass
        if time.monotonic() > deadline:
            raise AssertionError("%s within %d s: %s" % (what, seconds, page.evaluate(REGISTRATION)))
        time.sleep(0.1)


def title_shows(page):
    _, _, title = cdp.read_picture(os.path.join(lib.DATA, "title.png"))
    share = lib.share_close(page.canvas_pixels()[2], title, 360, 40)
    assert share >= 0.9, "%.1f%% of the upper 3/4 matches title.png within 40" % (100 * share)


with cdp.Browser() as browser:
    page = cases.page = browser.page()
    with cdp.serve(folder) as url:
        with cases.case("the manifest is valid"):
            lib.open_game(browser, url, page)
            manifest = page.send("Page.getAppManifest")
            assert manifest.get("url", "").endswith("/manifest.webmanifest"), "no manifest linked: %s" % manifest
            assert not manifest.get("errors"), "the browser found errors in the manifest: %s" % manifest["errors"]
            data = json.loads(manifest["data"])
            assert data.get("name") == "Tessellux", "the manifest's name is %r" % data.get("name")
            assert data.get("short_name"), "the manifest has no short name"
            assert data.get("display") in ("standalone", "fullscreen"), "display is %r" % data.get("display")
            assert data.get("theme_color", "").startswith("#"), "theme_color is %r" % data.get("theme_color")
            assert data.get("start_url") in ("./", "index.html", "./index.html"), "start_url %r" % data.get("start_url")
            icons = {icon["sizes"]: icon for icon in data.get("icons", [])}
            for side in (192, 512):
                icon = icons.get("%dx%d" % (side, side))
                assert icon, "no icon of %d pixels in %s" % (side, sorted(icons))
                path = os.path.join(folder, icon["src"])
                assert os.path.isfile(path), "the icon %s is not in the page" % icon["src"]
                assert png_size(path) == (side, side), "%s is %dx%d" % ((icon["src"],) + png_size(path))

        with cases.case("the page is kept once the title shows"):
            wait_until(page, ACTIVE, 30, "no active service worker")
            assert not page.evaluate(CONTROLLED), "the service worker took over the running page"
            kept, files = page.evaluate(KEPT), page_files(folder)
            assert kept == files, "the kept files and digests differ from the page's:\n    %s" % "\n    ".join(
                "%s: kept %s, page %s" % (path, kept.get(path), files.get(path))
                for path in sorted(set(kept) | set(files)) if kept.get(path) != files.get(path))

        with cases.case("the service worker controls the page after a reload"):
            lib.open_game(browser, url, page)
            assert page.evaluate(CONTROLLED), "after a reload no service worker controls the page"
            served = page.evaluate("performance.getEntriesByType('resource').filter((entry) =>"
                                   " /tessellux\\.(js|wasm|data)$/.test(entry.name) && entry.workerStart > 0).length")
            assert served == 3, "%s of the game's 3 files went through the service worker" % served
            errors = page.send("Page.getInstallabilityErrors").get("installabilityErrors", [])
            assert not errors, "the browser does not find the page installable: %s" % errors
            lib.no_problems(page)

        with cases.case("a damaged or missing kept file is fetched again"):
            assert page.evaluate(SPOIL % ("page.css", json.dumps("body { background: red }"))), "page.css is not kept"
            assert page.evaluate(SPOIL % ("tessellux.js", "null")), "tessellux.js is not kept"
            lib.open_game(browser, url, page)
            title_shows(page)
            background = page.evaluate("getComputedStyle(document.body).backgroundColor")
            assert background == "rgb(7, 8, 12)", "the page was styled by the damaged copy: %s" % background
            files = page_files(folder)
            for path in ("page.css", "tessellux.js"):
                digest = page.evaluate(KEPT_DIGEST % path)
                assert digest == files[path], "%s kept as %s, not its digest %s" % (path, digest, files[path])
            lib.no_problems(page)

    with cases.case("with the server stopped, a reload shows the title"):
        lib.open_game(browser, url, page)
        title_shows(page)
        assert page.evaluate(CONTROLLED), "no service worker controls the page"

    with cases.case("a new build takes over at the next start, never while a page runs"):
        build = tempfile.mkdtemp(prefix="tessellux-build.")
        try:
            shutil.copytree(folder, build, dirs_exist_ok=True)
            with cdp.serve(build) as new_url:
                first = cases.page = browser.page()
                lib.open_game(browser, new_url, first)
                wait_until(first, ACTIVE, 30, "no active service worker")
                lib.open_game(browser, new_url, first)
                assert first.evaluate(CONTROLLED), "the first build does not control the page"
                # The new build: a changed page.css, listed anew.
                marker = "/* the new build */\n"
                with open(os.path.join(build, "page.css"), "a") as css:
                    css.write(marker)
                subprocess.run([sys.executable, PRECACHE, build, WORKER_SOURCE, NODE_MODULES], check=True)
                first.evaluate("navigator.serviceWorker.getRegistration().then((r) => r.update())")
                wait_until(first, REGISTRATION + ".then((r) => r.waiting)", 30, "the new build is not waiting")
                assert marker not in first.evaluate(PAGE_CSS), "the running page got the new build's page.css"
                # A second page starting while the first runs keeps the first build.
                second = browser.page()
                lib.open_game(browser, new_url, second)
                assert marker not in second.evaluate(PAGE_CSS), \
                    "a page started while another ran got the new build"
                assert second.evaluate(REGISTRATION)["waiting"], "the new build took over from a running page"
                second.close()
                # The next start, once no page of the game is open: the new build.
                first.close()
                time.sleep(2)  # the tabs are gone
                third = cases.page = browser.page()
                lib.open_game(browser, new_url, third)
                state = third.evaluate(REGISTRATION)
                assert state["controlled"] and not state["waiting"], "the new build did not take over: %s" % state
                assert marker in third.evaluate(PAGE_CSS), "the next start did not run the new build"
                lib.no_problems(third)
                third.close()
        finally:
            shutil.rmtree(build, ignore_errors=True)

    with cases.case("a quota error while keeping the files leaves the page on the network"):
        with cdp.serve(folder) as small_url:
            page = cases.page = browser.page()
            origin = small_url.rstrip("/")
            page.send("Storage.overrideQuotaForOrigin", {"origin": origin, "quotaSize": 200000})
            lib.open_game(browser, small_url, page)
            # The install fails on the quota: the worker is thrown away.
            ended = page.evaluate(INSTALL_ENDED)
            assert ended == "redundant", "the files were kept within a quota far below their size: %s" % ended
            lib.open_game(browser, small_url, page)
            title_shows(page)
            assert not page.evaluate(CONTROLLED), "a service worker controls the page"

cases.finish()
