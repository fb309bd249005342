"""The three sound effects, synthesised: a soft landing thud, a bright chime
for a marked square, and a sparkling whoosh for blocks that vanish.

All three are short, peak at PEAK of full scale so that three plays of one at
once over the music's peak (music.PEAK) stay under -1 dBFS, and keep to the
notes of D major, the music's key, so that they sound well together and with
it. The landing sound keeps its energy in one octave around G3, where the
music leaves room between its bass and its pads, so that it is heard over
the music at this level (scripts/perf/mix.sh measures both).
"""

import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100
PEAK = 0.165


def _time(seconds):
    return np.arange(int(RATE * seconds)) / RATE


def _fade_out(signal, seconds=0.01):
    n = int(RATE * seconds)
    signal[-n:] *= np.linspace(1, 0, n) ** 2
    return signal


def _normalise(signal, peak=PEAK):
    return signal * (peak / np.max(np.abs(signal)))


def _lowpass(signal, cutoff):
    """A gentle one-pole low-pass, run through the FFT (zero phase)."""
    spectrum = np.fft.rfft(signal)
    freqs = np.fft.rfftfreq(len(signal), 1 / RATE)
    return np.fft.irfft(spectrum / (1 + (freqs / cutoff) ** 2), len(signal))


def land():
    """A soft wooden thud: a sine settling onto G3 (in key) under a short
    knock, full for most of its short length so that it carries."""
    rng = np.random.default_rng(101)
    t = _time(0.15)
    pitch = 196 + 40 * np.exp(-t / 0.015)
    phase = 2 * np.pi * np.cumsum(pitch) / RATE
    body = np.sin(phase) * np.exp(-t / 0.1) * np.minimum(1, t / 0.002)
    knock = np.sin(2 * np.pi * 587.33 * t) * np.exp(-t / 0.012) * 0.25  # D5, in key
    click = _lowpass(rng.standard_normal(len(t)), 2500) * np.exp(-t / 0.004) * 0.25
    return _normalise(_fade_out(body + knock + click))


def _bell(freq, t, decay, brightness):
    """An FM bell: the modulator at twice the pitch, its depth dying away."""
    index = brightness * np.exp(-t / 0.08)
    tone = np.sin(2 * np.pi * freq * t + index * np.sin(2 * np.pi * 2 * freq * t))
    return tone * np.exp(-t / decay) * np.minimum(1, t / 0.003)


def square():
    """A bright two-note chime, A5 then D6."""
    t = _time(0.62)
    out = np.zeros(len(t))
    for start, freq, gain in ((0.0, 880.0, 0.8), (0.065, 1174.66, 1.0)):
        k = int(start * RATE)
        tt = t[: len(t) - k]
        out[k:] += gain * (_bell(freq, tt, 0.17, 1.6) + 0.25 * _bell(freq * 2, tt, 0.08, 0.5))
    return _normalise(_fade_out(out, 0.05))


def vanish():
    """A sparkling whoosh: noise swept upward through a band-pass, with
    glints of high pentatonic notes."""
    rng = np.random.default_rng(202)
    length = 0.55
    t = _time(length)
    noise = rng.standard_normal(len(t))
    # Sweep a band-pass upward, frame by frame, with overlapping windows.
    frame, hop = 1024, 256
    window = np.hanning(frame)
    out = np.zeros(len(t) + frame)
    freqs = np.fft.rfftfreq(frame, 1 / RATE)
    padded = np.concatenate([noise, np.zeros(frame)])
    for start in range(0, len(t), hop):
        progress = start / len(t)
        centre = 500 * (7000 / 500) ** progress
        gain = np.exp(-0.5 * (np.log(np.maximum(freqs, 1) / centre) / 0.45) ** 2)
        spectrum = np.fft.rfft(padded[start:start + frame] * window) * gain
        out[start:start + frame] += np.fft.irfft(spectrum, frame) * window
    whoosh = out[: len(t)]
    whoosh *= np.minimum(1, t / 0.08) * np.exp(-np.maximum(0, t - 0.12) / 0.14)
    whoosh /= np.max(np.abs(whoosh))
    glints = np.zeros(len(t))
    notes = [1174.66, 1318.51, 1479.98, 1760.0, 1975.53, 2349.32, 2637.02, 2959.96]  # D major pentatonic
    for i, start in enumerate(np.sort(rng.uniform(0.02, 0.32, 7))):
        k = int(start * RATE)
        freq = notes[min(len(notes) - 1, i + rng.integers(0, 2))]
        tt = t[: len(t) - k]
        glints[k:] += np.sin(2 * np.pi * freq * tt) * np.exp(-tt / 0.06) * np.minimum(1, tt / 0.003) * 0.5
    return _normalise(_fade_out(0.8 * whoosh + glints, 0.04))


def write_wav(path, signal, channels=1):
    """16-bit PCM at 44.1 kHz; `signal` is (n,) or (n, channels) in -1..1."""
    pcm = np.clip(np.rint(signal * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def write_all(out):
    write_wav(os.path.join(out, "land.wav"), land())
    print("  land.wav")
    write_wav(os.path.join(out, "vanish.wav"), vanish())
    print("  vanish.wav")
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, "square.wav")
        write_wav(source, square())
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", "128", "--cbr", "--noreplaygain", source,
                        os.path.join(out, "square.mp3")], check=True)
    print("  square.mp3")
