#!/usr/bin/env python3
"""The Timeline's steps against the music as heard, for scripts/perf/sync.sh.

    sync.py RAW STAMPS FRAMELOG [--pacing-seconds S] [--steps FILE] [--sink-ahead-ms MS]

RAW: the null sink's monitor as parec recorded it (s16le, 2 channels,
44.1 kHz); STAMPS: stamp.py's arrival times of its chunks (CLOCK_MONOTONIC);
FRAMELOG: tessellux-measure's log of every frame and its present; FILE
receives every step's number, frame and offset in ms, a line each.

The recording's sample index is turned into CLOCK_MONOTONIC time by the
lower envelope of the arrival stamps (a chunk arrives no earlier than its last
sample was rendered, and sometimes late), plus MS: a null sink renders each
block up to its latency before it plays it, and its monitor passes the block
on at once, so the last sample of a chunk arrives that long before it is
played (sync.sh gives the sink's configured latency). The music's first sample is not
silent, so the first non-silent sample of the recording is beat 0; beat k is
k * 22,050 samples of music after it, the stretch of silence a pause leaves
left out, and with it the music heard twice around the pause (the game goes
on from the sample heard when it paused, so its fade-out comes again). Step k of the
Timeline (its k-th move, the first being at the music's start) is on screen
at the present of the first shown frame at or after the frame it moved in;
its offset is that time minus beat k's. Where the log has the game's own
music clock (when it put the music's start), the steps' offsets are split in
two: where the clock put beat k against when it was heard, and the step's
present against where the clock put it. Prints key=value lines.
"""
import math
import re
import struct
import sys

RATE = 44100
FRAME_BYTES = 4
BEAT_SAMPLES = RATE // 2


def percentile(values, p):
    ordered = sorted(values)
    if not ordered:
        return float("nan")
    index = min(len(ordered) - 1, max(0, int(round(p / 100 * (len(ordered) - 1)))))
    return ordered[index]


def sample_clock(stamps_path, onset):
    """Returns (a, b, spread): sample index i was heard at a + b * i (ns).

    Only the stamps from the music's start on count: an idle null sink makes
    few samples, and its sample count runs with the clock only while a
    stream plays. The earliest stamp of each of 20 stretches lies close above
    the true line; a least-squares line through those gives the slope, and a
    puts the line under every stamp, touching the earliest. `spread` (ms) is
    how far the stretches' earliest stamps lie above the line at most."""
    points = []
    with open(stamps_path) as stamps:
        for line in stamps:
            received, ns = line.split()
            sample = int(received) // FRAME_BYTES
            if sample > onset + RATE // 10:
                points.append((sample, int(ns)))
    nominal = 1e9 / RATE
    size = max(1, len(points) // 20)
    lowest = [min(points[i : i + size], key=lambda p: p[1] - nominal * p[0]) for i in range(0, len(points), size)]
    n = len(lowest)
    mean_x = sum(x for x, _ in lowest) / n
    mean_y = sum(y for _, y in lowest) / n
    sxx = sum((x - mean_x) ** 2 for x, _ in lowest)
    slope = sum((x - mean_x) * (y - mean_y) for x, y in lowest) / sxx if sxx > 0 else nominal
    intercept = min(ns - slope * sample for sample, ns in points)
    spread = max(ns - slope * sample - intercept for sample, ns in lowest) / 1e6
    return intercept, slope, spread


def mono(data, start, count, step=1):
    """The sum of both channels of `count` samples from `start`, every `step`."""
    values = []
    for i in range(start, start + count * step, step):
        offset = i * FRAME_BYTES
        if offset + FRAME_BYTES > len(data):
            break
        left, right = struct.unpack_from("<hh", data, offset)
        values.append(left + right)
    return values


def likeness(a, b):
    num = sum(x * y for x, y in zip(a, b))
    den = math.sqrt(sum(x * x for x in a) * sum(y * y for y in b))
    return num / den if den > 0 else 0.0


def heard_again(data, gap_start, gap_end):
    """Samples of music heard before a pause and again after it: the game goes
    on from the sample it had heard when it paused, so the fade-out and what
    was queued behind it come again. A stretch from before the pause (scaled
    by the fade, but the same samples) is looked for in the half second after
    it, taken first from 10 ms before the silence, then from further back
    (the deepest part of a fade can differ too much in shape); returns how
    much music before the pause's start comes again (0 when nothing
    matches)."""
    window = 256
    for back in (RATE // 100, 3 * RATE // 100, 6 * RATE // 100):
        before = gap_start - back - window
        if before < 0:
            return 0
        wanted = mono(data, before, window)
        found = max(range(gap_end, gap_end + RATE // 2), key=lambda q: likeness(mono(data, q, window), wanted))
        if likeness(mono(data, found, window), wanted) >= 0.99:
            return gap_start - before + found - gap_end
    return 0


def read_log(path):
    """(frames, events, music starts): frames as (frame, present, column,
    counter, scene); the music's start by the game's clock at each frame (0:
    none; a log of an older build has no such column)."""
    frames, events, starts = [], [], {}
    with open(path) as log:
        for line in log:
            fields = line.split()
            if line.startswith("#"):
                events.append((fields[1], int(fields[2]), int(fields[3]), int(fields[4])))
            else:
                frames.append(tuple(int(f) for f in fields[:5]))
                if len(fields) > 5:
                    starts[frames[-1][0]] = int(fields[5])
    return frames, events, starts


def main():
    raw_path, stamps_path, log_path = sys.argv[1:4]
    pacing_seconds = 60.0
    if "--pacing-seconds" in sys.argv:
        pacing_seconds = float(sys.argv[sys.argv.index("--pacing-seconds") + 1])
    with open(raw_path, "rb") as raw:
        data = raw.read()
    data = data[: len(data) // FRAME_BYTES * FRAME_BYTES]
    ahead_ns = 0.0
    if "--sink-ahead-ms" in sys.argv:
        ahead_ns = float(sys.argv[sys.argv.index("--sink-ahead-ms") + 1]) * 1e6

    def time_of(sample):
        return intercept + slope * sample + ahead_ns

    first = len(data) - len(data.lstrip(b"\x00"))
    if first >= len(data):
        sys.exit("sync.py: the recording is silent")
    onset = first // FRAME_BYTES
    intercept, slope, spread = sample_clock(stamps_path, onset)
    # Stretches of digital silence (the music has none as long as 100
    # samples): a pause, or an underrun of the sound server. Either delays
    # every later sample of the music as heard.
    gaps = []
    for match in re.finditer(rb"\x00{%d,}" % (FRAME_BYTES * 100), data[onset * FRAME_BYTES :]):
        start = (match.start() + FRAME_BYTES - 1) // FRAME_BYTES
        end = match.end() // FRAME_BYTES
        if onset * FRAME_BYTES + match.end() < len(data):
            gaps.append((start, end - start))
    frames, events, starts = read_log(log_path)
    paused = any(what == "pause" for what, *_ in events)
    pause_gap = max(gaps, key=lambda gap: gap[1]) if paused and gaps else None
    underruns = [g for g in gaps if g is not pause_gap]
    replayed = 0
    if pause_gap is not None:
        start, length = pause_gap
        replayed = heard_again(data, onset + start, onset + start + length)
        gaps[gaps.index(pause_gap)] = pause_gap = (start - replayed, length + replayed)

    def beat_time(k):
        """When music sample k * 22,050 was heard (ns)."""
        position = onset + k * BEAT_SAMPLES
        for start, length in gaps:
            if onset + start <= position:
                position += length
        return time_of(position)

    steps = []  # (frame it moved in, present time ns)
    column = None
    shown = [(f[0], f[1]) for f in frames if f[1] != 0]
    position = 0
    for frame, present, col, counter, scene in frames:
        if column is not None and col != column or column is None and counter == 1:
            while position < len(shown) and shown[position][0] < frame:
                position += 1
            if position < len(shown):
                steps.append((frame, shown[position][1]))
        column = col
    offsets = [(present - beat_time(k)) / 1e6 for k, (_, present) in enumerate(steps)]
    if not offsets:
        sys.exit("sync.py: no Timeline step in the log")
    stalls = [(start, end) for what, _, start, end in events if what == "stall"]
    due_in_stall = set()
    recoveries = []
    for start, end in stalls:
        due = [k for k in range(len(offsets)) if start <= beat_time(k) <= end]
        due_in_stall.update(due)
        # From the stall's end until every step is within 10 ms again.
        later = [k for k in range(len(offsets)) if beat_time(k) > end]
        back = None
        for k in later:
            if beat_time(k) > end + 5e9:
                break
            if abs(offsets[k]) <= 10 and back is None:
                back = k
            elif abs(offsets[k]) > 10:
                back = None
        if back is not None:
            recoveries.append((beat_time(back) - end) / 1e6)
        else:
            recoveries.append(float("inf"))
    # Where the game's music clock put each beat, against when it was heard;
    # and each step's present against where the clock put it.
    clock, shown_vs_clock = [], []
    for k, (frame, present) in enumerate(steps):
        if starts.get(frame) and k not in due_in_stall:
            due = starts[frame] + k * 1e9 * BEAT_SAMPLES / RATE
            clock.append((due - beat_time(k)) / 1e6)
            shown_vs_clock.append(abs(present - due) / 1e6)
    if "--steps" in sys.argv:
        with open(sys.argv[sys.argv.index("--steps") + 1], "w") as out:
            for k, offset in enumerate(offsets):
                out.write(f"{k} {steps[k][0]} {offset:.2f}\n")
    kept = [o for k, o in enumerate(offsets) if k not in due_in_stall]
    magnitudes = [abs(o) for o in kept]
    print(f"steps={len(offsets)}")
    print(f"seconds={(steps[-1][1] - steps[0][1]) / 1e9:.0f}")
    print(f"p50_ms={percentile(magnitudes, 50):.1f}")
    print(f"p99_ms={percentile(magnitudes, 99):.1f}")
    print(f"max_ms={max(magnitudes):.1f}")
    print(f"mean_signed_ms={sum(kept) / len(kept):.1f}")
    print(f"over_10ms={sum(1 for m in magnitudes if m > 10)}")
    # Around the run's own median: how steadily the steps keep a constant
    # offset (an output latency misjudged by the program shows in the median).
    middle = percentile(kept, 50)
    around = [abs(o - middle) for o in kept[1:]]
    print(f"median_signed_ms={middle:.1f}")
    print(f"around_median_p99_ms={percentile(around, 99):.1f}")
    print(f"around_median_max_ms={max(around):.1f}")
    print(f"last_ms={offsets[-1]:.1f}")
    if clock:
        print(f"clock_median_ms={percentile(clock, 50):.1f}")
        print(f"clock_p99_ms={percentile([abs(c) for c in clock], 99):.1f}")
        print(f"shown_vs_clock_p99_ms={percentile(shown_vs_clock, 99):.1f}")
    print(f"sink_ahead_ms={ahead_ns / 1e6:.1f}")
    print(f"sink_ppm={(slope * RATE / 1e9 - 1) * 1e6:.0f}")
    print(f"stamp_spread_ms={spread:.1f}")
    print(f"underruns={len(underruns)}")
    print(f"underrun_ms={sum(g[1] for g in underruns) * 1000 / RATE:.0f}")
    if pause_gap is not None:
        print(f"pause_s={(pause_gap[1] - replayed) / RATE:.3f}")
        print(f"heard_again_ms={replayed * 1000 / RATE:.1f}")
    if stalls:
        due = [abs(offsets[k]) for k in sorted(due_in_stall)]
        print(f"stall_due_steps={len(due)}")
        print(f"stall_due_max_ms={max(due) if due else 0:.1f}")
        print(f"stall_back_ms={max(recoveries):.0f}")
    # Frame pacing over a stretch of play from 5 s after the first step.
    begin = steps[0][1] + 5e9
    presents = [p for _, p in shown if begin <= p <= begin + pacing_seconds * 1e9]
    intervals = [(b - a) / 1e6 for a, b in zip(presents, presents[1:])]
    if intervals:
        print(f"pacing_p50_ms={percentile(intervals, 50):.2f}")
        print(f"pacing_p99_ms={percentile(intervals, 99):.2f}")
        print(f"pacing_worst_ms={max(intervals):.2f}")
        print(f"pacing_late={sum(1 for i in intervals if i > 1000 / 60 + 2)}")
        print(f"pacing_frames={len(intervals)}")


if __name__ == "__main__":
    main()
