#!/usr/bin/env python3
"""Writes the game's bundled sounds (NAME.wav for every clip of clips.json) from simple synthesis:
noise bursts for shots, tones for interface sounds, loops for ambience and music. Our own work, under
the project's licence; run it again to remake them: python3 assets/audio/make_sounds.py"""
import json
import math
import os
import random
import struct
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))


def env(t, attack, decay):
    return min(1.0, t / attack) * math.exp(-t / decay) if attack > 0 else math.exp(-t / decay)


def noise_burst(seconds, decay, tone=0.0, seed=1):
    rnd = random.Random(seed)
    out, lp = [], 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        lp += (rnd.uniform(-1, 1) - lp) * 0.35
        body = math.sin(2 * math.pi * tone * t) * math.exp(-t / (decay * 0.5)) if tone else 0.0
        out.append((lp * 0.9 + body * 0.6) * env(t, 0.002, decay))
    return out


def tones(seconds, notes, decay=0.15):
    out = [0.0] * int(seconds * RATE)
    step = seconds / max(1, len(notes))
    for k, f in enumerate(notes):
        start = int(k * step * RATE)
        for i in range(start, len(out)):
            t = (i - start) / RATE
            out[i] += 0.5 * math.sin(2 * math.pi * f * t) * env(t, 0.005, decay)
    return out


def hum(seconds, base, wobble, seed=2):
    rnd = random.Random(seed)
    out, lp = [], 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        lp += (rnd.uniform(-1, 1) - lp) * 0.05
        # Whole cycles over the loop's length, so it repeats without a click.
        s = math.sin(2 * math.pi * base * t) * 0.4 + math.sin(2 * math.pi * base * 2 * t) * 0.15
        out.append(s * (0.8 + 0.2 * math.sin(2 * math.pi * wobble * t)) + lp * 0.3)
    return out


def rain(seconds, seed=3):
    rnd = random.Random(seed)
    out, lp = [], 0.0
    for _ in range(int(seconds * RATE)):
        lp += (rnd.uniform(-1, 1) - lp) * 0.6
        out.append(lp * 0.35 + (rnd.uniform(-1, 1) * 0.6 if rnd.random() < 0.002 else 0.0))
    return out


def music(seconds, chords):
    out = [0.0] * int(seconds * RATE)
    beat = seconds / (len(chords) * 4)
    for c, chord in enumerate(chords):
        for b in range(4):
            start = int((c * 4 + b) * beat * RATE)
            f = chord[b % len(chord)]
            for i in range(start, min(len(out), start + int(beat * 2 * RATE))):
                t = (i - start) / RATE
                out[i] += 0.3 * math.sin(2 * math.pi * f * t) * env(t, 0.01, beat * 0.8)
                out[i] += 0.15 * math.sin(2 * math.pi * chord[0] / 2 * t) * env(t, 0.02, beat * 1.5)
    return out


def door(seconds):
    return [0.3 * math.sin(2 * math.pi * (60 + 30 * t) * t) * env(t, 0.05, seconds) +
            0.2 * math.sin(2 * math.pi * 31 * t) for t in (i / RATE for i in range(int(seconds * RATE)))]


SOUNDS = {
    "LevelMusic": lambda: music(8, [[220, 261.6, 329.6], [174.6, 220, 261.6], [196, 246.9, 293.7], [164.8, 207.7, 246.9]]),
    "EndMusic": lambda: music(6, [[261.6, 329.6, 392], [349.2, 440, 523.3], [392, 493.9, 587.3]]),
    "SectorClear": lambda: tones(1.6, [523.3, 659.3, 784], 0.3),
    "InPosition": lambda: tones(1.1, [392, 523.3], 0.25),
    "Click": lambda: tones(0.15, [1200], 0.03),
    "MissionComplete": lambda: tones(2.4, [392, 523.3, 659.3, 784, 1046.5], 0.4),
    "ObjectiveOk": lambda: tones(0.5, [659.3, 880], 0.1),
    "DoorOpen": lambda: door(1.2),
    "DoorClose": lambda: door(1.2),
    "RifleShot": lambda: noise_burst(0.25, 0.05, 140, seed=4),
    "HeavyShot": lambda: noise_burst(0.5, 0.12, 70, seed=5),
    "SniperShot": lambda: noise_burst(0.9, 0.2, 90, seed=6),
    "Reload": lambda: [a + b for a, b in zip(noise_burst(1.4, 0.02, 0, seed=7), [0.0] * int(0.7 * RATE) + noise_burst(0.7, 0.02, 0, seed=8))],
    "SoldierHit": lambda: noise_burst(0.4, 0.06, 220, seed=9),
    "SoldierDeath": lambda: [s * 0.8 for s in tones(1.5, [220, 196, 164.8], 0.4)],
    "Rain": lambda: rain(4),
    "Machinery": lambda: hum(4, 55, 0.5),
    "DroneHum": lambda: hum(2, 110, 3),
}


def write(name, samples):
    peak = max(1e-6, max(abs(s) for s in samples))
    scale = 0.8 / peak * 32767
    with wave.open(os.path.join(HERE, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-32767, min(32767, s * scale)))) for s in samples))


def main():
    with open(os.path.join(HERE, "clips.json")) as f:
        clips = json.load(f)["clips"]
    for name in clips:
        if name in SOUNDS:
            write(name, SOUNDS[name]())
        else:
            write(name, tones(min(1.0, clips[name].get("length", 1)), [440], 0.2))


if __name__ == "__main__":
    main()
