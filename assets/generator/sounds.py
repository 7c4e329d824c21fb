"""The sound effects, synthesised with sox and encoded as MP3 with lame."""

import os
import random
import subprocess

RATE = "44100"


def sox(args, out):
    subprocess.run(["sox", "-R", "-n", "-r", RATE, "-c", "1", "-b", "16", out] + args, check=True)


def join(parts, out):
    subprocess.run(["sox", "-R"] + parts + [out], check=True)


def mix(parts, out):
    subprocess.run(["sox", "-R", "-m"] + parts + [out, "norm", "-3"], check=True)


def tone(work, name, seconds, voice, extra=()):
    out = os.path.join(work, name + ".wav")
    sox(["synth", str(seconds)] + voice.split() + list(extra), out)
    return out


def silence(work, name, seconds):
    out = os.path.join(work, name + ".wav")
    sox(["trim", "0", str(seconds)], out)
    return out


def delayed(work, src, seconds, name):
    out = os.path.join(work, name + ".wav")
    subprocess.run(["sox", "-R", src, out, "pad", f"{seconds:.3f}"], check=True)
    return out


def clack(work, name, pitch):
    """One die hitting the board: a short band of noise over a faint knock."""
    noise = tone(work, name + "n", 0.045, "pinknoise", ["band", str(pitch), "900", "fade", "q", "0.001", "0.045", "0.04"])
    knock = tone(work, name + "k", 0.045, f"sine {pitch // 6}", ["fade", "q", "0.001", "0.045", "0.04", "gain", "-8"])
    out = os.path.join(work, name + ".wav")
    mix([noise, knock], out)
    return out


def dice(work, out):
    rng = random.Random(6)
    parts, t = [], 0.0
    for i in range(11):
        parts.append(delayed(work, clack(work, f"c{i}", rng.choice([2200, 2600, 3100, 3500])), t, f"d{i}"))
        t += 0.05 + i * 0.009 + rng.random() * 0.02
    pad = silence(work, "dpad", 1.0)
    mix(parts + [pad], out)


def clap(work, out):
    rng = random.Random(2)
    parts = []
    for i in range(28):
        burst = tone(work, f"clap{i}", 0.06, "whitenoise", ["band", str(rng.choice([1200, 1500, 1800, 2100])), "1200",
                                                             "fade", "q", "0.002", "0.06", "0.05", "gain", str(-rng.randint(2, 9))])
        parts.append(delayed(work, burst, rng.random() * 1.7, f"clapd{i}"))
    mix(parts + [silence(work, "clappad", 2.0)], out)
    subprocess.run(["sox", "-R", out, out + ".f.wav", "fade", "0.05", "2.0", "0.5"], check=True)
    os.replace(out + ".f.wav", out)


def spin(work, out):
    tick = tone(work, "tick", 0.018, "square 1900", ["gain", "-9", "lowpass", "3000", "fade", "q", "0.001", "0.018", "0.015"])
    parts, t = [], 0.0
    gap = 0.045
    while t < 1.85:
        parts.append(delayed(work, tick, t, f"t{len(parts)}"))
        t += gap
        gap *= 1.075
    mix(parts + [silence(work, "spad", 2.0)], out)


def notes(work, name, freqs, each, out, shape="pluck"):
    parts = [tone(work, f"{name}{i}", each * (2.2 if i == len(freqs) - 1 else 1), f"{shape} {f}",
                  ["fade", "q", "0.003", str(each * (2.2 if i == len(freqs) - 1 else 1)), str(each * 0.6), "gain", "-4"])
             for i, f in enumerate(freqs)]
    join(parts, out)


def build(work):
    """Returns {file name: wav path} of every effect."""
    wav = {}

    def target(name):
        path = os.path.join(work, name.replace(".mp3", ".out.wav"))
        wav[name] = path
        return path

    sox(["synth", "0.06", "sine", "1500:900", "fade", "q", "0.002", "0.06", "0.05", "gain", "-5"], target("click2.mp3"))
    dice(work, target("diceSound.mp3"))
    sox(["synth", "0.09", "sine", "700:350", "fade", "q", "0.002", "0.09", "0.075", "gain", "-3"], target("moveSound.mp3"))
    sox(["synth", "0.45", "triangle", "900:160", "gain", "-12", "lowpass", "2500", "fade", "q", "0.005", "0.45", "0.25", "gain", "-4"], target("killSound.mp3"))
    notes(work, "win", [523.25, 659.25, 783.99, 1046.5], 0.12, target("winSound.mp3"))
    notes(work, "safe", [987.77, 1318.5], 0.14, target("safePosition.mp3"), "sine")
    clap(work, target("Clap1.mp3"))
    notes(work, "coin", [1318.5, 1975.5], 0.08, target("collect_coin.mp3"), "sine")
    spin(work, target("spin-wheel.mp3"))
    return wav


def encode(wav_path, mp3_path):
    subprocess.run(["lame", "--quiet", "-m", "m", "-b", "96", "--noreplaygain", wav_path, mp3_path], check=True)
