#!/usr/bin/env python3
"""The Timeline's steps against the music as heard, for scripts/perf/sync.sh.

    sync.py RAW STAMPS FRAMELOG [--music PCM] [--sink-ahead-ms MS]
            [--pacing-seconds S] [--steps FILE]

RAW: the null sink's monitor as parec recorded it (s16le, 2 channels,
44.1 kHz); STAMPS: stamp.py's arrival times of its chunks (CLOCK_MONOTONIC);
FRAMELOG: tessellux-measure's log of every frame and its present; PCM: the
game's music decoded in the same format; FILE receives a line for every
step: its number, frame, offset in ms, its beat's time in s and where the
game's clock put that beat against it in ms (nan where not known).

The recording's sample index is turned into CLOCK_MONOTONIC time by the
lower envelope of the arrival stamps (a chunk arrives no earlier than its last
sample was rendered, and sometimes late), plus MS: a null sink renders each
block up to its latency before it plays it, and its monitor passes the block
on at once, so the last sample of a chunk arrives that long before it is
played (sync.sh gives the sink's configured latency). The music's first sample is not
silent, so the first non-silent sample of the recording is beat 0; beat k is
k * 22,050 samples of music after it. A stretch of digital silence delays
the music after it: a pause by its length and by the music heard twice
around it (the game goes on from the sample heard when it paused, so its
fade-out comes again); an underrun of the sound server by its length less
the music the server dropped to catch up (found in PCM; without it, none is
taken as dropped). Step k of the
Timeline (its k-th move, the first being at the music's start) is on screen
at the present of the first shown frame at or after the frame it moved in;
its offset is that time minus beat k's. Where the log has the game's own
music clock (when it put the music's start), the steps' offsets are split in
two: where the clock put beat k against when it was heard, and the step's
present against where the clock put it. Prints key=value lines.
"""
import argparse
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


def dropped_at(data, music, resume, expected, length):
    """Samples of music a sound server dropped in an underrun: the recording
    from `resume` (the first sample after the silence) holds the music from
    sample `expected` (the one due when the silence began) plus what was
    dropped, which is no more than the silence was long. None when the
    music after the silence matches no candidate (a fade, another sound)."""
    window = 1024
    heard = mono(data, resume, window)
    size = len(music) // FRAME_BYTES

    def music_at(sample):
        sample %= size
        values = mono(music, sample, window)
        return values + mono(music, 0, window - len(values))

    best = max(range(0, min(length, RATE) + 1), key=lambda lag: likeness(heard, music_at(expected + lag)))
    return best if likeness(heard, music_at(expected + best)) >= 0.99 else None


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
    arguments = argparse.ArgumentParser(description="The Timeline's steps against the music as heard.")
    arguments.add_argument("raw")
    arguments.add_argument("stamps")
    arguments.add_argument("log")
    arguments.add_argument("--music", help="the game's music, decoded as s16le 2 channels 44.1 kHz")
    arguments.add_argument("--sink-ahead-ms", type=float, default=0.0)
    arguments.add_argument("--pacing-seconds", type=float, default=60.0)
    arguments.add_argument("--steps")
    options = arguments.parse_args()
    with open(options.raw, "rb") as raw:
        data = raw.read()
    data = data[: len(data) // FRAME_BYTES * FRAME_BYTES]
    music = None
    if options.music:
        with open(options.music, "rb") as pcm:
            music = pcm.read()
        music = music[: len(music) // FRAME_BYTES * FRAME_BYTES]
    ahead_ns = options.sink_ahead_ms * 1e6

    def time_of(sample):
        return intercept + slope * sample + ahead_ns

    first = len(data) - len(data.lstrip(b"\x00"))
    if first >= len(data):
        sys.exit("sync.py: the recording is silent")
    onset = first // FRAME_BYTES
    intercept, slope, spread = sample_clock(options.stamps, onset)
    # Stretches of digital silence (the music has none as long as 100
    # samples): a pause, or an underrun of the sound server.
    gaps = []
    for match in re.finditer(rb"\x00{%d,}" % (FRAME_BYTES * 100), data[onset * FRAME_BYTES :]):
        start = (match.start() + FRAME_BYTES - 1) // FRAME_BYTES
        end = match.end() // FRAME_BYTES
        if onset * FRAME_BYTES + match.end() < len(data):
            gaps.append((start, end - start))
    frames, events, starts = read_log(options.log)
    paused = any(what == "pause" for what, *_ in events)
    pause_gap = max(gaps, key=lambda gap: gap[1]) if paused and gaps else None
    underruns = [g for g in gaps if g is not pause_gap]
    # Each gap as (start, delay): the music heard from the recording's sample
    # onset + start on comes `delay` samples later than without the gap.
    # The recording's sample onset + i holds the music's sample
    # music_onset + i - behind, behind being the delays so far.
    music_onset = 0
    if music is not None:
        music_onset = (len(music) - len(music.lstrip(b"\x00"))) // FRAME_BYTES
    delays = []
    behind = 0
    replayed = dropped_total = unmatched = 0
    for start, length in gaps:
        if (start, length) == pause_gap:
            replayed = heard_again(data, onset + start, onset + start + length)
            delays.append((start - replayed, length + replayed))
            behind += length + replayed
            continue
        dropped = 0
        if music is not None:
            dropped = dropped_at(data, music, onset + start + length, music_onset + start - behind, length)
            if dropped is None:
                unmatched += 1
                dropped = 0
        dropped_total += dropped
        delays.append((start, length - dropped))
        behind += length - dropped

    def beat_time(k):
        """When music sample k * 22,050 was heard (ns)."""
        position = onset + k * BEAT_SAMPLES
        for start, delay in delays:
            if onset + start <= position:
                position += delay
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
    def back_after(end):
        """From `end` (ns) until every step is within 10 ms again (ms;
        infinite when not within 5 s)."""
        back = None
        for k in (k for k in range(len(offsets)) if beat_time(k) > end):
            if beat_time(k) > end + 5e9:
                break
            if abs(offsets[k]) <= 10 and back is None:
                back = k
            elif abs(offsets[k]) > 10:
                back = None
        return (beat_time(back) - end) / 1e6 if back is not None else float("inf")

    stalls = [(start, end) for what, _, start, end in events if what == "stall"]
    due_in_stall = set()
    recoveries = []
    for start, end in stalls:
        due_in_stall.update(k for k in range(len(offsets)) if start <= beat_time(k) <= end)
        recoveries.append(back_after(end))
    # After an underrun: from the end of its silence.
    underrun_recoveries = [back_after(time_of(onset + start + length)) for start, length in underruns]
    # Where the game's music clock put each beat, against when it was heard;
    # and each step's present against where the clock put it.
    clock, shown_vs_clock = [], []
    clock_of_step = {}
    for k, (frame, present) in enumerate(steps):
        if starts.get(frame) and k not in due_in_stall:
            due = starts[frame] + k * 1e9 * BEAT_SAMPLES / RATE
            clock_of_step[k] = (due - beat_time(k)) / 1e6
            clock.append(clock_of_step[k])
            shown_vs_clock.append(abs(present - due) / 1e6)
    if options.steps:
        with open(options.steps, "w") as out:
            for k, offset in enumerate(offsets):
                out.write(f"{k} {steps[k][0]} {offset:.2f} {beat_time(k) / 1e9:.3f} {clock_of_step.get(k, math.nan):.2f}\n")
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
    if music is not None:
        print(f"underrun_dropped_ms={dropped_total * 1000 / RATE:.1f}")
        print(f"underrun_unmatched={unmatched}")
    if underruns:
        print(f"underrun_back_ms={max(underrun_recoveries):.0f}")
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
    presents = [p for _, p in shown if begin <= p <= begin + options.pacing_seconds * 1e9]
    intervals = [(b - a) / 1e6 for a, b in zip(presents, presents[1:])]
    if intervals:
        print(f"pacing_p50_ms={percentile(intervals, 50):.2f}")
        print(f"pacing_p99_ms={percentile(intervals, 99):.2f}")
        print(f"pacing_worst_ms={max(intervals):.2f}")
        print(f"pacing_late={sum(1 for i in intervals if i > 1000 / 60 + 2)}")
        print(f"pacing_frames={len(intervals)}")


if __name__ == "__main__":
    main()
