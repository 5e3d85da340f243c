#!/usr/bin/env python3
"""Writes the two short MIDI songs the music tests play.

    python3 tests/sound/make_songs.py OUT_DIR

Both are type-0 Standard MIDI Files of a few seconds on the acoustic piano,
written byte for byte from the note lists below, so every run gives the same
files.
"""

import os
import struct
import sys

TICKS_PER_BEAT = 96
TEMPO = 500000  # microseconds per beat: 120 beats a minute


def variable_length(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


def track(notes, program):
    """Notes are (MIDI key, beats) played one after another on channel 0."""
    events = b"\x00\xff\x51\x03" + TEMPO.to_bytes(3, "big")
    events += b"\x00" + bytes([0xC0, program])
    for key, beats in notes:
        events += b"\x00" + bytes([0x90, key, 100])
        events += variable_length(int(beats * TICKS_PER_BEAT)) + bytes([0x80, key, 64])
    events += b"\x00\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(events)) + events


def song(notes, program=0):
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS_PER_BEAT)
    return header + track(notes, program)


SONGS = {
    # A rising scale.
    "rising.mid": [(60, 0.5), (62, 0.5), (64, 0.5), (65, 0.5), (67, 0.5), (69, 0.5),
                   (71, 0.5), (72, 1.0)],
    # A falling arpeggio, held longer.
    "falling.mid": [(79, 0.75), (76, 0.75), (72, 0.75), (67, 0.75), (64, 0.75), (60, 1.5)],
}


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, notes in sorted(SONGS.items()):
        with open(os.path.join(out, name), "wb") as f:
            f.write(song(notes))


if __name__ == "__main__":
    main()
