#!/usr/bin/env python3
"""The game's mix, measured offline: every sound file of Data/ decoded, and a
recorded game's sound calls (the replay tool's JSON lines) mixed at the gains
the game plays them, sample for sample as SDL_mixer adds them up.

    python3 mix.py DATA_ROOT REPLAY.jsonl [--music-percent N] [--effects-percent N]

Prints the music's peak, each effect's peak, the music's peak plus three
times the loudest effect's, the whole game's peak, and the landing sound's
level in the octave band around its own spectral centroid against the
music's level in that band over the whole piece.

The gains: the game sets the music's volume to 255 (the mixer's 128 of 128)
and never touches the effects' volumes (full), and the player's settings
scale the music and everything else by their percentages (100 each by
default). At full volume SDL_mixer adds samples unchanged, so the mix is the
plain sum, clipped only at full scale.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

RATE = 44100
FPS = 60
PLAYS_AT_ONCE = 3  # plays of one effect that sound at once (Kit.h)
LIMIT = 10 ** (-1 / 20)  # -1 dBFS


def read_wav(path):
    with wave.open(path, "rb") as w:
        assert w.getsampwidth() == 2 and w.getframerate() == RATE, path
        channels = w.getnchannels()
        pcm = np.frombuffer(w.readframes(w.getnframes()), "<i2").astype(np.float32) / 32768
    pcm = pcm.reshape(-1, channels)
    # SDL_mixer plays a mono sound on both sides alike.
    return np.repeat(pcm, 2, axis=1) if channels == 1 else pcm


def decode(path):
    """Any of the game's sound files as (frames, 2) floats."""
    if path.endswith(".wav"):
        return read_wav(path)
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "decoded.wav")
        if path.endswith(".ogg"):
            subprocess.run(["oggdec", "--quiet", "-o", out, path], check=True)
        else:
            subprocess.run(["lame", "--quiet", "--decode", path, out], check=True)
        return read_wav(out)


def events_of(replay):
    """(frame, call, file) for every sound call of the recorded game."""
    with open(replay) as lines:
        for line in lines:
            report = json.loads(line)
            for call in report.get("sounds", []):
                yield report["frame"], call[0], (call[1] if len(call) > 1 else None), (call[2] if len(call) > 2 else 1)


def band_power(signal, low, high):
    """Mean power of a mono signal between two frequencies (Parseval)."""
    spectrum = np.fft.rfft(signal)
    freqs = np.fft.rfftfreq(len(signal), 1 / RATE)
    inside = (freqs >= low) & (freqs < high)
    return 2 * np.sum(np.abs(spectrum[inside]) ** 2) / len(signal) ** 2


def centroid(signal):
    spectrum = np.abs(np.fft.rfft(signal)) ** 2
    freqs = np.fft.rfftfreq(len(signal), 1 / RATE)
    return float(np.sum(freqs * spectrum) / np.sum(spectrum))


def db(value):
    return 20 * np.log10(max(value, 1e-12))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("root")
    parser.add_argument("replay")
    parser.add_argument("--music-percent", type=int, default=100)
    parser.add_argument("--effects-percent", type=int, default=100)
    args = parser.parse_args()

    events = list(events_of(args.replay))
    files = sorted({f for _, call, f, _ in events if call == "play"} | {"Data/land.wav"})
    sounds = {f: decode(os.path.join(args.root, f)) for f in files if os.path.isfile(os.path.join(args.root, f))}
    # The music: the file the shell names (Shell::start); the rest are effects.
    music = {f for f in sounds if f == "Data/mainBGM.ogg"}
    gain = {f: (args.music_percent if f in music else args.effects_percent) / 100 for f in sounds}

    # The whole game, mixed: each play from its frame until its end, its stop
    # or the release of every sound.
    end = max(frame for frame, *_ in events) + 1
    length = end * RATE // FPS + RATE * 4
    mix = np.zeros((length, 2), np.float32)
    plays = []  # [file, start sample, stop sample or None, looped]
    for frame, call, f, mode in events:
        at = frame * RATE // FPS
        if call == "deleteAll":
            for play in plays:
                play[2] = at if play[2] is None else min(play[2], at)
        elif call == "stop":
            for play in plays:
                if play[0] == f and play[2] is None:
                    play[2] = at
        elif call == "play" and f in sounds:
            playing = [p for p in plays if p[0] == f and p[2] is None
                       and (p[3] or p[1] + len(sounds[f]) > at)]
            if f in music:
                for play in playing:
                    play[2] = at  # one stream: a new play restarts it
            elif len(playing) >= PLAYS_AT_ONCE:
                min(playing, key=lambda p: p[1])[2] = at  # the oldest restarts
            plays.append([f, at, None, mode == 3])
    for f, start, stop, looped in plays:
        sound = sounds[f] * gain[f]
        stop = length if stop is None else stop
        if not looped:
            stop = min(stop, start + len(sound))
        at = start
        while at < stop:
            n = min(len(sound), stop - at)
            mix[at:at + n] += sound[:n]
            at += n

    peaks = {f: float(np.max(np.abs(s * gain[f]))) for f, s in sounds.items()}
    # The end screens' phrases play once, after the music has stopped.
    phrases = {f: p for f, p in peaks.items() if os.path.basename(f).startswith("jingle")}
    effects = {f: p for f, p in peaks.items() if f not in music and f not in phrases}
    loudest = max(effects, key=effects.get)
    music_peak = max((peaks[f] for f in music), default=0.0)
    worst = music_peak + PLAYS_AT_ONCE * effects[loudest]
    game_peak = float(np.max(np.abs(mix)))

    print("music peak: %.3f (%.1f dBFS)" % (music_peak, db(music_peak)))
    for f in sorted(effects):
        print("effect %s peak: %.3f" % (f, effects[f]))
    print("loudest effect: %s %.3f" % (loudest, effects[loudest]))
    print("music + 3 x loudest effect: %.3f (%.1f dBFS; limit %.2f): %s" %
          (worst, db(worst), LIMIT, "ok" if worst <= LIMIT else "OVER"))
    for f in sorted(phrases):
        after = phrases[f] + PLAYS_AT_ONCE * effects[loudest]
        print("end phrase %s peak: %.3f; + 3 x loudest effect: %.3f: %s" %
              (f, phrases[f], after, "ok" if after <= LIMIT else "OVER"))
    print("whole game's peak: %.3f (%.1f dBFS) over %.0f s, %d plays: %s" %
          (game_peak, db(game_peak), end / FPS, len(plays), "ok" if game_peak <= LIMIT else "OVER"))

    if "Data/land.wav" in sounds and music:
        land = sounds["Data/land.wav"].mean(axis=1) * gain["Data/land.wav"]
        tune = next(iter(music))
        piece = sounds[tune] * gain[tune]
        c = centroid(land)
        low, high = c / np.sqrt(2), c * np.sqrt(2)
        land_level = 10 * np.log10(band_power(land, low, high))
        music_level = 10 * np.log10((band_power(piece[:, 0], low, high) + band_power(piece[:, 1], low, high)) / 2)
        print("landing sound: centroid %.0f Hz, octave band %.0f-%.0f Hz: %.1f dB against the music's %.1f dB: "
              "%+.1f dB (at least +3: %s)" % (c, low, high, land_level, music_level, land_level - music_level,
                                              "ok" if land_level - music_level >= 3 else "MASKED"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
