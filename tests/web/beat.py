#!/usr/bin/env python3
"""The Timeline on the music's beat in the browser: while the play music
plays, the game's frames follow it, so the Timeline (a column every 30
frames, the music 120 beats a minute) steps on every beat, half a second of
the page's audio clock apart, and a stall of the page does not leave it
behind.

A game is started with Z (which also starts the game's AudioContext). A
loop in the page, on every animation frame, reads the Timeline's column off
the canvas (one line of pixels through a few rows of the field, compared
with the middle of Data/timeline.bmp) and notes, for each new column, the
AudioContext's time at that animation frame and at the one before.
Halfway through, the loop keeps the page's thread busy for 300 ms once, as
a slow page would: the audio plays on, the game's frames stop.

- a game plays with sound: the AudioContext is running and its time
  advances, and the field shows the Timeline.
- the Timeline keeps the beat: the steps before the stall, in audio time,
  against step k at first + k * 0.5 s (k counted from the columns moved,
  so a step a whole beat late cannot pass for the next one): the slope of
  the line fitted to them within 1 % of 0.5 s, and every step shown within
  50 ms of its time on the line (a step is drawn between the animation
  frame that first shows it and the one before; on an idle machine all
  are within one frame).
- back on the beat after a stall: the steps from half a second after the
  stall on the same line, every one within 50 ms; a game that drops the
  stalled time instead of catching up is 300 ms behind.

The offsets (p50 and largest) and the slope are printed.

Usage: beat.py BUILD_FOLDER
"""

import json
import os
import statistics
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import cdp  # noqa: E402
import lib  # noqa: E402

# Seconds of play watched before the stall, and after it.
BEFORE_STALL, AFTER_STALL = 5.5, 6.0
STALL_MS = 300
# The steps that fall due during the stall or this soon after it are not
# held to the beat: the game is catching up.
SETTLING = 0.5
BEAT = 0.5
# Wide enough for a machine kept busy by other builds (the page's thread and
# its audio events then run late now and then); a game that does not follow
# the music is far outside them (its steps drift by a fifth, or lose a stall).
SLOPE_TOLERANCE = 0.01
OFFSET_TOLERANCE = 0.05
# A step seen at most this long after the frame before is timed closely
# enough for the slope (three frames at 60 Hz: a busy machine skips some).
NARROW = 0.05
# The rows of the field read (no piece reaches the lower ones in a few
# seconds; a block hides the Timeline in its cell only) and the columns of a
# cell compared with the Timeline's picture, on the cell's middle row.
ROWS_READ = (2, 5, 8, 11)
MARK_POINTS = (9, 12, 15)
# Per channel, the most a compared pixel may differ from the picture's.
MARK_TOLERANCE = 24

# Every WebGL canvas keeps its picture after it is shown, so that the loop
# reads the last frame drawn whenever it runs.
KEEP_PICTURE = """(() => {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, options) {
    if (String(kind).startsWith('webgl')) options = Object.assign({}, options, {preserveDrawingBuffer: true});
    return getContext.call(this, kind, options);
  };
})()"""

# The loop in the page: window.tesselluxBeat.steps gets [column, audio time
# of the animation frame before, audio time, performance time] for each
# column first seen; the stall is noted in window.tesselluxBeat.stall as
# [start, end] in performance time.
WATCH = """(() => {
  const settings = %s;
  const audio = Module.SDL2.audioContext;
  const canvas = document.getElementById('canvas');
  const probe = document.createElement('canvas');
  probe.width = settings.width;
  probe.height = settings.height;
  const context = probe.getContext('2d', {willReadFrequently: true});
  context.imageSmoothingEnabled = false;
  const beat = window.tesselluxBeat = {steps: [], stall: null, frames: 0, clock: ''};
  const started = performance.now();
  let last = null;
  let previous = null;

  // The audio clock at performance time now: from the output's last
  // timestamp when the browser gives one, else the context's time.
  function audioTime(now) {
    const stamp = audio.getOutputTimestamp ? audio.getOutputTimestamp() : null;
    if (stamp && stamp.performanceTime > 0) {
      beat.clock = 'output timestamp';
      return stamp.contextTime + (now - stamp.performanceTime) / 1000;
    }
    beat.clock = 'currentTime';
    return audio.currentTime;
  }

  function column() {
    const scale = canvas.width / 640;
    context.drawImage(canvas, settings.left * scale, settings.top * scale, settings.width * scale,
                      settings.height * scale, 0, 0, settings.width, settings.height);
    const found = new Set();
    for (const y of settings.lines) {
      const line = context.getImageData(0, y, settings.width, 1).data;
      for (let c = 0; c < settings.columns; ++c) {
        const mark = settings.points.every(([x, colour]) => colour.every(
            (value, channel) => Math.abs(line[4 * (settings.cell * c + x) + channel] - value) <= settings.tolerance));
        if (mark) found.add(c);
      }
    }
    return found.size === 1 ? found.values().next().value : null;
  }

  function frame(time) {
    beat.frames += 1;
    const seen = column();
    if (seen !== null && seen !== last && previous !== null) {
      beat.steps.push([seen, audioTime(previous), audioTime(time), time]);
    }
    if (seen !== null) last = seen;
    previous = time;
    if (beat.stall === null && performance.now() - started >= settings.stallAfter) {
      const start = performance.now();
      while (performance.now() - start < settings.stallMs) {}
      beat.stall = [start, performance.now()];
    }
    requestAnimationFrame(frame);
  }
  requestAnimationFrame(frame);
})()"""

AUDIO = ("(() => { const s = window.Module && Module.SDL2; const a = s && s.audioContext;"
         " return a ? [a.state, a.currentTime] : null; })()")


def watch_settings():
    """What the page's loop reads: the field's lines through the middle of
    ROWS_READ, and the Timeline picture's colours at MARK_POINTS."""
    width, _, rgb = cdp.read_picture(os.path.join(lib.DATA, "timeline.bmp"))
    middle = lib.CELL // 2
    points = [[x, list(rgb[3 * (middle * width + x):3 * (middle * width + x) + 3])] for x in MARK_POINTS]
    return {"left": lib.ORIGIN_X, "top": lib.ORIGIN_Y, "width": lib.CELL * lib.COLUMNS,
            "height": lib.CELL * lib.ROWS, "cell": lib.CELL, "columns": lib.COLUMNS,
            "lines": [lib.CELL * row + middle for row in ROWS_READ], "points": points,
            "tolerance": MARK_TOLERANCE, "stallAfter": 1000 * BEFORE_STALL, "stallMs": STALL_MS}


class Step:
    """A column seen: k the columns moved since the first one seen, and the
    audio times of the animation frame that first showed it and of the one
    before, which did not (it was drawn between the two)."""

    def __init__(self, k, unseen, seen, performance):
        self.k, self.unseen, self.seen, self.performance = k, unseen, seen, performance

    def offset(self, line):
        """How far, in seconds, the step was shown from its time on line:
        0 when that time is between the two frames, > 0 when shown late."""
        due = line(self.k)
        return min(0.0, self.seen - due) + max(0.0, self.unseen - due)

    def middle(self):
        return (self.unseen + self.seen) / 2


def beats(steps):
    """The steps after the first column seen."""
    counted, k = [], 0
    for (before, _, _, _), (after, unseen, seen, performance) in zip(steps, steps[1:]):
        k += (after - before) % lib.COLUMNS
        counted.append(Step(k, unseen, seen, performance))
    return counted


def narrow(steps):
    """The steps seen at most NARROW after the frame before: those whose time is known closely."""
    return [step for step in steps if step.seen - step.unseen <= NARROW]


def fit(points):
    """Least squares line through (x, y) points: (intercept, slope)."""
    mean_x = statistics.fmean(x for x, _ in points)
    mean_y = statistics.fmean(y for _, y in points)
    slope = (sum((x - mean_x) * (y - mean_y) for x, y in points)
             / sum((x - mean_x) ** 2 for x, _ in points))
    return mean_y - slope * mean_x, slope


def offsets_text(offsets):
    sizes = [abs(offset) for offset in offsets]
    return "p50 %.1f ms, largest %.1f ms over %d steps" % (
        1000 * statistics.median(sizes), 1000 * max(sizes), len(sizes))


def late_steps(steps, line):
    return ", ".join("step %d %+.0f ms (seen %.0f ms after the frame before)" % (
        step.k, 1000 * step.offset(line), 1000 * (step.seen - step.unseen))
        for step in steps if abs(step.offset(line)) > OFFSET_TOLERANCE)


folder = lib.web_folder()
cases = lib.Cases()

with cdp.serve(folder) as url, cdp.Browser() as browser:
    page = cases.page = browser.page()
    page.before_load(KEEP_PICTURE)
    record = None
    with cases.case("a game plays with sound"):
        lib.open_game(browser, url, page)
        # Z again every 2 s while the title shows: on a busy machine the
        # title may not take the first (a second Z in a game only turns the piece).
        reader = lib.FieldReader()
        deadline = time.monotonic() + 10
        while True:
            page.key("z")
            pressed = time.monotonic()
            while (lib.timeline_column(reader.read(page.canvas_pixels()[2])) is None
                   and time.monotonic() < pressed + 2):
                time.sleep(0.2)
            if lib.timeline_column(reader.read(page.canvas_pixels()[2])) is not None:
                break
            assert time.monotonic() < deadline, "no game's Timeline on the canvas 10 s after Z"
        assert page.wait_for("document.getElementById('canvas') && window.Module && Module.SDL2"
                             " && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running'", 5), \
            "the game's AudioContext does not run after Z: %r (state, time)" % (page.evaluate(AUDIO),)
        _, first = page.evaluate(AUDIO)
        time.sleep(0.5)
        _, second = page.evaluate(AUDIO)
        assert second - first >= 0.25, \
            "the AudioContext's time went from %.3f to %.3f in 0.5 s" % (first, second)
        page.evaluate(WATCH % json.dumps(watch_settings()))
        time.sleep(BEFORE_STALL + AFTER_STALL)
        record = page.evaluate("window.tesselluxBeat")
        print("%d animation frames, %d columns seen, audio clock from the %s" % (
            record["frames"], len(record["steps"]), record["clock"]))

    if record is None:
        cases.finish()
    steps = beats(record["steps"])
    stall_start, stall_end = record["stall"] or (float("inf"), float("inf"))
    before = [step for step in steps if step.performance < stall_start]
    after = [step for step in steps if step.performance > stall_end + 1000 * SETTLING]
    first = slope = None

    with cases.case("the Timeline keeps the beat"):
        known = narrow(before)
        assert len(known) >= 6, "only %d Timeline steps seen closely before the stall: %s" % (
            len(known), record["steps"])
        _, slope = fit([(step.k, step.middle()) for step in known])
        # The line's start: the middle of the steps' own, each step's time less its beats.
        first = statistics.median(step.middle() - BEAT * step.k for step in known)
        offsets = [step.offset(lambda k: first + BEAT * k) for step in before]
        print("before the stall: slope %.4f s a step (%+.2f %%) over %d steps, offsets %s" % (
            slope, 100 * (slope / BEAT - 1), len(known), offsets_text(offsets)))
        assert abs(slope / BEAT - 1) <= SLOPE_TOLERANCE, \
            "the steps come %.4f s apart in audio time, not %.1f s" % (slope, BEAT)
        assert all(abs(offset) <= OFFSET_TOLERANCE for offset in offsets), \
            "steps off the beat: " + late_steps(before, lambda k: first + BEAT * k)

    with cases.case("back on the beat after a stall"):
        assert record["stall"], "the page was never stalled"
        assert first is not None, "no beat to compare with (see the case above)"
        assert len(after) >= 6, "only %d Timeline steps seen after the stall: %s" % (
            len(after), record["steps"])
        offsets = [step.offset(lambda k: first + BEAT * k) for step in after]
        _, whole = fit([(step.k, step.middle()) for step in narrow(before + after)])
        print("after a stall of %.0f ms: offsets %s; slope over the whole run %.4f s a step (%+.2f %%)" % (
            stall_end - stall_start, offsets_text(offsets), whole, 100 * (whole / BEAT - 1)))
        assert all(abs(offset) <= OFFSET_TOLERANCE for offset in offsets), \
            "steps off the beat after the stall (which ended at %.0f ms): %s; all steps: %s" % (
                stall_end, late_steps(after, lambda k: first + BEAT * k),
                ", ".join("%d at %.0f ms" % (step.k, step.performance) for step in steps))

    with cases.case("no errors while playing"):
        lib.no_problems(page)

cases.finish()
