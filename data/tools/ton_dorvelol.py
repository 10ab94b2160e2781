#!/usr/bin/env python3
"""Writes data/Dorvelol.wav, the alarm sound of the online output.

Three short rising chimes (a major triad, each tone with a soft attack and a decaying
tail), about 1.2 seconds, 22050 Hz, 16-bit mono PCM. Computed here, byte for byte
reproducible.

    python3 data/tools/ton_dorvelol.py            # writes data/Dorvelol.wav
    python3 data/tools/ton_dorvelol.py --check    # fails when the file is not up to date
"""
import io
import math
import pathlib
import struct
import sys
import wave

RATE = 22050
TONES = (659.26, 830.61, 987.77)  # E5, G#5, B5
TONE_SECONDS = 0.32
GAP_SECONDS = 0.06
VOLUME = 0.45


def samples():
    out = []
    n = int(TONE_SECONDS * RATE)
    attack = int(0.01 * RATE)
    for freq in TONES:
        for i in range(n):
            t = i / RATE
            env = min(1.0, i / attack) * math.exp(-5.0 * t)
            # A little of the octave makes it ring like a bell rather than a beep.
            v = math.sin(2 * math.pi * freq * t) + 0.25 * math.sin(4 * math.pi * freq * t)
            out.append(int(round(VOLUME * env * v / 1.25 * 32767)))
        out.extend([0] * int(GAP_SECONDS * RATE))
    return out


def render():
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", s) for s in samples()))
    return buf.getvalue()


def main():
    target = pathlib.Path(__file__).resolve().parent.parent / "Dorvelol.wav"
    data = render()
    if "--check" in sys.argv[1:]:
        if not target.exists() or target.read_bytes() != data:
            print(f"{target} is not up to date", file=sys.stderr)
            return 1
        return 0
    target.write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
