"""The play music, "Glass Hours": 96 seconds in D major at 120 beats per
minute that loop without a seam.

At 120 beats per minute a beat is half a second, the time the Timeline takes
for one column (30 frames), so a sweep of the 16 columns is four bars of four
beats, 8 seconds. The piece is twelve sweeps long, each with its own part, so
a whole game of 50 sweeps hears it about four times:

     1 dawn      pads and arpeggio, a kick on the bar     Dmaj9 Bm9 Gmaj7 Asus4-A
     2 theme     the groove starts, the theme on a lead   Dmaj7 Bm7 Gmaj7 Asus4-A
     3 answer    the theme answered, a new arpeggio       Dmaj7 F#m7 Gmaj7 A7sus4-A7
     4 lift      four on the floor, electric piano        Em7 A7 F#m7 Bm7
     5 lift 2    a counter-line of bells                  Gmaj7 A/G F#m7-B7 Em7-A7
     6 home      the theme again, in thirds               Dmaj7 Bm7 Gmaj7 Asus4-A
     7 drift     half time, piano                         Bm9 Gmaj7 Em7 F#m7
     8 drift 2   half time, the lead                      Gmaj7 D/F# Em7 Asus4-A
     9 glass     no drums, a bell melody, a rising roll   Bm7 Gmaj7 Dmaj7 A
    10 rise      two chords a bar, bells over the lead    G-A F#m-Bm Em-F#m G-A7sus4
    11 climb     a falling bass under a climbing tune     Bm7 A Gmaj7 F#m7
    12 close     piano and bells lead back to the start   Em7 F#m7 Gmaj7 Asus4-A

Every sweep but the quiet one ends with a drum fill, so the music marks the
end of each pass of the Timeline. Notes that ring past the end are folded
onto the start, and the echo and the reverb run around the loop, so the end
leads into the start as any other two moments do; only a 5 ms fade at each
end (for a first play that starts without a click) dips the seam.

The end screens' two short phrases (additions of the game) come from the
same instruments, in the same key.
"""

import os
import subprocess
import tempfile

import numpy as np

from .sounds import RATE, write_wav

BPM = 120
BEAT = RATE * 60 // BPM  # 22050 samples
BAR = 4 * BEAT
SWEEP = 4 * BAR  # 8 seconds
SWEEPS = 12
LENGTH = SWEEPS * SWEEP  # 96 seconds
TAIL = 4 * RATE  # room for notes that ring past the end before they are folded back
# The music's peak: with three of the loudest effect's plays over it (each at
# sounds.PEAK), the mix stays under -1 dBFS.
PEAK = 0.34
FADE = int(0.005 * RATE)  # the fade at the file's start and end

NAMES = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}
D_MAJOR = [2, 4, 6, 7, 9, 11, 1]  # pitch classes of the scale


def midi(name):
    """'F#5' -> 78."""
    return NAMES[name[:-1]] + 12 * (int(name[-1]) + 1)


def hz(note):
    return 440.0 * 2 ** ((note - 69) / 12)


# ---- harmony -------------------------------------------------------------------

CHORDS = {
    "Dmaj9": ("D", [0, 4, 7, 11, 14]), "Dmaj7": ("D", [0, 4, 7, 11]), "Bm9": ("B", [0, 3, 7, 10, 14]),
    "Bm7": ("B", [0, 3, 7, 10]), "Gmaj7": ("G", [0, 4, 7, 11]), "Asus4": ("A", [0, 5, 7, 14]),
    "A": ("A", [0, 4, 7]), "A7sus4": ("A", [0, 5, 7, 10]), "A7": ("A", [0, 4, 7, 10]),
    "F#m7": ("F#", [0, 3, 7, 10]), "Em7": ("E", [0, 3, 7, 10]), "A/G": ("A", [0, 4, 7], "G"),
    "B7": ("B", [0, 4, 7, 10]), "D/F#": ("D", [0, 4, 7], "F#"),
}


class Chord:
    def __init__(self, symbol):
        shape = CHORDS[symbol]
        self.root = NAMES[shape[0]]
        self.tones = [self.root + i for i in shape[1]]
        self.bass = NAMES[shape[2]] if len(shape) > 2 else self.root

    def voiced(self, low, high):
        """The chord's tones, each moved into [low, high), sorted."""
        out = []
        for tone in self.tones:
            note = low + (tone - low) % 12
            out.append(note if note < high else note - 12)
        return sorted(set(out))


# ---- melodies: "beat length note" per note, bars separated by | ------------------

THEME = ("0 1.5 A5, 1.5 .5 F#5, 2 1 E5, 3 1 F#5 | 0 1.5 B5, 1.5 .5 A5, 2 2 F#5 |"
         " 0 1 G5, 1 .5 A5, 1.5 .5 B5, 2 1.5 D6, 3.5 .5 C#6 | 0 1 B5, 1 1 A5, 2 2 E5")
ANSWER = ("0 .5 F#5, .5 .5 A5, 1 1 D6, 2 .5 C#6, 2.5 .5 A5, 3 1 F#5 | 0 1.5 C#6, 1.5 .5 A5, 2 1 E5, 3 1 F#5 |"
          " 0 1 B5, 1 1 D6, 2 1 F#6, 3 .5 E6, 3.5 .5 D6 | 0 1.5 E6, 1.5 .5 D6, 2 1 C#6, 3 1 A5")
LIFT = ("0 .5 B5, .5 .5 D6, 1 .5 B5, 1.5 1 G5, 2.5 .5 E5, 3 1 F#5 |"
        " 0 .5 E5, .5 .5 G5, 1 .5 A5, 1.5 1 C#6, 2.5 .5 B5, 3 1 A5 |"
        " 0 .5 A5, .5 .5 C#6, 1 .5 A5, 1.5 1 F#5, 2.5 .5 E5, 3 1 C#5 |"
        " 0 1.5 D5, 1.5 .5 F#5, 2 1 A5, 3 .5 B5, 3.5 .5 C#6")
LIFT2 = ("0 .5 D6, .5 .5 B5, 1 .5 D6, 1.5 1 F#6, 2.5 .5 E6, 3 1 D6 |"
         " 0 .5 C#6, .5 .5 E6, 1 .5 C#6, 1.5 1 A5, 2.5 .5 G5, 3 1 E5 |"
         " 0 1 F#5, 1 1 A5, 2 .5 A5, 2.5 .5 B5, 3 1 D#6 | 0 1 E6, 1 1 B5, 2 1 C#6, 3 1 A5")
GLASS = ("0 1.5 F#6, 1.5 .5 E6, 2 2 D6 | 0 1.5 D6, 1.5 .5 C#6, 2 2 B5 |"
         " 0 1.5 A5, 1.5 .5 B5, 2 1 C#6, 3 1 D6 | 0 3 E6, 3 1 C#6")
RISE = ("0 .5 B5, .5 .5 D6, 1 1 F#6, 2 .5 E6, 2.5 .5 C#6, 3 1 E6 |"
        " 0 .5 C#6, .5 .5 A5, 1 1 F#6, 2 .5 F#6, 2.5 .5 D6, 3 1 B5 |"
        " 0 .5 G5, .5 .5 B5, 1 1 E6, 2 .5 C#6, 2.5 .5 E6, 3 1 A6 | 0 1.5 F#6, 1.5 .5 E6, 2 1 D6, 3 1 E6")
DRIFT = ("0.5 .5 F#5, 1 1 A5, 2.5 .5 B5, 3 1 C#6 | 0 1.5 D6, 1.5 .5 B5, 2 1.5 F#5, 3.5 .5 G5 |"
         " 0 1 E5, 1 .5 G5, 1.5 .5 B5, 2 1.5 D6, 3.5 .5 E6 | 0 2 C#6, 2 .5 A5, 2.5 .5 F#5, 3 1 E5")
DRIFT2 = ("0 .5 B5, .5 .5 A5, 1 1 B5, 2 .5 D6, 2.5 .5 B5, 3 1 A5 | 0 1.5 F#5, 1.5 .5 E5, 2 1 D5, 3 1 F#5 |"
          " 0 .5 G5, .5 .5 F#5, 1 1 G5, 2 .5 B5, 2.5 .5 D6, 3 1 E6 | 0 1.5 D6, 1.5 .5 C#6, 2 2 A5")
CLIMB = ("0 .5 F#6, .5 .5 D6, 1 .5 B5, 1.5 .5 D6, 2 1 F#6, 3 1 A6 |"
         " 0 .5 E6, .5 .5 C#6, 1 .5 A5, 1.5 .5 C#6, 2 1 E6, 3 1 A6 |"
         " 0 .5 D6, .5 .5 B5, 1 .5 G5, 1.5 .5 B5, 2 1 D6, 3 1 F#6 | 0 1.5 E6, 1.5 .5 C#6, 2 1 A5, 3 1 C#6")
CADENCE = ("0 1.5 B5, 1.5 .5 A5, 2 2 G5 | 0 1.5 C#6, 1.5 .5 B5, 2 2 A5 | 0 1 D6, 1 1 B5, 2 1.5 F#6, 3.5 .5 E6 |"
           " 0 2 E6, 2 1 D6, 3 1 C#6")
BELL_LINE = ("0 2 B6, 2 2 A6 | 0 2 A6, 2 2 G6 | 0 1 F#6, 1 1 A6, 2 1 B6, 3 1 A6 | 0 2 G6, 2 2 E6")


def parse_melody(text):
    notes = []
    for bar, chunk in enumerate(text.split("|")):
        for item in chunk.split(","):
            beat, length, name = item.split()
            notes.append((bar * 4 + float(beat), float(length), midi(name)))
    return notes


def third_below(note):
    """The note two steps down the D major scale."""
    pc = note % 12
    index = D_MAJOR.index(pc)
    target = D_MAJOR[(index - 2) % 7]
    return note - ((pc - target) % 12)


# ---- the plan ------------------------------------------------------------------

PLAN = [
    dict(chords=[["Dmaj9"], ["Bm9"], ["Gmaj7"], ["Asus4", "A"]], melody=None, drums="dawn", bass="long",
         arp="up8", pad=900, fill=0),
    dict(chords=[["Dmaj7"], ["Bm7"], ["Gmaj7"], ["Asus4", "A"]], melody=THEME, voice="lead", drums="groove",
         bass="drive", arp="updown", pad=1400, fill=1, crash=True),
    dict(chords=[["Dmaj7"], ["F#m7"], ["Gmaj7"], ["A7sus4", "A7"]], melody=ANSWER, voice="lead", drums="groove",
         bass="drive", arp="weave", pad=1600, fill=2),
    dict(chords=[["Em7"], ["A7"], ["F#m7"], ["Bm7"]], melody=LIFT, voice="keys", drums="four", bass="sync",
         arp="up16", pad=2000, fill=3, crash=True),
    dict(chords=[["Gmaj7"], ["A/G"], ["F#m7", "B7"], ["Em7", "A7"]], melody=LIFT2, voice="keys", drums="four",
         bass="sync", arp="weave", pad=2200, fill=1, bells=BELL_LINE),
    dict(chords=[["Dmaj7"], ["Bm7"], ["Gmaj7"], ["Asus4", "A"]], melody=THEME, voice="lead", drums="groove",
         bass="drive", arp="updown", pad=1800, fill=2, harmony=True),
    dict(chords=[["Bm9"], ["Gmaj7"], ["Em7"], ["F#m7"]], melody=DRIFT, voice="keys", drums="half", bass="pulse",
         arp="up8", pad=1500, fill=0),
    dict(chords=[["Gmaj7"], ["D/F#"], ["Em7"], ["Asus4", "A"]], melody=DRIFT2, voice="lead", drums="half",
         bass="sync", arp="weave", pad=1700, fill=1),
    dict(chords=[["Bm7"], ["Gmaj7"], ["Dmaj7"], ["A"]], melody=GLASS, voice="bell", drums="glass", bass="long",
         arp="slow", pad=2600, fill=None),
    dict(chords=[["Gmaj7", "A"], ["F#m7", "Bm7"], ["Em7", "F#m7"], ["Gmaj7", "A7sus4"]], melody=RISE, voice="lead",
         drums="four", bass="drive", arp="up16", pad=2400, fill=3, crash=True, double=True),
    dict(chords=[["Bm7"], ["A"], ["Gmaj7"], ["F#m7"]], melody=CLIMB, voice="lead", drums="four", bass="drive",
         arp="updown", pad=2600, fill=2, double=True),
    dict(chords=[["Em7"], ["F#m7"], ["Gmaj7"], ["Asus4", "A"]], melody=CADENCE, voice="keys", drums="groove",
         bass="sync", arp="weave", pad=1600, fill=1, bells=BELL_LINE),
]
assert len(PLAN) == SWEEPS


# ---- instruments (mono, -1..1 before gain) -------------------------------------------

def _t(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def _env(t, attack, length, release):
    """Linear attack, hold until `length`, exponential release."""
    rise = np.minimum(1, t / attack)
    fall = np.where(t < length, 1.0, np.exp(-(t - length) / release))
    return rise * fall


def pad(note, length, cutoff, rng, side):
    """Two detuned saw-like voices, softened by a low-pass on their partials."""
    t = _t(length + 1.2)
    f = hz(note)
    out = np.zeros(len(t))
    for detune in (-7, 5) if side == 0 else (-4, 8):
        fd = f * 2 ** (detune / 1200)
        phase0 = rng.uniform(0, 2 * np.pi, 9)
        wobble = 0.002 * np.sin(2 * np.pi * 0.3 * t + phase0[0])
        for k in range(1, 9):
            amp = 1 / k / (1 + (k * fd / cutoff) ** 2)
            if amp < 0.01:
                break
            out += amp * np.sin(2 * np.pi * k * fd * (t + wobble) + phase0[k])
    return out * _env(t, 0.35, length, 0.35) * 0.5


def bass(note, length):
    t = _t(length + 0.2)
    f = hz(note)
    tone = np.sin(2 * np.pi * f * t) + 0.3 * np.sin(4 * np.pi * f * t) + 0.12 * np.sin(6 * np.pi * f * t)
    shape = (0.7 + 0.3 * np.exp(-t / 0.12)) * _env(t, 0.004, length, 0.03)
    return np.tanh(1.4 * tone * shape) / np.tanh(1.4)


def pluck(note, bright=1.6, decay=0.32):
    t = _t(decay * 4)
    f = hz(note)
    index = bright * np.exp(-t / 0.09)
    return np.sin(2 * np.pi * f * t + index * np.sin(2 * np.pi * f * t)) * np.exp(-t / decay) * np.minimum(1, t / 0.003)


def lead(note, length):
    """A soft square-ish lead with a vibrato that comes in late."""
    t = _t(length + 0.3)
    f = hz(note)
    vibrato = 1 + 0.004 * np.sin(2 * np.pi * 5.2 * t) * np.clip((t - 0.18) / 0.2, 0, 1)
    phase = 2 * np.pi * f * np.cumsum(vibrato) / RATE
    tone = sum(a * np.sin(k * phase) for k, a in ((1, 1), (2, 0.12), (3, 0.3), (4, 0.05), (5, 0.14), (7, 0.06)))
    return tone * _env(t, 0.018, length, 0.09) * (0.8 + 0.2 * np.exp(-t / 0.2))


def keys(note, length):
    """An electric piano: FM with a short tine on top."""
    t = _t(length + 0.6)
    f = hz(note)
    body = np.sin(2 * np.pi * f * t + 1.1 * np.exp(-t / 0.5) * np.sin(2 * np.pi * f * t))
    tine = 0.25 * np.sin(2 * np.pi * f * 7 * t) * np.exp(-t / 0.03)
    return (body + tine) * np.exp(-t / 1.2) * _env(t, 0.003, length, 0.15)


def bell(note, decay=1.1):
    t = _t(decay * 3)
    f = hz(note)
    index = 2.2 * np.exp(-t / 0.4)
    return np.sin(2 * np.pi * f * t + index * np.sin(2 * np.pi * 3.5 * f * t)) * np.exp(-t / decay) * np.minimum(
        1, t / 0.002)


# ---- drums -----------------------------------------------------------------------

def _band(signal, low, high):
    spectrum = np.fft.rfft(signal)
    freqs = np.fft.rfftfreq(len(signal), 1 / RATE)
    gain = 1 / (1 + (low / np.maximum(freqs, 1)) ** 4) / (1 + (freqs / high) ** 4)
    return np.fft.irfft(spectrum * gain, len(signal))


def make_drums(rng):
    kit = {}
    t = _t(0.45)
    pitch = 46 + 110 * np.exp(-t / 0.032)
    body = np.sin(2 * np.pi * np.cumsum(pitch) / RATE) * np.exp(-t / 0.26) * np.minimum(1, t / 0.001)
    click = _band(rng.standard_normal(len(t)), 800, 4000) * np.exp(-t / 0.003) * 0.25
    kit["kick"] = [body + click]
    claps = []
    for _ in range(3):
        t = _t(0.35)
        noise = _band(rng.standard_normal(len(t)), 900, 3500)
        env = np.zeros(len(t))
        for start in (0.0, 0.009, 0.018, 0.028):
            k = int(start * RATE)
            env[k:] += np.exp(-(t[: len(t) - k]) / (0.006 if start < 0.028 else 0.1))
        claps.append(noise * env / np.max(np.abs(noise * env)))
    kit["clap"] = claps
    kit["snare"] = []
    for _ in range(3):
        t = _t(0.25)
        noise = _band(rng.standard_normal(len(t)), 1500, 9000) * np.exp(-t / 0.07)
        tone = np.sin(2 * np.pi * 185 * t) * np.exp(-t / 0.04)
        s = noise + 0.7 * tone
        kit["snare"].append(s / np.max(np.abs(s)))
    for name, decay, length in (("hat", 0.028, 0.1), ("open", 0.16, 0.45), ("shaker", 0.035, 0.12)):
        kit[name] = []
        for _ in range(4):
            t = _t(length)
            low, high = (6500, 12000) if name != "shaker" else (3500, 9000)
            noise = _band(rng.standard_normal(len(t)), low, high)
            attack = np.minimum(1, t / (0.012 if name == "shaker" else 0.0008))
            s = noise * np.exp(-t / decay) * attack
            kit[name].append(s / np.max(np.abs(s)))
    kit["tom"] = []
    for f in (196, 165, 131, 110):
        t = _t(0.5)
        pitch = f * (1 + 0.5 * np.exp(-t / 0.04))
        s = np.sin(2 * np.pi * np.cumsum(pitch) / RATE) * np.exp(-t / 0.2) * np.minimum(1, t / 0.002)
        kit["tom"].append(s)
    t = _t(3.0)
    crash = _band(rng.standard_normal(len(t)), 3000, 14000) * np.exp(-t / 0.9) * np.minimum(1, t / 0.002)
    kit["crash"] = [crash / np.max(np.abs(crash))]
    return kit


# Per bar: (beat, drum, velocity); "fill" bars replace what follows their start.
GROOVES = {
    "dawn": [(0, "kick", 0.7)] + [(b / 2, "shaker", 0.35 if b % 2 == 0 else 0.5) for b in range(8)],
    "groove": [(0, "kick", 0.9), (1.75, "kick", 0.55), (2.5, "kick", 0.8), (1, "clap", 0.7), (3, "clap", 0.7)]
    + [(b / 2, "hat", 0.3 if b % 2 == 0 else 0.5) for b in range(8)] + [(3.5, "open", 0.3)],
    "four": [(b, "kick", 0.9) for b in range(4)] + [(1, "clap", 0.75), (3, "clap", 0.75)]
    + [(b / 4, "hat", (0.2, 0.28, 0.55, 0.28)[b % 4]) for b in range(16)]
    + [(b + 0.5, "shaker", 0.25) for b in range(4)],
    "half": [(0, "kick", 0.9), (2.5, "kick", 0.6), (2, "snare", 0.75)]
    + [(b / 2, "hat", 0.22 if b % 2 == 0 else 0.4) for b in range(8)] + [(1.5, "open", 0.25)]
    + [(b / 4 + 0.25, "shaker", 0.18) for b in range(0, 16, 2)],
    "glass": [(b, "hat", 0.22) for b in range(4)],
}

FILLS = [
    [(3, "tom", 0.5, 0), (3.25, "tom", 0.5, 1), (3.5, "tom", 0.55, 2), (3.75, "tom", 0.6, 3)],
    [(3, "snare", 0.35), (3.25, "snare", 0.45), (3.5, "snare", 0.55), (3.75, "snare", 0.7)],
    [(3, "kick", 0.8), (3.25, "clap", 0.5), (3.5, "kick", 0.7), (3.5, "open", 0.4), (3.75, "clap", 0.7)],
    [(2 + i * 2 / 3, "tom", 0.45 + 0.05 * i, min(3, i // 2)) for i in range(6)],
]


class Mix:
    """Stereo buses, each LENGTH + TAIL long."""

    def __init__(self):
        self.buses = {}

    def add(self, bus, start, sound, gain, pan=0.0):
        if bus not in self.buses:
            self.buses[bus] = np.zeros((2, LENGTH + TAIL))
        start = int(round(start))
        end = min(LENGTH + TAIL, start + len(sound))
        angle = (pan + 1) * np.pi / 4
        left, right = np.cos(angle) * np.sqrt(2), np.sin(angle) * np.sqrt(2)
        self.buses[bus][0, start:end] += sound[: end - start] * gain * left
        self.buses[bus][1, start:end] += sound[: end - start] * gain * right

    def folded(self, bus):
        """The bus with everything past the end laid back over the start."""
        audio = self.buses[bus]
        loop = audio[:, :LENGTH].copy()
        loop[:, :TAIL] += audio[:, LENGTH:]
        return loop


def _at(sweep, bar, beat):
    return sweep * SWEEP + bar * BAR + beat * BEAT


def _chord_at(plan, bar, beat):
    chords = plan["chords"][bar]
    return Chord(chords[min(len(chords) - 1, int(beat // (4 / len(chords))))])


def compose(seed=1959):
    rng = np.random.default_rng(seed)
    mix = Mix()
    kit = make_drums(rng)

    def hit(sweep, bar, beat, name, velocity, variant=None):
        sounds = kit[name]
        sound = sounds[variant if variant is not None else rng.integers(len(sounds))]
        gain = {"kick": 0.62, "clap": 0.35, "snare": 0.32, "hat": 0.16, "open": 0.14, "shaker": 0.13, "tom": 0.5,
                "crash": 0.12}[name]
        pan = {"hat": 0.25, "open": 0.25, "shaker": -0.3, "tom": [-0.3, -0.1, 0.1, 0.3][variant or 0]}.get(name, 0)
        human = 1 + rng.uniform(-0.08, 0.08)
        mix.add("drums", _at(sweep, bar, beat), sound, gain * velocity * human, pan)

    for s, plan in enumerate(PLAN):
        # Pads: one held chord per chord change, voiced in the middle.
        for bar, chords in enumerate(plan["chords"]):
            for i, symbol in enumerate(chords):
                length = 4 / len(chords)
                start = _at(s, bar, i * length)
                for note in Chord(symbol).voiced(55, 76):
                    for side, pan in ((0, -0.6), (1, 0.6)):
                        mix.add("pad", start, pad(note, length * 0.5 + 0.05, plan["pad"], rng, side), 0.05, pan)
        # Bass.
        for bar in range(4):
            for half in range(2):
                chord = _chord_at(plan, bar, half * 2)
                root = 36 + (chord.bass - 36) % 12
                fifth = root + 7 if root + 7 < 50 else root - 5
                seventh = 36 + (chord.tones[-1] - 36) % 12
                pattern = {
                    "long": [(0, 1.9, root)],
                    "pulse": [(0, 1.4, root), (1.5, 0.42, fifth)],
                    "drive": [(0, 0.42, root), (0.5, 0.42, root), (1, 0.42, root + 12), (1.5, 0.42, root)],
                    "sync": [(0, 0.7, root), (0.75, 0.5, root), (1.5, 0.42, fifth)] if half == 0 else
                    [(0, 0.42, root + 12), (0.5, 0.7, root), (1.5, 0.42, seventh)],
                }[plan["bass"]]
                if plan["bass"] == "long" and s == 0 and bar < 2:
                    continue  # the bass comes in halfway through the opening
                for beat, length, note in pattern:
                    mix.add("bass", _at(s, bar, half * 2 + beat), bass(note, length * 0.5), 0.19)
        # Arpeggio.
        for bar in range(4):
            step, order = {"up8": (0.5, [0, 1, 2, 3]), "updown": (0.25, [0, 1, 2, 3, 4, 3, 2, 1]),
                           "weave": (0.25, [0, 2, 1, 3, 2, 4, 3, 1]), "up16": (0.25, [0, 1, 2, 3, 4]),
                           "slow": (1.0, [2, 0, 3, 1])}[plan["arp"]]
            for i in range(int(4 / step)):
                beat = i * step
                tones = _chord_at(plan, bar, beat).voiced(64, 88)
                note = tones[order[i % len(order)] % len(tones)]
                if plan["arp"] == "slow":
                    mix.add("arp", _at(s, bar, beat), bell(note + 12, 1.4), 0.06, 0.4 if i % 2 else -0.4)
                    continue
                accent = 1.0 if i % 4 == 0 else 0.75
                pan = -0.35 if i % 2 == 0 else 0.35
                mix.add("arp", _at(s, bar, beat), pluck(note, 1.2 + 0.6 * accent), 0.07 * accent, pan)
        # Melody.
        if plan["melody"]:
            notes = parse_melody(plan["melody"])
            voice = plan["voice"]
            for beat, length, note in notes:
                seconds = length * 0.5
                start = s * SWEEP + beat * BEAT
                if voice == "lead":
                    mix.add("lead", start, lead(note - 12, seconds * 0.92), 0.19)
                    if plan.get("double"):
                        mix.add("lead", start, bell(note, 0.6), 0.035, 0.3)
                    if plan.get("harmony"):
                        mix.add("lead", start, lead(third_below(note) - 12, seconds * 0.92), 0.08, -0.25)
                elif voice == "keys":
                    mix.add("lead", start, keys(note - 12, seconds * 0.95), 0.24)
                else:
                    mix.add("lead", start, bell(note, 1.0), 0.1)
                    mix.add("lead", start + BEAT * 0.75, bell(note, 0.8), 0.035, 0.5)
        if plan.get("bells"):
            for beat, length, note in parse_melody(plan["bells"]):
                mix.add("arp", s * SWEEP + beat * BEAT, bell(note, 1.3), 0.045, -0.45)
        # Drums.
        groove = GROOVES[plan["drums"]]
        for bar in range(4):
            fill = plan["fill"] if bar == 3 else None
            fill_start = FILLS[fill][0][0] if fill is not None else 99
            for beat, name, velocity in groove:
                if s == 0 and bar < 2 and name == "kick":
                    continue
                if beat < fill_start:
                    hit(s, bar, beat, name, velocity)
            if fill is not None:
                for item in FILLS[fill]:
                    hit(s, bar, item[0], item[1], item[2], item[3] if len(item) > 3 else None)
        if plan["drums"] == "glass":
            # A roll that swells into the next sweep.
            for i in range(24):
                beat = 2 + i / 8 if i >= 8 else i / 4
                hit(s, 3, beat, "snare", 0.08 + 0.5 * (i / 23) ** 2)
            for bar in (2, 3):
                for b in range(8):
                    hit(s, bar, b / 2, "shaker", 0.3)
        if plan.get("crash"):
            hit(s, 0, 0, "crash", 1.0, 0)
    return mix


# ---- effects that run around the loop ----------------------------------------------

def _loop_echo(audio, delay_beats=0.75, feedback=0.38, taps=5):
    """A ping-pong echo, wrapped around the loop."""
    out = np.zeros_like(audio)
    mono = audio.mean(axis=0)
    delay = int(delay_beats * BEAT)
    for k in range(1, taps + 1):
        side = (k + 1) % 2
        out[side] += np.roll(mono, k * delay) * feedback ** k
    return out


def _loop_reverb(audio, rng, seconds=2.4, decay=0.34, predelay=0.018):
    """Convolution with a decaying noise tail; circular, so it wraps around."""
    n = audio.shape[1]
    t = _t(seconds)
    out = np.empty_like(audio)
    for channel in range(2):
        noise = rng.standard_normal(len(t))
        spectrum = np.fft.rfft(noise)
        freqs = np.fft.rfftfreq(len(noise), 1 / RATE)
        noise = np.fft.irfft(spectrum / (1 + (freqs / 5000) ** 2), len(noise))
        ir = noise * np.exp(-t / decay)
        ir = np.concatenate([np.zeros(int(predelay * RATE)), ir])
        ir /= np.sqrt(np.sum(ir ** 2))
        kernel = np.zeros(n)
        kernel[: len(ir)] = ir
        out[channel] = np.fft.irfft(np.fft.rfft(audio[channel]) * np.fft.rfft(kernel), n)
    return out


def render(seed=1959):
    rng = np.random.default_rng(seed + 1)
    mix = compose(seed)
    bus = {name: mix.folded(name) for name in mix.buses}
    echo_send = bus["lead"] * 0.5 + bus["arp"] * 0.6
    reverb_send = bus["pad"] * 0.6 + bus["lead"] * 0.5 + bus["arp"] * 0.6 + bus["drums"] * 0.08
    echo = _loop_echo(echo_send)
    reverb_send += echo * 0.5
    out = sum(bus.values()) + echo * 0.45 + _loop_reverb(reverb_send, rng) * 0.32
    out -= out.mean(axis=1, keepdims=True)
    out = np.tanh(out * 1.1) / 1.1
    out *= PEAK / np.max(np.abs(out))
    # The file starts from silence, so the music's first play starts without
    # a click; it ends in silence as fast, so its loops dip for those few
    # milliseconds rather than jump.
    ramp = np.sin(np.linspace(0, np.pi / 2, FADE)) ** 2
    out[:, :FADE] *= ramp
    out[:, -FADE:] *= ramp[::-1]
    # A whisper of triangular dither before the 16-bit rounding.
    out += (rng.uniform(-0.5, 0.5, out.shape) + rng.uniform(-0.5, 0.5, out.shape)) / 32768
    return out.T


def write(out_folder):
    audio = render()
    assert audio.shape[0] == LENGTH and LENGTH % SWEEP == 0
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, "mainBGM.wav")
        write_wav(source, audio, channels=2)
        subprocess.run(["oggenc", "--quiet", "-q", "4", "--serial", "1959", "-o",
                        os.path.join(out_folder, "mainBGM.ogg"), source], check=True)
    print("  mainBGM.ogg (%d s, %d sweeps)" % (LENGTH // RATE, SWEEPS))
    write_phrases(out_folder)


# ---- the end phrases -------------------------------------------------------------

# The phrases start after a short silence: the game stops the music with a
# fade at the end of the buffer the mixer mixes next, a dip of the whole mix
# the phrase's first note should not fall into.
PHRASE_LEAD = 0.08
PHRASE_PEAK = 0.36


def _tail_reverb(signal, rng, seconds=1.6, decay=0.3):
    """The music's reverb, for a sound that does not loop: it rings on."""
    t = _t(seconds)
    ir = rng.standard_normal(len(t)) * np.exp(-t / decay)
    ir /= np.sqrt(np.sum(ir ** 2))
    n = len(signal) + len(ir)
    wet = np.fft.irfft(np.fft.rfft(signal, n) * np.fft.rfft(ir, n), n)[: len(signal)]
    return wet


def _phrase(notes, chord, bass_note, bells, seed, length):
    """Keys over a held pad chord and a soft bass, with bells on top, ringing
    into the music's reverb; `notes` and `bells` are (seconds, note, seconds
    held) from the phrase's start."""
    rng = np.random.default_rng(seed)
    lead = int(PHRASE_LEAD * RATE)
    out = np.zeros(int(length * RATE) + lead)

    def add(start, sound, gain):
        k = lead + int(start * RATE)
        n = min(len(sound), len(out) - k)
        out[k:k + n] += sound[:n] * gain

    for start, note, held in notes:
        add(start, keys(note, held), 0.5)
    chord_start, chord_length = chord[0], chord[1]
    for note in chord[2]:
        add(chord_start, pad(note, chord_length, 1500, rng, 0), 0.12)
    add(chord_start, bass(bass_note, chord_length * 0.6), 0.3)
    for start, note, decay in bells:
        add(start, bell(note, decay), 0.12)
    out = out + 0.35 * _tail_reverb(out, rng)
    out -= out.mean()
    fade = int(0.3 * RATE)
    out[-fade:] *= np.linspace(1, 0, fade) ** 2
    out[:lead] = 0
    return out * (PHRASE_PEAK / np.max(np.abs(out)))


def game_over_phrase():
    """Falling through B minor, D major's own minor, onto its chord: A F# D B."""
    notes = [(0.0, midi("A5"), 0.2), (0.2, midi("F#5"), 0.2), (0.4, midi("D5"), 0.2), (0.6, midi("B4"), 0.9)]
    chord = (0.6, 0.9, [midi("B3"), midi("D4"), midi("F#4"), midi("A4")])
    return _phrase(notes, chord, midi("B2"), [(0.6, midi("F#6"), 0.9)], seed=2402, length=2.0)


def cleared_phrase():
    """Rising through D major onto a bright Dmaj9: D F# A D, bells above."""
    notes = [(0.0, midi("D5"), 0.12), (0.12, midi("F#5"), 0.12), (0.24, midi("A5"), 0.12),
             (0.36, midi("D6"), 1.0)]
    chord = (0.36, 1.0, [midi("D4"), midi("F#4"), midi("A4"), midi("C#5"), midi("E5")])
    bells = [(0.36, midi("A6"), 0.8), (0.6, midi("D7"), 0.8), (0.84, midi("F#6"), 1.0)]
    return _phrase(notes, chord, midi("D3"), bells, seed=2403, length=2.0)


def write_phrases(out_folder):
    for name, phrase in (("jingleGameOver.wav", game_over_phrase), ("jingleCleared.wav", cleared_phrase)):
        write_wav(os.path.join(out_folder, name), phrase())
        print("  " + name)
