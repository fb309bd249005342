#!/usr/bin/env python3
"""The browser build's figures (run by scripts/perf/web.sh, which builds it):

- what a player downloads: every file the page asked for (as the browser's
  network events list them, from the page to the data package and the
  icon), each compressed with gzip -9, as a server would send it; budget
  4 MB in all;
- the first title frame: window.tesselluxFirstFrame (performance.now() at the
  game's first presented frame, counted from the start of the navigation),
  from the loopback server, median of LOADS loads each in a new browser with
  a new profile; budget 1.5 s;
- a first visit over a mobile connection: the same first title frame in a
  new browser with a new profile, its network slowed by the browser's own
  emulation (Network.emulateNetworkConditions) to 4 Mbit/s with 100 ms round
  trips (budget 4 s) and to 1.6 Mbit/s with 150 ms, from a loopback server
  that compresses as static hosts do (gzip, for the text types and the
  WebAssembly, when the browser accepts it), median of LOADS loads each;
- CPU: the user and system time of all the browser's processes over 10 s on
  the title and over 10 s of play (Z, then a key now and then), as percent
  of one core, with the load average beside it: in the tests' window
  (800 x 600, the picture shown one for one), and on a phone held sideways
  (844 x 390 CSS pixels at 3 device pixels each, the picture enlarged to
  3 times and filtered down to 1560 x 1170 device pixels).

Usage: web.py WEB_FOLDER [LOADS]
"""

import functools
import gzip
import http.server
import os
import statistics
import sys
import threading
import time
import urllib.parse

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
import cdp  # noqa: E402

SIZE_BUDGET = 4 * 1000 * 1000
FIRST_FRAME_BUDGET_MS = 1500
FIRST_FRAME_SECONDS = 60
FIRST_VISIT_BUDGET_MS = 4000
# The connections of a first visit: name, bits a second down and up, and
# the round trip's latency in ms; the budget for each, or None when the
# figure is only reported.
CONNECTIONS = (
    ("4 Mbit/s, 100 ms", 4e6, 1e6, 100, FIRST_VISIT_BUDGET_MS),
    ("1.6 Mbit/s, 150 ms", 1.6e6, 0.75e6, 150, None),
)
TICKS = os.sysconf("SC_CLK_TCK")


def verdict(ok):
    return "within budget" if ok else "OVER BUDGET"


def open_game(browser, url, page=None):
    page = page or browser.page()
    page.navigate(url + "index.html")
    if not page.wait_for("window.tesselluxFirstFrame !== undefined", FIRST_FRAME_SECONDS):
        sys.exit("web.py: no first frame within %d s; problems: %s" % (FIRST_FRAME_SECONDS, page.problems))
    return page


def sizes(folder, url):
    with cdp.Browser() as browser:
        page = open_game(browser, url)
        # Whatever the page fetches once the game runs is counted too: the
        # files that come after the title.
        if not page.wait_for("(Module.laterFiles || []).every((path) => !Module.laterFile(path))", 30):
            print("  (the files that come after the title were not all in after 30 s)")
        time.sleep(0.5)
        requests = list(dict.fromkeys(page.requests))
    print("files the page loads, as sent compressed with gzip -9:")
    print("  %-24s %12s %12s" % ("file", "bytes", "gzip -9"))
    total_raw = total_packed = 0
    for request in requests:
        name = urllib.parse.urlparse(request).path.lstrip("/") or "index.html"
        path = os.path.join(folder, name)
        if not os.path.isfile(path):
            print("  %-24s %12s %12s  (not served)" % (name, "-", "-"))
            continue
        with open(path, "rb") as file:
            data = file.read()
        packed = len(gzip.compress(data, 9))
        total_raw += len(data)
        total_packed += packed
        print("  %-24s %12d %12d" % (name, len(data), packed))
    print("  %-24s %12d %12d" % ("total", total_raw, total_packed))
    print("web download: %.2f MB with gzip -9 (%d files, %.2f MB as they are); budget under %.0f MB: %s"
          % (total_packed / 1e6, len(requests), total_raw / 1e6, SIZE_BUDGET / 1e6,
             verdict(total_packed < SIZE_BUDGET)))


# Milestones of a load, in ms from the navigation's start: the last of the
# game's three files in, the program ready to start (WebAssembly compiled,
# data unpacked), and the first title frame presented.
MILESTONES = """(() => {
  const ends = performance.getEntriesByType('resource')
    .filter((entry) => /tessellux\\.(js|wasm|data)$/.test(entry.name)).map((entry) => entry.responseEnd);
  return [Math.max(...ends), window.tesselluxRuntimeReady, window.tesselluxFirstFrame];
})()"""


def first_frames(url, loads):
    runs = []
    for _ in range(loads):
        with cdp.Browser() as browser:
            runs.append(open_game(browser, url).evaluate(MILESTONES))
    medians = [statistics.median(run[i] for run in runs if run[i] is not None) for i in range(3)]
    print("web first title frame: %.0f ms from navigation, median of %d loads (runs: %s); budget under %d ms: %s"
          % (medians[2], loads, " ".join("%.0f" % run[2] for run in runs), FIRST_FRAME_BUDGET_MS,
             verdict(medians[2] < FIRST_FRAME_BUDGET_MS)))
    print("  of which (medians): files downloaded at %.0f ms, program ready at %.0f ms, first frame at %.0f ms"
          % tuple(medians))


class _StaticHost(http.server.BaseHTTPRequestHandler):
    """Serves a folder as a static host does: keep-alive, and the text types
    and the WebAssembly compressed with gzip when the request accepts it
    (each file compressed once); other types as they are."""

    protocol_version = "HTTP/1.1"
    TYPES = {
        ".html": "text/html; charset=utf-8",
        ".js": "text/javascript; charset=utf-8",
        ".css": "text/css; charset=utf-8",
        ".json": "application/json",
        ".webmanifest": "application/manifest+json",
        ".svg": "image/svg+xml",
        ".txt": "text/plain; charset=utf-8",
        ".wasm": "application/wasm",
        ".png": "image/png",
        ".ogg": "audio/ogg",
        ".wav": "audio/wav",
    }
    COMPRESSED = ("text/", "application/javascript", "application/json", "application/manifest+json",
                  "image/svg+xml", "application/wasm")

    def __init__(self, *args, folder, packed, **kwargs):
        self.folder = folder
        self.packed = packed
        super().__init__(*args, **kwargs)

    def do_GET(self):  # noqa: N802 (the standard library's name)
        name = os.path.normpath(urllib.parse.unquote(urllib.parse.urlparse(self.path).path).lstrip("/")
                                or "index.html")
        path = os.path.join(self.folder, name)
        if name.startswith("..") or not os.path.isfile(path):
            self.send_error(404)
            return
        kind_of = self.TYPES.get(os.path.splitext(name)[1], "application/octet-stream")
        with open(path, "rb") as file:
            body = file.read()
        packed = kind_of.startswith(self.COMPRESSED) and "gzip" in self.headers.get("Accept-Encoding", "")
        if packed:
            if path not in self.packed:
                self.packed[path] = gzip.compress(body, 6)
            body = self.packed[path]
        self.send_response(200)
        self.send_header("Content-Type", kind_of)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Vary", "Accept-Encoding")
        if packed:
            self.send_header("Content-Encoding", "gzip")
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *_):
        pass


class _QuietServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser closed at the end of a load drops its connections.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


def first_visits(folder, loads):
    handler = functools.partial(_StaticHost, folder=folder, packed={})
    server = _QuietServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d/" % server.server_address[1]
    try:
        for name, down, up, latency, budget in CONNECTIONS:
            runs = []
            for _ in range(loads):
                with cdp.Browser() as browser:
                    page = browser.page()
                    page.send("Network.emulateNetworkConditions", {
                        "offline": False, "latency": latency,
                        "downloadThroughput": down / 8, "uploadThroughput": up / 8})
                    page.navigate(url + "index.html", wait=False)
                    if not page.wait_for("window.tesselluxFirstFrame !== undefined", FIRST_FRAME_SECONDS):
                        sys.exit("web.py: no first frame within %d s at %s; problems: %s"
                                 % (FIRST_FRAME_SECONDS, name, page.problems))
                    runs.append(page.evaluate(MILESTONES))
            medians = [statistics.median(run[i] for run in runs if run[i] is not None) for i in range(3)]
            line = "web first visit at %s: title after %.2f s, median of %d loads (runs: %s)" % (
                name, medians[2] / 1000, loads, " ".join("%.2f" % (run[2] / 1000) for run in runs))
            if budget is not None:
                line += "; budget under %.0f s: %s" % (budget / 1000, verdict(medians[2] < budget))
            print(line)
            print("  of which (medians): files downloaded at %.2f s, program ready at %.2f s"
                  % (medians[0] / 1000, medians[1] / 1000))
    finally:
        server.shutdown()
        server.server_close()


def kind(pid):
    """What a Chromium process does: its --type (renderer, gpu-process, utility
    and which service), or browser for the main one."""
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as cmdline:
            # Chromium's helpers rewrite theirs as one line of words.
            arguments = cmdline.read().decode(errors="replace").replace("\0", " ").split()
    except OSError:
        return "gone"
    kinds = [argument.split("=", 1)[1] for argument in arguments if argument.startswith("--type=")]
    services = [argument.split("=", 1)[1].rsplit(".", 1)[-1] for argument in arguments
                if argument.startswith("--utility-sub-type=")]
    return (kinds[0] if kinds else "browser") + ("/" + services[0] if services else "")


def ticks(pids):
    """User + system clock ticks of each process still there."""
    found = {}
    for pid in pids:
        try:
            with open("/proc/%d/stat" % pid) as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        found[pid] = int(fields[11]) + int(fields[12])
    return found


def cpu_over(browser, seconds):
    """Percent of one core all of the browser's processes used over seconds of
    wall time: the total, and each kind of process's share."""
    before = ticks(browser.pids())
    started = time.monotonic()
    time.sleep(seconds)
    after = ticks(browser.pids())
    elapsed = time.monotonic() - started
    # A process started meanwhile counts from 0; one that ended meanwhile is lost.
    shares = {}
    for pid, value in after.items():
        shares[kind(pid)] = shares.get(kind(pid), 0) + 100 * (value - before.get(pid, 0)) / TICKS / elapsed
    return sum(shares.values()), shares


def by_kind(shares):
    return ", ".join("%s %.1f" % (name, share) for name, share in sorted(shares.items(), key=lambda item: -item[1])
                     if share >= 0.05)


def load_average():
    with open("/proc/loadavg") as loadavg:
        return " ".join(loadavg.read().split()[:3])


# The phone the CPU is measured on as well: (width, height, device pixel ratio).
PHONE = (844, 390, 3)


def cpu(url, phone=False):
    with cdp.Browser() as browser:
        page = None
        if phone:
            page = browser.page()
            page.emulate(*PHONE, mobile=True, touch=True)
        page = open_game(browser, url, page)
        # Start-up is over, and so is the keeping of the page's files for
        # starting with no network, which follows the first frame.
        page.evaluate("(navigator.serviceWorker && document.querySelector(\"link[rel=manifest]\")) ? navigator.serviceWorker.ready.then(() => true) : true", timeout=60)
        time.sleep(2)
        title = cpu_over(browser, 10)
        title_load = load_average()
        page.key("z")
        time.sleep(1)
        # A player's keys: one every 0.7 s or so, from another thread.
        stop = threading.Event()

        def play():
            keys = ["ArrowLeft", "z", "ArrowRight", "ArrowDown", "x", "ArrowLeft"]
            turn = 0
            while not stop.wait(0.7):
                page.key(keys[turn % len(keys)], 0.08)
                turn += 1

        player = threading.Thread(target=play, daemon=True)
        player.start()
        playing = cpu_over(browser, 10)
        stop.set()
        player.join()
        play_load = load_average()
        problems = page.problems
    where = " (phone %d x %d at %d)" % PHONE if phone else ""
    print("web cpu title%s: %.1f %% of one core, all of Chromium's processes, 10 s (load average %s)"
          % (where, title[0], title_load))
    print("  by process: " + by_kind(title[1]))
    print("web cpu play%s:  %.1f %% of one core, all of Chromium's processes, 10 s (load average %s)"
          % (where, playing[0], play_load))
    print("  by process: " + by_kind(playing[1]))
    if problems:
        print("the page had problems meanwhile:\n  " + "\n  ".join(problems))


def main():
    if len(sys.argv) not in (2, 3) or not os.path.isfile(os.path.join(sys.argv[1], "tessellux.js")):
        sys.exit(__doc__)
    folder = os.path.abspath(sys.argv[1])
    loads = int(sys.argv[2]) if len(sys.argv) == 3 else 5
    with cdp.serve(folder) as url:
        sizes(folder, url)
        first_frames(url, loads)
    first_visits(folder, loads)
    with cdp.serve(folder) as url:
        cpu(url)
        cpu(url, phone=True)


if __name__ == "__main__":
    main()
