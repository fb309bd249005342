#!/usr/bin/env python3
"""Reads raw audio from standard input (parec's output) and writes it to the
file given, with one line per chunk read in a second file: the bytes received
so far and the CLOCK_MONOTONIC time (ns) the chunk arrived. The measurement
(sync.py) fits sample index to time from the lower envelope of these stamps.

    parec ... | stamp.py RAW STAMPS
"""
import sys
import time


def main():
    raw_path, stamps_path = sys.argv[1], sys.argv[2]
    received = 0
    source = sys.stdin.buffer.raw
    with open(raw_path, "wb") as raw, open(stamps_path, "w") as stamps:
        while True:
            chunk = source.read(65536)
            now = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
            if not chunk:
                break
            raw.write(chunk)
            received += len(chunk)
            stamps.write(f"{received} {now}\n")


if __name__ == "__main__":
    main()
