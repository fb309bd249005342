#!/usr/bin/env python3
"""Test sounds in, screenshots and recorded sound out, for the end-to-end scripts.

  probe.py tone FILE SECONDS HZ
      writes a loud sine tone as a 16-bit stereo 44100 Hz WAV file.
  probe.py cells COLOUR x7 < SCREENSHOT.ppm
      prints the field as 12 lines of 16 characters, one per cell, read at the
      cell's centre: . empty, - bench, W white, B blue, S marked white,
      Q marked blue, | Timeline, ? anything else. The colours are those of the
      seven cell pictures in the same order, each as R,G,B.
  probe.py silent FILE FROM TO
      succeeds when bytes FROM..TO-1 of a recording are all zero, otherwise
      says where the first sound is.
  probe.py sounding FILE FROM TO
      succeeds when every whole quarter second between bytes FROM and TO of a
      16-bit stereo 44100 Hz recording is mostly non-zero and reaches at least
      a quarter of full scale: sound without gaps. Otherwise says where it
      stopped.
"""

import array
import math
import struct
import sys
import wave

# The field as the game lays it out: 16 x 12 cells of the cell pictures'
# size (25 x 25 in the test data) from the window pixel (20, 110).
COLUMNS, ROWS = 16, 12
ORIGIN_X, ORIGIN_Y, CELL = 20, 110, 25
CELL_SYMBOLS = ".-WBSQ|"
# Screenshots of a 24-bit display show the pictures' colours exactly; this
# only absorbs rounding.
COLOUR_TOLERANCE = 6

RATE = 44100
CHANNELS = 2
BYTES_PER_SECOND = RATE * CHANNELS * 2
WINDOW_BYTES = BYTES_PER_SECOND // 4


def tone(path, seconds, hz):
    frames = int(float(seconds) * RATE)
    samples = array.array("h")
    for i in range(frames):
        value = int(0.8 * 32767 * math.sin(2 * math.pi * float(hz) * i / RATE))
        samples.extend([value] * CHANNELS)
    if sys.byteorder != "little":
        samples.byteswap()
    with wave.open(path, "wb") as out:
        out.setnchannels(CHANNELS)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(samples.tobytes())
    return 0


def read_ppm(stream):
    data = stream.read()
    fields = []
    position = 0
    # Header: magic, width, height, maximum, each separated by white space.
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position) + 1
            continue
        start = position
        while not data[position:position + 1].isspace():
            position += 1
        fields.append(data[start:position])
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise SystemExit("probe.py: expected an 8-bit binary PPM screenshot")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[position + 1:]


def cells(colour_args):
    colours = [tuple(int(v) for v in arg.split(",")) for arg in colour_args]
    if len(colours) != len(CELL_SYMBOLS):
        raise SystemExit("probe.py: cells needs %d colours" % len(CELL_SYMBOLS))
    width, height, pixels = read_ppm(sys.stdin.buffer)
    if (width, height) != (640, 480):
        raise SystemExit("probe.py: screenshot is %dx%d, expected 640x480" % (width, height))
    for row in range(ROWS):
        line = []
        for column in range(COLUMNS):
            x = ORIGIN_X + CELL * column + CELL // 2
            y = ORIGIN_Y + CELL * row + CELL // 2
            offset = 3 * (y * width + x)
            seen = tuple(pixels[offset:offset + 3])
            symbol = "?"
            for kind, colour in enumerate(colours):
                if all(abs(a - b) <= COLOUR_TOLERANCE for a, b in zip(seen, colour)):
                    symbol = CELL_SYMBOLS[kind]
                    break
            line.append(symbol)
        print("".join(line))
    return 0


def read_recording(path, start, end=None):
    with open(path, "rb") as recording:
        recording.seek(start)
        return recording.read() if end is None else recording.read(max(0, end - start))


def silent(path, start, end):
    start, end = int(start), int(end)
    data = read_recording(path, start, end)
    if len(data) < end - start:
        print("the recording ends at byte %d, before byte %d" % (start + len(data), end))
        return 1
    loud = [i for i, byte in enumerate(data) if byte]
    if not loud:
        return 0
    print("%d non-zero bytes between bytes %d and %d (%.2f s to %.2f s of the recording)"
          % (len(loud), start + loud[0], start + loud[-1],
             (start + loud[0]) / BYTES_PER_SECOND, (start + loud[-1]) / BYTES_PER_SECOND))
    return 1


def sounding(path, start, end):
    start, end = int(start) // 4 * 4, int(end)
    data = read_recording(path, start, end)
    whole = len(data) // WINDOW_BYTES
    if whole == 0:
        print("less than a quarter second recorded between bytes %d and %d" % (start, end))
        return 1
    for window in range(whole):
        chunk = array.array("h")
        chunk.frombytes(data[window * WINDOW_BYTES:(window + 1) * WINDOW_BYTES])
        if sys.byteorder != "little":
            chunk.byteswap()
        sounding_share = sum(1 for value in chunk if value) / len(chunk)
        peak = max(abs(value) for value in chunk)
        if sounding_share < 0.5 or peak < 8192:
            at = start + window * WINDOW_BYTES
            print("quiet from byte %d (%.2f s of the recording, %.2f s after byte %d): "
                  "%.0f%% of the samples non-zero, peak %d"
                  % (at, at / BYTES_PER_SECOND, window / 4, start, 100 * sounding_share, peak))
            return 1
    return 0


def main(argv):
    commands = {
        "tone": (tone, 3),
        "cells": (lambda *colours: cells(colours), len(CELL_SYMBOLS)),
        "silent": (silent, 3),
        "sounding": (sounding, 3),
    }
    if len(argv) < 2 or argv[1] not in commands or len(argv) - 2 != commands[argv[1]][1]:
        sys.stderr.write(__doc__)
        return 2
    function, _ = commands[argv[1]]
    return function(*argv[2:])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
