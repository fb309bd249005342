"""Headless Chromium driven through the DevTools protocol, for the browser tests
and measurements (tests/web/, scripts/perf/web.py).

The browser is /usr/bin/chromium started with --remote-debugging-pipe: the
protocol's JSON messages, each ended by a NUL byte, go to it on its fd 3 and
come back on its fd 4. WebGL draws through SwiftShader, the software path.

    with serve(folder) as url, Browser() as browser:
        page = browser.page()
        page.navigate(url + "index.html")
        page.wait_for("window.tesselluxFirstFrame !== undefined", 30)
        width, height, rgb = page.canvas_pixels()
        assert not page.problems

Touch, for the tests that play as on a phone or a tablet:

    page.emulate(390, 844, ratio=3, mobile=True, touch=True)   # before navigate()
    page.tap(320, 240)                        # at a point of the canvas, in game pixels
    page.drag((320, 240), (420, 240), 0.3)    # one finger, moved in steps
    page.touch_start(100, 200, finger=0); page.touch_start(300, 200, finger=1)
    page.touch_move(120, 200, finger=0); page.touch_end(finger=1); page.touch_end(finger=0)

Points are the canvas's game pixels (0 to 640, 0 to 480), turned into the
page's CSS pixels by the canvas's box as shown; page_point() gives that box's
point, and the *_at methods take page points directly.

Also here, as the tests need them and the standard library has none: a
loopback static server with the MIME types the game's files need, and a PNG
and a 24-bit BMP decoder.
"""

import atexit
import base64
import contextlib
import fcntl
import functools
import http.server
import json
import os
import queue
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

CHROMIUM = "/usr/bin/chromium"

# The keys the game reads, as the browser reports them: key, code, and the
# Windows virtual key code that Chromium takes for both keyCode fields.
KEYS = {
    "ArrowLeft": ("ArrowLeft", "ArrowLeft", 37, ""),
    "ArrowRight": ("ArrowRight", "ArrowRight", 39, ""),
    "ArrowDown": ("ArrowDown", "ArrowDown", 40, ""),
    "ArrowUp": ("ArrowUp", "ArrowUp", 38, ""),
    "z": ("z", "KeyZ", 90, "z"),
    "x": ("x", "KeyX", 88, "x"),
    "p": ("p", "KeyP", 80, "p"),
    "s": ("s", "KeyS", 83, "s"),
    " ": (" ", "Space", 32, " "),
    "PageDown": ("PageDown", "PageDown", 34, ""),
    "Escape": ("Escape", "Escape", 27, ""),
}


class BrowserError(Exception):
    pass


class Browser:
    """One headless Chromium with a new empty profile, ended on close().

    Its window, 800 x 600 (a page of 800 x 513 CSS pixels at one device
    pixel each, less the browser's own bars), shows the game's 640 x 480
    pixels one for one (the page keeps a whole multiple that fills 85 % of
    the page's limiting side), as the tests that read the picture want."""

    def __init__(self, extra_args=(), window=(800, 600)):
        self._profile = tempfile.mkdtemp(prefix="tessellux-chromium.")
        # The pipe ends are moved above the standard ones so that the shell's
        # redirections below cannot overwrite one with another.
        to_read, to_write = os.pipe()
        from_read, from_write = os.pipe()
        child_in = fcntl.fcntl(to_read, fcntl.F_DUPFD, 10)
        child_out = fcntl.fcntl(from_write, fcntl.F_DUPFD, 10)
        os.close(to_read)
        os.close(from_write)
        args = [
            CHROMIUM,
            "--headless",
            "--no-sandbox",
            "--remote-debugging-pipe",
            # WebGL without a graphics card: SwiftShader.
            "--use-angle=swiftshader",
            "--enable-unsafe-swiftshader",
            "--disable-quic",
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--disable-extensions",
            "--mute-audio",
            "--user-data-dir=" + self._profile,
            "--window-size=%d,%d" % window,
            *extra_args,
            "about:blank",
        ]
        # Chromium reads the protocol on fd 3 and writes it on fd 4. It is
        # killed should this process die without closing it (setpriv's
        # parent death signal); its helpers end with it.
        script = 'exec setpriv --pdeathsig KILL "$@" 3<&%d 4>&%d %d<&- %d>&-' % (
            child_in, child_out, child_in, child_out)
        # The browser's own output, for a failing test to show (log_text).
        self.log = open(self._profile + ".log", "wb")
        self.process = subprocess.Popen(
            ["/bin/bash", "-c", script, "bash", *args],
            pass_fds=(child_in, child_out),
            stdin=subprocess.DEVNULL,
            stdout=self.log,
            stderr=subprocess.STDOUT,
            start_new_session=True,
        )
        os.close(child_in)
        os.close(child_out)
        self._out = to_write
        self._in = from_read
        self._next_id = 0
        self._lock = threading.Lock()
        self._replies = {}
        self._listeners = []
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        # Closed however the script ends: normally, on an error, or stopped
        # (a timeout's TERM goes through the same clean-up).
        atexit.register(self.close)
        if threading.current_thread() is threading.main_thread():
            signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))

    # The protocol.

    def _read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self._in, 1 << 16)
            except OSError:
                chunk = b""
            if not chunk:
                break
            pending += chunk
            *messages, pending = pending.split(b"\0")
            for raw in messages:
                message = json.loads(raw)
                if "id" in message:
                    box = self._replies.get(message["id"])
                    if box is not None:
                        box.put(message)
                else:
                    for listener in list(self._listeners):
                        listener(message)
        for box in list(self._replies.values()):
            box.put({"error": {"message": "the browser closed its end of the pipe"}})

    def send(self, method, params=None, session=None, timeout=60, wait=True):
        """Sends one command and returns its result; raises BrowserError on an error reply.
        With wait False it returns once the command is on its way, its reply
        dropped (input that must reach the page at the pace it was sent, not
        the pace a busy page takes it at)."""
        with self._lock:
            self._next_id += 1
            number = self._next_id
            box = queue.Queue()
            if wait:
                self._replies[number] = box
            message = {"id": number, "method": method, "params": params or {}}
            if session:
                message["sessionId"] = session
            data = json.dumps(message).encode() + b"\0"
            try:
                while data:
                    data = data[os.write(self._out, data):]
            except OSError as error:
                raise BrowserError("%s: the browser is gone (%s)" % (method, error)) from None
        if not wait:
            return {}
        try:
            reply = box.get(timeout=timeout)
        except queue.Empty:
            raise BrowserError("%s: no reply in %d s" % (method, timeout)) from None
        finally:
            del self._replies[number]
        if "error" in reply:
            raise BrowserError("%s: %s" % (method, reply["error"].get("message")))
        return reply.get("result", {})

    def listen(self, listener):
        self._listeners.append(listener)

    def page(self):
        """A new tab, attached with its events flowing (see Page)."""
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, session)
        page.target = target
        return page

    def pids(self):
        """The browser's processes: the one started and all its descendants."""
        children = {}
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open("/proc/%s/stat" % entry) as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            children.setdefault(int(fields[1]), []).append(int(entry))
        found, todo = [], [self.process.pid]
        while todo:
            pid = todo.pop()
            found.append(pid)
            todo.extend(children.get(pid, []))
        return found

    def log_text(self):
        self.log.flush()
        with open(self.log.name, errors="replace") as log:
            return log.read()

    def close(self):
        if self._profile is None:
            return
        if self.process.poll() is None:
            with contextlib.suppress(BrowserError):
                self.send("Browser.close", timeout=5)
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                # Its session holds every helper process the browser started.
                with contextlib.suppress(ProcessLookupError):
                    os.killpg(self.process.pid, 9)
                self.process.wait()
        for fd in (self._out, self._in):
            with contextlib.suppress(OSError):
                os.close(fd)
        self.log.close()
        os.unlink(self.log.name)
        shutil.rmtree(self._profile, ignore_errors=True)
        self._profile = None

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()


class Page:
    """A tab: navigation, script, keys, screenshots, and every problem it showed.

    `problems` collects, as readable lines: console errors and warnings,
    uncaught exceptions, the browser's own error and warning entries, failed
    requests and responses with a status of 400 or more. `requests` lists the
    URL of every request, in order; `received` maps each URL to the bytes that
    came over the wire for it.
    """

    def __init__(self, browser, session):
        self.browser = browser
        self.session = session
        self._fingers = {}  # finger -> its point on the page, while it touches
        self.problems = []
        self.requests = []
        self.received = {}
        self._urls = {}
        self._loaded = threading.Event()
        browser.listen(self._event)
        for domain in ("Page", "Runtime", "Log", "Network"):
            self.send(domain + ".enable")

    def send(self, method, params=None, timeout=60, wait=True):
        return self.browser.send(method, params, self.session, timeout, wait)

    def close(self):
        """Closes the tab, as the player closing it would."""
        self.browser.send("Target.closeTarget", {"targetId": self.target})

    def _event(self, message):
        if message.get("sessionId") != self.session:
            return
        method, params = message["method"], message.get("params", {})
        if method == "Page.loadEventFired":
            self._loaded.set()
        elif method == "Runtime.consoleAPICalled" and params["type"] in ("error", "warning", "assert"):
            text = " ".join(str(arg.get("value", arg.get("description", ""))) for arg in params["args"])
            self.problems.append("console %s: %s" % (params["type"], text))
        elif method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text", "")
            self.problems.append("uncaught exception: %s" % text)
        elif method == "Log.entryAdded" and params["entry"]["level"] in ("error", "warning"):
            entry = params["entry"]
            self.problems.append("browser %s: %s %s" % (entry["level"], entry["text"], entry.get("url", "")))
        elif method == "Network.requestWillBeSent":
            url = params["request"]["url"]
            self._urls[params["requestId"]] = url
            self.requests.append(url)
        elif method == "Network.responseReceived" and params["response"]["status"] >= 400:
            response = params["response"]
            self.problems.append("request failed: %s answered %d" % (response["url"], response["status"]))
        elif method == "Network.loadingFinished":
            url = self._urls.get(params["requestId"], "?")
            self.received[url] = self.received.get(url, 0) + params["encodedDataLength"]
        elif method == "Network.loadingFailed" and not params.get("canceled"):
            url = self._urls.get(params["requestId"], "?")
            self.problems.append("request failed: %s (%s)" % (url, params["errorText"]))

    def navigate(self, url, timeout=30, wait=True):
        """Loads url and waits for its load event (unless told not to)."""
        self._loaded.clear()
        result = self.send("Page.navigate", {"url": url})
        if result.get("errorText"):
            raise BrowserError("could not load %s: %s" % (url, result["errorText"]))
        if wait and not self._loaded.wait(timeout):
            raise BrowserError("%s did not finish loading in %d s" % (url, timeout))

    def before_load(self, source):
        """Runs script source in every document this tab loads from now on, before its own scripts."""
        self.send("Page.addScriptToEvaluateOnNewDocument", {"source": source})

    def evaluate(self, expression, timeout=30):
        """The value of a JavaScript expression (a promise's once settled), as JSON gives it."""
        result = self.send("Runtime.evaluate", {
            "expression": expression, "returnByValue": True, "awaitPromise": True,
            "userGesture": False}, timeout)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise BrowserError("%s threw %s" % (expression, text))
        return result["result"].get("value")

    def wait_for(self, expression, seconds):
        """Waits until expression is true; False when it still is not after seconds."""
        deadline = time.monotonic() + seconds
        while True:
            if self.evaluate("!!(%s)" % expression):
                return True
            if time.monotonic() > deadline:
                return False
            time.sleep(0.05)

    def key(self, name, hold=0.1):
        """Presses key name (see KEYS) for hold seconds, as the keyboard would."""
        self.key_down(name)
        time.sleep(hold)
        self.key_up(name)

    def key_down(self, name):
        key, code, number, text = KEYS[name]
        event = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code,
                 "windowsVirtualKeyCode": number, "nativeVirtualKeyCode": number}
        if text:
            event["text"] = event["unmodifiedText"] = text
        self.send("Input.dispatchKeyEvent", event)

    def key_up(self, name):
        key, code, number, _ = KEYS[name]
        self.send("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code,
                                             "windowsVirtualKeyCode": number,
                                             "nativeVirtualKeyCode": number})

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y,
                                                   "button": "left", "clickCount": 1})

    # Screens and touches.

    def emulate(self, width, height, ratio=1, mobile=False, touch=False):
        """Makes the tab a window of width x height CSS pixels at ratio device
        pixels a CSS pixel: with mobile, a phone's or a tablet's screen (the
        page's viewport settings apply, the screen is turned as its sides
        say); with touch, a touch screen (touch events, navigator.maxTouchPoints)."""
        portrait = height >= width
        self.send("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": mobile,
            "screenWidth": width, "screenHeight": height,
            "screenOrientation": {"type": "portraitPrimary" if portrait else "landscapePrimary",
                                  "angle": 0 if portrait else 90}})
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5})

    def page_point(self, x, y):
        """The page's point (CSS pixels) of the canvas's game pixel (x, y)."""
        box = self.evaluate("(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                            " return [r.left, r.top, r.width, r.height]; })()")
        return box[0] + x * box[2] / 640, box[1] + y * box[3] / 480

    def _touch(self, kind, wait=True):
        points = [{"x": x, "y": y, "id": finger, "radiusX": 4, "radiusY": 4, "force": 1}
                  for finger, (x, y) in sorted(self._fingers.items())]
        self.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points}, wait=wait)

    def touch_start_at(self, x, y, finger=0, wait=True):
        """Puts finger down at the page's point (x, y); with wait False the
        call does not wait for the page to take it (a gesture's timing is
        then the sender's, however busy the page)."""
        self._fingers[finger] = (x, y)
        self._touch("touchStart", wait)

    def touch_move_at(self, x, y, finger=0, wait=True):
        self._fingers[finger] = (x, y)
        self._touch("touchMove", wait)

    def touch_end(self, finger=0):
        """Lifts finger; the others stay down."""
        self._fingers.pop(finger, None)
        # The protocol lifts a finger by leaving it out of the next event,
        # and ends the touch with an event of no points.
        self._touch("touchMove" if self._fingers else "touchEnd")

    def touch_cancel(self):
        """The system takes every finger away (a call, a notification)."""
        self._fingers.clear()
        self._touch("touchCancel")

    def touch_start(self, x, y, finger=0):
        """Puts finger down at the canvas's game pixel (x, y)."""
        self.touch_start_at(*self.page_point(x, y), finger=finger)

    def touch_move(self, x, y, finger=0):
        self.touch_move_at(*self.page_point(x, y), finger=finger)

    def tap_at(self, x, y, hold=0.05):
        """A tap of one finger at the page's point (x, y), down for hold
        seconds as sent (a busy page takes both later, not longer apart)."""
        self.touch_start_at(x, y, wait=False)
        time.sleep(hold)
        self.touch_end()

    def tap(self, x, y, hold=0.05):
        """A tap at the canvas's game pixel (x, y)."""
        self.tap_at(*self.page_point(x, y), hold=hold)

    def drag(self, start, end, seconds=0.3, steps=10, finger=0):
        """One finger from the canvas's game pixel start to end, in steps
        over seconds, then lifted."""
        (x0, y0), (x1, y1) = self.page_point(*start), self.page_point(*end)
        self.touch_start_at(x0, y0, finger, wait=False)
        for step in range(1, steps + 1):
            time.sleep(seconds / steps)
            self.touch_move_at(x0 + (x1 - x0) * step / steps, y0 + (y1 - y0) * step / steps, finger, wait=False)
        self.touch_end(finger)

    def screenshot_png(self, clip=None):
        params = {"format": "png"}
        if clip:
            params["clip"] = clip
        return base64.b64decode(self.send("Page.captureScreenshot", params)["data"])

    def canvas_png(self, region=(0, 0, 640, 480)):
        """The canvas as shown, as a PNG of one pixel a game pixel (scaled
        from its box on the page): the whole 640 x 480 or region, a
        rectangle (x, y, width, height) of it."""
        box = self.evaluate("(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                            " return [r.left + scrollX, r.top + scrollY, r.width, r.height, devicePixelRatio]; })()")
        if not box or box[2] <= 0 or box[3] <= 0:
            raise BrowserError("the canvas has no box on the page: %r" % (box,))
        size = box[2] / 640  # of a game pixel on the page
        x, y, width, height = region
        # The screenshot's scale counts in device pixels.
        clip = {"x": box[0] + x * size, "y": box[1] + y * size, "width": width * size, "height": height * size,
                "scale": 1 / size / box[4]}
        return self.screenshot_png(clip)

    def canvas_pixels(self, region=(0, 0, 640, 480)):
        """The canvas as shown, or region of it: (width, height, RGB bytes, 3 a pixel, row after row)."""
        return decode_png(self.canvas_png(region))


# Serving a folder on the loopback interface.

class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    # Browsers compile WebAssembly as it streams in only when it comes as
    # application/wasm; the rest are set too so that nothing hangs on the
    # machine's /etc/mime.types.
    extensions_map = {
        ".html": "text/html; charset=utf-8",
        ".js": "text/javascript; charset=utf-8",
        ".css": "text/css; charset=utf-8",
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".png": "image/png",
        ".webmanifest": "application/manifest+json",
        ".txt": "text/plain; charset=utf-8",
        "": "application/octet-stream",
    }

    def end_headers(self):
        # Every load of a test or a measurement comes from the server, never a cache.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *_):
        pass


@contextlib.contextmanager
def serve(folder):
    """Serves folder on 127.0.0.1 at a free port; yields the base URL, ending in '/'."""
    handler = functools.partial(_QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield "http://127.0.0.1:%d/" % server.server_address[1]
    finally:
        server.shutdown()
        server.server_close()


# Pictures.

def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode_png(data):
    """An 8-bit RGB or RGBA PNG, not interlaced: (width, height, RGB bytes)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    position, idat, header = 8, [], None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
        position += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("only 8-bit RGB or RGBA PNGs without interlacing, not depth %d type %d" % (depth, colour))
    channels = 3 if colour == 2 else 4
    stride = width * channels
    raw = zlib.decompress(b"".join(idat))
    previous = bytearray(stride)
    rows = []
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, previous))
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                corner = previous[i - channels] if i >= channels else 0
                line[i] = (line[i] + _paeth(left, previous[i], corner)) & 255
        elif kind != 0:
            raise ValueError("PNG row filter %d" % kind)
        rows.append(bytes(line))
        previous = line
    pixels = b"".join(rows)
    if channels == 4:
        # The alpha is dropped: screenshots are opaque, and the pictures the
        # tests compare are drawn where nothing shows through.
        pixels = bytes(b for i, b in enumerate(pixels) if i % 4 != 3)
    return width, height, pixels


def decode_bmp(data):
    """A 24-bit uncompressed BMP: (width, height, RGB bytes, top row first)."""
    if data[:2] != b"BM":
        raise ValueError("not a BMP")
    offset = struct.unpack("<I", data[10:14])[0]
    width, height, _, bits, compression = struct.unpack("<iiHHI", data[18:34])
    if bits != 24 or compression != 0:
        raise ValueError("only 24-bit uncompressed BMPs, not %d bits" % bits)
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        start = offset + y * stride
        row = data[start:start + width * 3]
        rgb = bytearray(len(row))
        rgb[0::3], rgb[1::3], rgb[2::3] = row[2::3], row[1::3], row[0::3]
        rows.append(bytes(rgb))
    if height > 0:
        rows.reverse()
    return width, abs(height), b"".join(rows)


def read_picture(path):
    with open(path, "rb") as file:
        data = file.read()
    return decode_bmp(data) if data[:2] == b"BM" else decode_png(data)
