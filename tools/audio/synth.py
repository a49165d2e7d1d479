#!/usr/bin/env python3
"""Synthesises every sound of the game into data/audio/ from one seed.

    python3 tools/audio/synth.py [--seed N] [--out DIR]

Mono 16-bit WAV at 22.05 kHz; the home music is converted to OGG Vorbis with sox when sox is
installed. Only the standard library is used, so the same seed gives the same files.
Levels: effects are brought to a common loudness per family (RMS), then limited softly so no
sample comes near full scale; the music sits lower, under the effects.
"""
import argparse
import math
import os
import random
import shutil
import struct
import subprocess
import wave

RATE = 22050
TAU = 2.0 * math.pi


# ---------------------------------------------------------------- building blocks

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix_into(dst, src, at=0.0, gain=1.0):
    start = int(at * RATE)
    need = start + len(src)
    if need > len(dst):
        dst.extend([0.0] * (need - len(dst)))
    for i, v in enumerate(src):
        dst[start + i] += v * gain
    return dst


def env_ad(n, attack, decay_tau):
    """Linear attack (s), exponential decay with time constant decay_tau (s)."""
    a = max(1, int(attack * RATE))
    out = []
    for i in range(n):
        if i < a:
            out.append(i / a)
        else:
            out.append(math.exp(-(i - a) / (decay_tau * RATE)))
    return out


def fade_edges(x, fade_in=0.003, fade_out=0.01):
    n = len(x)
    fi, fo = int(fade_in * RATE), int(fade_out * RATE)
    for i in range(min(fi, n)):
        x[i] *= i / fi
    for i in range(min(fo, n)):
        x[n - 1 - i] *= i / fo
    return x


def lowpass(x, cutoff):
    a = 1.0 - math.exp(-TAU * cutoff / RATE)
    y, out = 0.0, []
    for v in x:
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [v - l for v, l in zip(x, low)]


def bandpass(x, freq, q):
    """RBJ band-pass (constant 0 dB peak gain)."""
    w = TAU * freq / RATE
    alpha = math.sin(w) / (2 * q)
    b0, b2 = alpha, -alpha
    a0, a1, a2 = 1 + alpha, -2 * math.cos(w), 1 - alpha
    b0, b2, a1, a2 = b0 / a0, b2 / a0, a1 / a0, a2 / a0
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for v in x:
        y = b0 * v + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, y
        out.append(y)
    return out


def noise(rng, n):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def sine(freq, seconds, phase=0.0):
    n = int(seconds * RATE)
    return [math.sin(phase + TAU * freq * i / RATE) for i in range(n)]


def bell(freq, seconds, decay=0.35, partials=((1, 1.0), (2.0, 0.45), (3.01, 0.25), (4.2, 0.12))):
    n = int(seconds * RATE)
    out = [0.0] * n
    for ratio, amp in partials:
        f = freq * ratio
        tau = decay / (0.6 + 0.4 * ratio)
        for i in range(n):
            t = i / RATE
            out[i] += amp * math.sin(TAU * f * t) * math.exp(-t / tau)
    a = int(0.004 * RATE)
    for i in range(min(a, n)):
        out[i] *= i / a
    return out


def comb_reverb(x, mix=0.25, room=0.6):
    """A small Schroeder reverb: four combs in parallel, two all-passes in series."""
    tail = int(0.6 * RATE)
    src = x + [0.0] * tail
    wet = [0.0] * len(src)
    for delay_ms, fb in ((29.7, 0.78), (37.1, 0.76), (41.1, 0.74), (43.7, 0.72)):
        d = int(delay_ms / 1000 * RATE)
        buf = [0.0] * d
        j = 0
        g = fb * room / 0.6
        for i, v in enumerate(src):
            y = buf[j]
            buf[j] = v + y * g
            j = (j + 1) % d
            wet[i] += y * 0.25
    for delay_ms, g in ((5.0, 0.7), (1.7, 0.7)):
        d = int(delay_ms / 1000 * RATE)
        buf = [0.0] * d
        j = 0
        out = []
        for v in wet:
            b = buf[j]
            y = -g * v + b
            buf[j] = v + g * y
            j = (j + 1) % d
            out.append(y)
        wet = out
    return [s * (1 - mix) + w * mix for s, w in zip(src, wet)]


def rms(x):
    return math.sqrt(sum(v * v for v in x) / max(1, len(x)))


def active_rms(x, threshold=0.05):
    """RMS over the loud part only, so a short sound and a long one compare fairly."""
    peak = max((abs(v) for v in x), default=0.0)
    if peak == 0:
        return 0.0
    loud = [v for v in x if abs(v) > threshold * peak]
    return rms(loud) if loud else rms(x)


def level(x, target_db, ceiling_db=-1.5):
    """Brings the active RMS to target_db dBFS, then limits softly below ceiling_db."""
    r = active_rms(x)
    if r == 0:
        return x
    g = 10 ** (target_db / 20) / r
    c = 10 ** (ceiling_db / 20)
    out = []
    for v in x:
        v *= g
        if abs(v) > 0.6 * c:
            s = 1 if v > 0 else -1
            over = (abs(v) - 0.6 * c) / (0.4 * c)
            v = s * (0.6 * c + 0.4 * c * math.tanh(over))
        out.append(v)
    return out


def write_wav(path, x):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        frames = bytearray()
        for v in x:
            frames += struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767)))
        w.writeframes(bytes(frames))


# ---------------------------------------------------------------- the sounds

def click(rng):
    n = int(0.045 * RATE)
    body = [math.sin(TAU * 1900 * i / RATE) * math.exp(-i / (0.006 * RATE)) for i in range(n)]
    tick = bandpass(noise(rng, n), 4200, 2.0)
    e = env_ad(n, 0.0005, 0.004)
    return fade_edges([b * 0.8 + t * e[i] * 0.9 for i, (b, t) in enumerate(zip(body, tick))])


def crack(rng, heavy):
    """A snap: a few sharp broadband bursts with a woody resonance, and a thump for the core bones."""
    length = 0.42 if heavy else 0.3
    n = int(length * RATE)
    out = [0.0] * n
    bursts = 3 + rng.randint(0, 3)
    t = 0.0
    for k in range(bursts):
        m = int((0.012 + rng.uniform(0, 0.02)) * RATE)
        b = noise(rng, m)
        e = env_ad(m, 0.0004, 0.004 + rng.uniform(0, 0.004))
        b = [v * e[i] * (1.0 if k == 0 else rng.uniform(0.35, 0.7)) for i, v in enumerate(b)]
        mix_into(out, b, t)
        t += rng.uniform(0.006, 0.03)
    res = 700 + rng.uniform(-120, 160) if not heavy else 380 + rng.uniform(-60, 80)
    wood = bandpass(out, res, 6.0)
    bright = highpass(out, 1800)
    y = [w * 2.2 + b * 0.8 for w, b in zip(wood, bright)]
    if heavy:
        th = [math.sin(TAU * (95 - 40 * i / n) * i / RATE) * math.exp(-i / (0.07 * RATE)) for i in range(n)]
        crunch = lowpass(noise(rng, n), 1400)
        ce = env_ad(n, 0.002, 0.05)
        y = [v + th[i] * 0.9 + crunch[i] * ce[i] * 0.5 for i, v in enumerate(y)]
    return fade_edges(y[: len(out)], 0.0005, 0.03)


def glottal(f0_curve, seconds, rng, breath=0.15, jitter=0.01):
    """A voice source: a band-limited pulse train following f0_curve(t) plus breath noise."""
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / seconds / RATE
        f = f0_curve(t) * (1 + rng.uniform(-jitter, jitter))
        phase += f / RATE
        p = phase % 1.0
        # Rosenberg-like pulse: rising then a fast fall, then closed.
        if p < 0.4:
            g = 0.5 * (1 - math.cos(math.pi * p / 0.4))
        elif p < 0.56:
            g = math.cos(math.pi * (p - 0.4) / 0.32)
        else:
            g = 0.0
        out.append(g + breath * rng.uniform(-1, 1))
    return highpass(out, 80)


def formants(x, vowel):
    table = {
        "a": ((800, 1.0, 8), (1150, 0.5, 9), (2900, 0.25, 12)),
        "ah_f": ((950, 1.0, 8), (1400, 0.55, 9), (3100, 0.3, 12)),
        "u": ((400, 1.0, 7), (800, 0.3, 8), (2600, 0.1, 10)),
        "e": ((550, 1.0, 8), (1800, 0.45, 10), (2600, 0.25, 12)),
    }
    out = [0.0] * len(x)
    for f, amp, q in table[vowel]:
        y = bandpass(x, f, q)
        for i, v in enumerate(y):
            out[i] += v * amp
    return out


def voice(rng, seconds, f0_curve, vowel, amp_curve, breath, vibrato=(0, 0)):
    rate, depth = vibrato

    def curve(t):
        return f0_curve(t) * (1 + depth * math.sin(TAU * rate * t * seconds))

    v = formants(glottal(curve, seconds, rng, breath), vowel)
    n = len(v)
    return fade_edges([s * amp_curve(i / n) for i, s in enumerate(v)], 0.01, 0.05)


def cry(rng, woman, variant):
    """A short pained shout when a bone breaks: "ugh!" or "ah!"."""
    base = (420 if woman else 190) * (1 + 0.06 * variant) * rng.uniform(0.97, 1.03)
    seconds = 0.45 + 0.1 * variant
    vowel = ("ah_f" if woman else "a") if variant % 2 == 0 else "u"

    def f0(t):
        return base * (1.25 - 0.45 * t + 0.2 * math.exp(-t * 12))

    def amp(t):
        return min(1.0, t * 25) * (1 - t) ** 1.4

    return voice(rng, seconds, f0, vowel, amp, 0.22, (7, 0.02))


def scream(rng, woman):
    """A long falling scream: rises, holds with vibrato, sags; breathy and a little rough."""
    seconds = 2.6
    base = 720 if woman else 330

    def f0(t):
        return base * (0.8 + 0.35 * min(1.0, t * 6) - 0.28 * max(0.0, t - 0.55))

    def amp(t):
        return min(1.0, t * 10) * (1.0 if t < 0.7 else max(0.0, 1 - (t - 0.7) / 0.3)) * (0.9 + 0.1 * math.sin(t * 37))

    return voice(rng, seconds, f0, "ah_f" if woman else "a", amp, 0.3, (5.5, 0.035))


def wind(rng):
    """Rushing air while falling: band-limited noise with slow swells; loops without a seam."""
    seconds = 4.0
    n = int(seconds * RATE)
    src = noise(rng, n + RATE)
    a = bandpass(src, 500, 0.7)
    b = bandpass(src, 1400, 1.2)
    out = []
    for i in range(n + RATE):
        t = i / RATE
        swell = 0.6 + 0.4 * math.sin(TAU * t / seconds) * math.sin(TAU * 3 * t / seconds + 1.0)
        out.append(a[i] * swell + b[i] * (1.1 - swell) * 0.6)
    # Cross-fade the extra second over the start so the loop point is smooth.
    fade = RATE
    loop = out[:n]
    for i in range(fade):
        w = i / fade
        loop[i] = out[n + i] * (1 - w) + loop[i] * w
    return loop


def footstep(rng):
    n = int(0.16 * RATE)
    thud = [math.sin(TAU * (120 - 50 * i / n) * i / RATE) * math.exp(-i / (0.025 * RATE)) for i in range(n)]
    scuff = lowpass(bandpass(noise(rng, n), 900 + rng.uniform(-150, 150), 1.5), 2500)
    e = env_ad(n, 0.002, 0.03)
    return fade_edges([thud[i] * 0.9 + scuff[i] * e[i] * 1.4 for i in range(n)])


def midi(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def jingle(notes, step, tail, decay, chord=None, sparkle=None, rng=None):
    out = silence(len(notes) * step + tail)
    for k, note in enumerate(notes):
        mix_into(out, bell(midi(note), min(1.2, tail + step), decay), k * step, 0.8)
    if chord:
        at = len(notes) * step
        for note in chord:
            mix_into(out, bell(midi(note), tail, decay * 1.5), at - step, 0.45)
    if sparkle and rng:
        for k in range(sparkle):
            mix_into(out, bell(midi(96 + rng.choice((0, 4, 7, 12))), 0.3, 0.08), 0.05 + k * 0.07, 0.15)
    return fade_edges(comb_reverb(out, 0.22), 0.002, 0.1)


def tick_loop(rng):
    """The wheel's ticking: a ratchet click eight times a second; loops."""
    seconds = 1.0
    out = silence(seconds)
    for k in range(8):
        n = int(0.03 * RATE)
        c = bandpass(noise(rng, n), 2600, 3.0)
        e = env_ad(n, 0.0005, 0.005)
        tone = [math.sin(TAU * 1300 * i / RATE) * e[i] * 0.5 for i in range(n)]
        mix_into(out, [c[i] * e[i] * 1.5 + tone[i] for i in range(n)], k / 8)
    return out[: int(seconds * RATE)]


def whoosh(rng, seconds=0.7, lo=300, hi=2500):
    n = int(seconds * RATE)
    src = noise(rng, n)
    out = []
    # Sweep a band-pass by processing in short blocks.
    block = 256
    for s in range(0, n, block):
        t = s / n
        f = lo + (hi - lo) * math.sin(math.pi * t) ** 2
        seg = bandpass(src[max(0, s - 64) : s + block], f, 1.5)[-min(block, n - s) :]
        out.extend(seg)
    e = [math.sin(math.pi * i / n) ** 1.5 for i in range(n)]
    return fade_edges([v * e[i] for i, v in enumerate(out[:n])])


def coin_sound(rng):
    out = silence(0.5)
    mix_into(out, bell(midi(88), 0.4, 0.12), 0.0, 0.7)
    mix_into(out, bell(midi(95), 0.45, 0.15), 0.07, 0.8)
    return fade_edges(comb_reverb(out, 0.15))


def construction(rng):
    """Building-site ambience: distant hammer blows, a low engine hum and a rare clank; loops."""
    seconds = 6.0
    n = int(seconds * RATE)
    hum = [0.25 * math.sin(TAU * 55 * i / RATE) + 0.12 * math.sin(TAU * 110.5 * i / RATE) for i in range(n)]
    rumble = lowpass(noise(rng, n), 180)
    out = [h * (0.8 + 0.2 * math.sin(TAU * 0.5 * i / RATE)) + r * 1.6 for i, (h, r) in enumerate(zip(hum, rumble))]
    t = 0.2
    while t < seconds - 0.3:
        m = int(0.12 * RATE)
        f = rng.uniform(900, 1300)
        hit = [math.sin(TAU * f * i / RATE) * math.exp(-i / (0.02 * RATE)) for i in range(m)]
        knock = lowpass(noise(rng, m), 2000)
        e = env_ad(m, 0.0005, 0.01)
        mix_into(out, [hit[i] * 0.5 + knock[i] * e[i] for i in range(m)], t, 0.6)
        t += rng.choice((0.45, 0.45, 0.9, 1.35))
    mix_into(out, bell(rng.uniform(300, 420), 0.6, 0.2, ((1, 1), (2.7, 0.6), (5.1, 0.3))), 3.3, 0.35)
    out = out[:n]
    fade = int(0.3 * RATE)
    for i in range(fade):
        w = i / fade
        out[i] *= w
        out[n - 1 - i] *= w
    return out


def music_home(rng):
    """A light, bouncy loop: 16 bars at 120 bpm (32 s) of C-Am-F-G with bass, pad, lead and drums."""
    bpm = 120.0
    beat = 60.0 / bpm
    bars = 16
    seconds = bars * 4 * beat
    n = int(seconds * RATE)
    out = [0.0] * (n + RATE)
    chords = [(48, (60, 64, 67)), (45, (57, 60, 64)), (41, (57, 60, 65)), (43, (55, 59, 62))]
    scale = [60, 62, 64, 67, 69, 72, 74, 76]

    # Waveforms as a few partials below 6 kHz: no aliasing, so the lead is bright but not harsh.
    shapes = {
        "tri": [(k, (1.0 if (k // 2) % 2 == 0 else -1.0) / (k * k)) for k in (1, 3, 5, 7)],
        "sq": [(1, 1.0), (2, 0.18), (3, 0.33), (5, 0.2), (7, 0.12), (9, 0.06)],
        "sine": [(1, 1.0), (2, 0.3)],
    }

    def tone(freq, dur, kind, amp):
        m = int(dur * RATE)
        partials = [(k, a) for k, a in shapes[kind] if k * freq < 6000]
        res = []
        for i in range(m):
            w = TAU * freq * i / RATE
            res.append(amp * sum(a * math.sin(k * w) for k, a in partials))
        e = env_ad(m, 0.01, dur * 0.6)
        return fade_edges([v * e[i] for i, v in enumerate(res)], 0.005, 0.02)

    # A phrase of eight eighth notes per bar, made once and varied, so the tune repeats like a song.
    phrase = [rng.choice(range(len(scale))) for _ in range(16)]
    answer = [min(len(scale) - 1, max(0, p + rng.choice((-1, 0, 1)))) for p in phrase]
    for bar in range(bars):
        root, triad = chords[bar % 4]
        t0 = bar * 4 * beat
        # Bass on the beats, an octave jump on the off-beats.
        for k in range(4):
            note = root if k % 2 == 0 else root + 12
            mix_into(out, tone(midi(note), beat * 0.9, "sine", 0.5), t0 + k * beat)
        # Pad: the triad held over the bar, quietly.
        for note in triad:
            mix_into(out, tone(midi(note), 4 * beat, "tri", 0.09), t0)
        # Lead: eighths from the phrase, resting on some, fitted to the chord.
        melody = phrase if (bar // 4) % 2 == 0 else answer
        if bar % 8 >= 6:
            melody = list(reversed(melody))
        for k in range(8):
            idx = melody[(bar % 2) * 8 + k]
            if (k + bar) % 5 == 4:
                continue
            note = scale[idx]
            if note % 12 not in [x % 12 for x in triad] and k % 2 == 0:
                note = triad[idx % 3] + 12
            mix_into(out, tone(midi(note), beat * 0.45, "sq", 0.18), t0 + k * beat / 2)
        # Drums: kick on 1 and 3, snare-ish noise on 2 and 4, closed hats on the eighths.
        for k in range(4):
            if k % 2 == 0:
                m = int(0.18 * RATE)
                kick = [math.sin(TAU * (110 * math.exp(-i / (0.03 * RATE)) + 45) * i / RATE) * math.exp(-i / (0.06 * RATE))
                        for i in range(m)]
                mix_into(out, kick, t0 + k * beat, 0.7)
            else:
                m = int(0.15 * RATE)
                sn = bandpass(noise(rng, m), 1800, 0.8)
                e = env_ad(m, 0.001, 0.04)
                mix_into(out, [v * e[i] for i, v in enumerate(sn)], t0 + k * beat, 0.5)
        for k in range(8):
            m = int(0.04 * RATE)
            hat = highpass(noise(rng, m), 6000)
            e = env_ad(m, 0.0005, 0.008)
            mix_into(out, [v * e[i] for i, v in enumerate(hat)], t0 + k * beat / 2, 0.25 if k % 2 else 0.35)
    wet = comb_reverb(out, 0.18)
    # Wrap the tail past the loop end onto its start, so the loop is seamless.
    loop = wet[:n]
    for i in range(n, len(wet)):
        loop[i - n] += wet[i]
    return loop


# ---------------------------------------------------------------- the catalogue

def catalogue(seed):
    """(file name, family, maker) for every clip; each maker gets its own seeded generator."""
    items = [
        ("click", "ui", click),
        ("crack_limb_1", "crack", lambda r: crack(r, False)),
        ("crack_limb_2", "crack", lambda r: crack(r, False)),
        ("crack_limb_3", "crack", lambda r: crack(r, False)),
        ("crack_core_1", "crack", lambda r: crack(r, True)),
        ("crack_core_2", "crack", lambda r: crack(r, True)),
        ("crack_core_3", "crack", lambda r: crack(r, True)),
        ("cry_man_1", "voice", lambda r: cry(r, False, 0)),
        ("cry_man_2", "voice", lambda r: cry(r, False, 1)),
        ("cry_woman_1", "voice", lambda r: cry(r, True, 0)),
        ("cry_woman_2", "voice", lambda r: cry(r, True, 1)),
        ("scream_man", "voice", lambda r: scream(r, False)),
        ("scream_woman", "voice", lambda r: scream(r, True)),
        ("wind_loop", "ambience", wind),
        ("footstep_1", "step", footstep),
        ("footstep_2", "step", footstep),
        ("footstep_3", "step", footstep),
        ("win", "jingle", lambda r: jingle([72, 76, 79, 84], 0.11, 1.0, 0.45, (72, 76, 79), 6, r)),
        ("win_2", "jingle", lambda r: jingle([67, 72, 76, 79, 84, 88], 0.09, 1.0, 0.4, (76, 79, 84), 8, r)),
        ("spin_tick", "ui", tick_loop),
        ("spin_reward", "jingle", lambda r: jingle([79, 84, 88, 91], 0.08, 0.8, 0.35, (79, 84, 88), 4, r)),
        ("checkpoint_bonus", "jingle", lambda r: jingle([76, 83, 88], 0.07, 0.5, 0.25)),
        ("video_reward", "jingle", lambda r: jingle([72, 79, 84, 88, 91], 0.07, 0.8, 0.35, None, 10, r)),
        ("leaderboard_whoosh", "ui", whoosh),
        ("daily_claim", "jingle", lambda r: jingle([74, 78, 81, 86], 0.09, 0.8, 0.35, (74, 78, 81), 5, r)),
        ("purchase", "ui", coin_sound),
        ("construction_loop", "ambience", construction),
        ("music_home", "music", music_home),
    ]
    for k, (name, family, maker) in enumerate(items):
        yield name, family, maker, random.Random(seed * 1000003 + k)


# Active RMS per family in dBFS: effects meet near −16 dBFS, ambience and music sit under them.
TARGET_DB = {"ui": -17, "crack": -14, "voice": -16, "step": -16, "jingle": -17, "ambience": -22, "music": -17}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "..", "data", "audio")))
    parser.add_argument("--only", help="make only the clips whose names contain this text")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    sox = shutil.which("sox")
    for name, family, maker, rng in catalogue(args.seed):
        if args.only and args.only not in name:
            continue
        x = level(maker(rng), TARGET_DB[family])
        wav = os.path.join(args.out, name + ".wav")
        write_wav(wav, x)
        if family == "music" and sox:
            ogg = os.path.join(args.out, name + ".ogg")
            # -R: repeatable (fixed stream serial and dither seed), so the file is the same every time.
            subprocess.run([sox, "-R", wav, "-C", "4", ogg], check=True)
            os.remove(wav)
            print(f"{name}.ogg  {len(x) / RATE:5.2f} s")
        else:
            print(f"{name}.wav  {len(x) / RATE:5.2f} s")


if __name__ == "__main__":
    main()
