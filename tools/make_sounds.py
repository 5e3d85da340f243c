#!/usr/bin/env python3
"""Generates the game's sound samples into data/sounds/.

Every sample is synthesised here from sine tones and a fixed-seed noise
generator, so running the script again gives byte-identical files:

    python3 tools/make_sounds.py            # writes data/sounds/*.wav
    python3 tools/make_sounds.py --out DIR  # writes into DIR instead

The samples are 16-bit mono PCM WAV at 22050 Hz; the mixer converts them to
its own output format when it loads them.
"""

import argparse
import math
import os
import struct
import wave

RATE = 22050
PEAK = 26000  # a little headroom below 32767


class Noise:
    """A small linear congruential generator: the same numbers on every run."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return (self.state >> 8) / float(1 << 23) - 1.0  # -1 .. 1


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def tone(freq, seconds, attack=0.005, decay=8.0, harmonics=(1.0,)):
    """A plucked or struck tone: short attack, exponential decay."""
    out = []
    count = int(seconds * RATE)
    for i in range(count):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-decay * t)
        value = 0.0
        for n, weight in enumerate(harmonics, start=1):
            value += weight * math.sin(2 * math.pi * freq * n * t)
        out.append(env * value / sum(harmonics))
    return out


def glide(f0, f1, seconds, decay=6.0):
    """A tone whose pitch slides from f0 to f1."""
    out = []
    phase = 0.0
    count = int(seconds * RATE)
    for i in range(count):
        t = i / RATE
        freq = f0 + (f1 - f0) * i / count
        phase += 2 * math.pi * freq / RATE
        env = min(1.0, t / 0.004) * math.exp(-decay * t)
        out.append(env * math.sin(phase))
    return out


def noise_burst(seed, seconds, smooth, rise, decay):
    """Low-passed noise (smooth 0..1, larger is duller) with a swell and decay."""
    rng = Noise(seed)
    out = []
    level = 0.0
    count = int(seconds * RATE)
    for i in range(count):
        t = i / RATE
        level = smooth * level + (1.0 - smooth) * rng.next()
        env = min(1.0, t / rise) * math.exp(-decay * t)
        out.append(env * level)
    return out


def swoosh(seed, seconds, reverse=False):
    """Noise that swells and fades, with its brightness following the swell."""
    rng = Noise(seed)
    out = []
    level = 0.0
    count = int(seconds * RATE)
    for i in range(count):
        x = i / count
        shape = math.sin(math.pi * (1.0 - x if reverse else x) ** 0.7)
        smooth = 0.93 - 0.25 * shape
        level = smooth * level + (1.0 - smooth) * rng.next()
        out.append(shape * level * 2.5)
    return out


def mix(*parts):
    """Adds (offset seconds, samples) pairs into one buffer."""
    length = max(int(offset * RATE) + len(samples) for offset, samples in parts)
    out = [0.0] * length
    for offset, samples in parts:
        start = int(offset * RATE)
        for i, value in enumerate(samples):
            out[start + i] += value
    return out


def sequence(notes, step, length, **kwargs):
    """Notes (frequencies) started every step seconds, each ringing length."""
    return mix(*[(i * step, tone(f, length, **kwargs)) for i, f in enumerate(notes)])


def normalise(samples, level=1.0):
    peak = max(abs(v) for v in samples) or 1.0
    return [v * level / peak for v in samples]


def write_wav(path, samples, level=1.0):
    samples = normalise(samples, level)
    # Short fades at both ends keep the sample free of clicks.
    fade = min(64, len(samples) // 4)
    for i in range(fade):
        samples[i] *= i / fade
        samples[-1 - i] *= i / fade
    frames = b"".join(struct.pack("<h", int(round(v * PEAK))) for v in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


# Note frequencies (equal temperament, A4 = 440 Hz).
def note(name):
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semitone += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semitone -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semitone + 12 * (octave - 4)) / 12.0)


def notes(text):
    return [note(n) for n in text.split()]


BELL = (1.0, 0.45, 0.25, 0.12)
MARIMBA = (1.0, 0.0, 0.3, 0.0, 0.1)


def shuffle():
    # A riffle: a run of quick paper flicks, then the cards squared up.
    flicks = [(0.02 + i * 0.022, noise_burst(100 + i, 0.03, 0.55, 0.002, 90.0))
              for i in range(16)]
    return mix(*flicks, (0.40, noise_burst(7, 0.08, 0.85, 0.003, 45.0)))


def card_place():
    return mix((0, noise_burst(11, 0.09, 0.8, 0.002, 55.0)),
               (0, [0.5 * v for v in tone(140, 0.09, decay=50.0)]))


def card_return():
    return swoosh(21, 0.16)


def card_fly():
    return swoosh(31, 0.24)


def card_unfly():
    return swoosh(41, 0.24, reverse=True)


def card_pull():
    return mix((0, noise_burst(51, 0.04, 0.6, 0.001, 80.0)),
               (0.02, [0.6 * v for v in glide(500, 900, 0.12, decay=18.0)]))


def pull_refused():
    return sequence([196.0, 185.0], 0.11, 0.1, decay=25.0, harmonics=(1.0, 0.5, 0.3))


def question(variant):
    pitches = ["E5 A5", "D5 G5"][variant]
    return sequence(notes(pitches), 0.12, 0.45, decay=7.0, harmonics=BELL)


def win(variant):
    runs = ["C5 E5 G5 C6", "G4 C5 E5 G5 C6", "F5 A5 C6 F6", "D5 F#5 A5 D6"]
    parts = notes(runs[variant])
    tune = sequence(parts, 0.11, 0.6, decay=5.0, harmonics=MARIMBA)
    chord = mix(*[(0, tone(f, 0.7, decay=4.0, harmonics=BELL)) for f in parts[-3:]])
    return mix((0, tune), (len(parts) * 0.11, [0.6 * v for v in chord]))


def loss(variant):
    runs = ["G4 Eb4 C4", "A4 F4 D4", "E4 C4 A3", "F4 Db4 Bb3"]
    return sequence(notes(runs[variant]), 0.18, 0.55, decay=6.0, harmonics=(1.0, 0.3, 0.15))


def stats(variant):
    chords = ["C6 G6", "A5 E6", "D6 A6"]
    return mix(*[(i * 0.03, tone(f, 0.6, decay=6.0, harmonics=BELL))
                 for i, f in enumerate(notes(chords[variant]))])


def click(variant):
    pitch = [1800.0, 1500.0, 2200.0, 1300.0, 2600.0][variant]
    return mix((0, tone(pitch, 0.035, attack=0.0005, decay=140.0)),
               (0, [0.4 * v for v in noise_burst(61 + variant, 0.02, 0.3, 0.0005, 250.0)]))


def alert():
    return sequence([880.0, 880.0], 0.16, 0.14, decay=14.0, harmonics=(1.0, 0.35))


# File name -> (samples maker, loudness).  The names are those given to the
# SOUND entries of QEL.txt.
SOUNDS = {
    "shuffle.wav": (shuffle, 0.8),
    "card_place.wav": (card_place, 0.8),
    "card_return.wav": (card_return, 0.6),
    "card_fly.wav": (card_fly, 0.6),
    "card_unfly.wav": (card_unfly, 0.6),
    "card_pull.wav": (card_pull, 0.7),
    "pull_refused.wav": (pull_refused, 0.6),
    "alert.wav": (alert, 0.7),
}
for _i in range(2):
    SOUNDS["question_%d.wav" % (_i + 1)] = (lambda v=_i: question(v), 0.7)
for _i in range(4):
    SOUNDS["win_%d.wav" % (_i + 1)] = (lambda v=_i: win(v), 0.9)
    SOUNDS["loss_%d.wav" % (_i + 1)] = (lambda v=_i: loss(v), 0.8)
for _i in range(3):
    SOUNDS["stats_%d.wav" % (_i + 1)] = (lambda v=_i: stats(v), 0.7)
for _i in range(5):
    SOUNDS["click_%d.wav" % (_i + 1)] = (lambda v=_i: click(v), 0.6)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "data", "sounds"),
                        help="folder to write the samples into")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name in sorted(SOUNDS):
        make, level = SOUNDS[name]
        write_wav(os.path.join(args.out, name), make(), level)


if __name__ == "__main__":
    main()
