#!/usr/bin/env python3
"""Turns replay key scripts into inputs of whole_game_fuzz and back.

    python3 fuzz/game_input.py from-script SCRIPT SEED OUT
    python3 fuzz/game_input.py to-script INPUT > bug.keys

An input is the seed (8 bytes, little-endian) and then one byte per step:
bits 0-4 hold Z, X, Left, Right, Down, bits 5-7 give k, the step lasting 2^k
frames (1 to 128). from-script makes each script line as few steps as its
frame count allows and drops keys other than those five. to-script writes a
script for tessellux-replay (with --root tests/data/game and the seed it
names), which replays what the fuzzer ran, its frame limit aside.
"""

import sys

CODES = [44, 45, 203, 205, 208]


def from_script(script, seed, path):
    data = bytearray(int(seed).to_bytes(8, "little"))
    with open(script, encoding="ascii") as lines:
        for line in lines:
            tokens = line.split()
            if tokens and tokens[0].startswith("#"):
                continue
            frames = 1
            if tokens and tokens[0].startswith("*"):
                frames = int(tokens.pop(0)[1:])
            keys = 0
            for token in tokens:
                if int(token) in CODES:
                    keys |= 1 << CODES.index(int(token))
            for k in range(7, -1, -1):
                while frames >= 1 << k:
                    data.append(k << 5 | keys)
                    frames -= 1 << k
    with open(path, "wb") as out:
        out.write(data)


def to_script(path):
    with open(path, "rb") as source:
        data = source.read()
    seed = int.from_bytes(data[:8], "little")
    print(f"# whole_game_fuzz input {path}\n# replay: --seed {seed} --root tests/data/game")
    for step in data[8:]:
        codes = " ".join(str(code) for bit, code in enumerate(CODES) if step >> bit & 1)
        print(f"*{1 << (step >> 5)} {codes}".rstrip())


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "from-script":
        from_script(*sys.argv[2:])
    elif len(sys.argv) == 3 and sys.argv[1] == "to-script":
        to_script(sys.argv[2])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
