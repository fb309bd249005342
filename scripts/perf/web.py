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
- CPU: the user and system time of all the browser's processes over 10 s on
  the title and over 10 s of play (Z, then a key now and then), as percent
  of one core, with the load average beside it: in the tests' window
  (800 x 600, the picture shown one for one), and on a phone held sideways
  (844 x 390 CSS pixels at 3 device pixels each, the picture enlarged to
  3 times and filtered down to 1560 x 1170 device pixels).

Usage: web.py WEB_FOLDER [LOADS]
"""

import gzip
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
        # Whatever the game fetches once it runs is counted too.
        time.sleep(2)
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
        cpu(url)
        cpu(url, phone=True)


if __name__ == "__main__":
    main()
