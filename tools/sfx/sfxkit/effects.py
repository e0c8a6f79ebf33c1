"""Distortion, echoes, reverb, modulation and loop preparation."""

import math

from .core import SAMPLE_RATE, as_curve, samples


def drive(x, amount):
    """tanh saturation; amount 1 is gentle, 5+ is crunchy. Keeps unit peak
    for a full-scale input so it only changes colour, not level.
    """
    norm = math.tanh(amount)
    return [math.tanh(v * amount) / norm for v in x]


def fold(x, amount):
    """Sine wavefolder: buzzy, hollow harmonics for sci-fi tones."""
    return [math.sin(v * amount * math.pi / 2.0) for v in x]


def crush(x, bits=6, hold=1):
    """Bit-depth and sample-rate reduction for a lo-fi edge."""
    levels = 2 ** (bits - 1)
    out = []
    held = 0.0
    for i, v in enumerate(x):
        if i % hold == 0:
            held = round(v * levels) / levels
        out.append(held)
    return out


def tremolo(x, rate, depth):
    """Amplitude modulation; rate may be a curve (fluttering, rattles)."""
    r = as_curve(rate, len(x))
    p = 0.0
    out = []
    for i, v in enumerate(x):
        out.append(v * (1.0 - depth * 0.5 * (1.0 - math.cos(2.0 * math.pi * p))))
        p = (p + r[i] / SAMPLE_RATE) % 1.0
    return out


def echo(x, delay, feedback=0.4, mix=0.35, tail=None, damp=0.3):
    """Feedback delay with a darkening repeat; adds tail seconds (default:
    until the repeats fall below -50 dB).
    """
    d = max(1, samples(delay))
    if tail is None:
        repeats = math.log(0.003) / math.log(max(feedback, 0.01))
        tail = delay * repeats
    n = len(x) + samples(tail)
    buf = [0.0] * n
    out = [0.0] * n
    lp = 0.0
    for i in range(n):
        dry = x[i] if i < len(x) else 0.0
        wet = buf[i - d] if i >= d else 0.0
        lp = (1.0 - damp) * wet + damp * lp
        buf[i] = dry + lp * feedback
        out[i] = dry + mix * lp
    return out


# Comb and all-pass lengths (samples at 44.1 kHz) from the classic Schroeder
# / Moorer reverb layout, halved for our 22.05 kHz rate.
_COMBS = (1116, 1188, 1277, 1356)
_ALLPASS = (556, 441)


def reverb(x, room=0.8, damp=0.3, mix=0.25, tail=0.8):
    """Small Schroeder reverb: four damped combs into two all-passes."""
    n = len(x) + samples(tail)
    src = x + [0.0] * (n - len(x))
    wet = [0.0] * n
    for length in _COMBS:
        d = length * SAMPLE_RATE // 44100
        buf = [0.0] * d
        lp = 0.0
        k = 0
        for i in range(n):
            y = buf[k]
            lp = y * (1.0 - damp) + lp * damp
            buf[k] = src[i] + lp * room
            wet[i] += y
            k = (k + 1) % d
    for length in _ALLPASS:
        d = length * SAMPLE_RATE // 44100
        buf = [0.0] * d
        k = 0
        for i in range(n):
            b = buf[k]
            v = wet[i]
            buf[k] = v + b * 0.5
            wet[i] = b - v
            k = (k + 1) % d
    scale = mix / len(_COMBS)
    return [s + w * scale for s, w in zip(src, wet)]


def fade(x, fade_in=0.003, fade_out=0.01):
    """Raised-cosine fades at both ends so no sound starts or stops on a step."""
    n = len(x)
    out = list(x)
    fi = min(n // 2, samples(fade_in))
    fo = min(n // 2, samples(fade_out))
    for i in range(fi):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(fo):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    return out


def loop_crossfade(x, loop_len):
    """Turns x (longer than loop_len) into a seamless loop of loop_len
    samples: the overhang past the loop end is faded into the start with an
    equal-power crossfade, so the last sample runs straight into the first.
    """
    over = len(x) - loop_len
    if over <= 0:
        raise ValueError("loop source must be longer than the loop")
    out = list(x[:loop_len])
    for i in range(over):
        k = i / over
        out[i] = x[i] * math.sin(0.5 * math.pi * k) + x[loop_len + i] * math.cos(0.5 * math.pi * k)
    return out


def reverse(x):
    return x[::-1]
