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


def music(seconds, chords, beat=0.5):
    # Bars of four beats cycling through the chords; a looped clip's length is whole bars.
    out = [0.0] * int(seconds * RATE)
    for n in range(int(seconds / beat)):
        chord = chords[(n // 4) % len(chords)]
        start = int(n * beat * RATE)
        f = chord[n % 4 % len(chord)]
        # A note ringing past the end wraps to the start, so the loop has no seam.
        for i in range(start, start + int(beat * 2 * RATE)):
            t = (i - start) / RATE
            out[i % len(out)] += 0.3 * math.sin(2 * math.pi * f * t) * env(t, 0.01, beat * 0.8)
            out[i % len(out)] += 0.15 * math.sin(2 * math.pi * chord[0] / 2 * t) * env(t, 0.02, beat * 1.5)
    return out


def door(seconds):
    return [0.3 * math.sin(2 * math.pi * (60 + 30 * t) * t) * env(t, 0.05, seconds) +
            0.2 * math.sin(2 * math.pi * 31 * t) for t in (i / RATE for i in range(int(seconds * RATE)))]


# Each sound is made as long as the clip list says.
SOUNDS = {
    "LevelMusic": lambda s: music(s, [[220, 261.6, 329.6], [174.6, 220, 261.6], [196, 246.9, 293.7], [164.8, 207.7, 246.9]]),
    "MenuMusic": lambda s: music(s, [[196, 246.9, 293.7], [164.8, 196, 246.9], [130.8, 164.8, 196], [146.8, 185, 220]], 0.6),
    "EndMusic": lambda s: music(s, [[261.6, 329.6, 392], [349.2, 440, 523.3], [392, 493.9, 587.3]]),
    "SectorClear": lambda s: tones(s, [523.3, 659.3, 784], 0.3),
    "InPosition": lambda s: tones(s, [392, 523.3], 0.25),
    "Click": lambda s: tones(s, [1200], 0.03),
    "MissionComplete": lambda s: tones(s, [392, 523.3, 659.3, 784, 1046.5], 0.4),
    "ObjectiveOk": lambda s: tones(s, [659.3, 880], 0.1),
    "DoorOpen": lambda s: door(s),
    "DoorClose": lambda s: door(s),
    "RifleShot": lambda s: noise_burst(s, 0.05, 140, seed=4),
    "HeavyShot": lambda s: noise_burst(s, 0.12, 70, seed=5),
    "SniperShot": lambda s: noise_burst(s, 0.2, 90, seed=6),
    "Reload": lambda s: [a + b for a, b in zip(noise_burst(s, 0.02, 0, seed=7), [0.0] * int(s / 2 * RATE) + noise_burst(s / 2, 0.02, 0, seed=8))],
    "SoldierHit": lambda s: noise_burst(s, 0.06, 220, seed=9),
    "SoldierDeath": lambda s: [x * 0.8 for x in tones(s, [220, 196, 164.8], 0.4)],
    "Rain": lambda s: rain(s),
    "Machinery": lambda s: hum(s, 55, 0.5),
    "DroneHum": lambda s: hum(s, 110, 3),
}


def write(out, name, samples):
    peak = max(1e-6, max(abs(s) for s in samples))
    scale = 0.8 / peak * 32767
    with wave.open(os.path.join(out, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-32767, min(32767, s * scale)))) for s in samples))


def main():
    import argparse
    ap = argparse.ArgumentParser(description="Writes the bundled sounds of clips.json.")
    ap.add_argument("--out", default=HERE, help="folder to write into (default: this script's own)")
    out = ap.parse_args().out
    os.makedirs(out, exist_ok=True)
    # clips.json is the list of sounds, so it is always read from here.
    with open(os.path.join(HERE, "clips.json")) as f:
        clips = json.load(f)["clips"]
    for name in clips:
        seconds = clips[name].get("length", 1)
        if name in SOUNDS:
            write(out, name, SOUNDS[name](seconds))
        else:
            write(out, name, tones(min(1.0, seconds), [440], 0.2))


if __name__ == "__main__":
    main()
