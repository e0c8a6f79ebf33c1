"""Oscillators and noise sources.

Saw and square use PolyBLEP corrections so that bright sweeps do not fold back
into harsh aliasing at the low sample rate the game ships.
"""

import math

from .core import SAMPLE_RATE, as_curve

TWO_PI = 2.0 * math.pi


def _blep(t, dt):
    """PolyBLEP residual for a unit step at phase 0 of a [0, 1) phasor."""
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def _phasor(freq, n, phase):
    """Yields (phase in [0, 1), phase increment) per sample."""
    f = as_curve(freq, n)
    p = phase % 1.0
    for i in range(n):
        dt = f[i] / SAMPLE_RATE
        yield p, dt
        p += dt
        if p >= 1.0:
            p -= math.floor(p)
        elif p < 0.0:
            p -= math.floor(p)


def sine(freq, n, phase=0.0):
    return [math.sin(TWO_PI * p) for p, _ in _phasor(freq, n, phase)]


def triangle(freq, n, phase=0.0):
    return [1.0 - 4.0 * abs(p - 0.5) for p, _ in _phasor(freq, n, phase)]


def saw(freq, n, phase=0.0):
    out = []
    for p, dt in _phasor(freq, n, phase):
        dt = min(abs(dt), 0.5)
        out.append(2.0 * p - 1.0 - _blep(p, dt))
    return out


def square(freq, n, width=0.5, phase=0.0):
    """Pulse wave; width (0..1, number or curve) is the high part of a cycle."""
    w = as_curve(width, n)
    out = []
    for i, (p, dt) in enumerate(_phasor(freq, n, phase)):
        dt = min(abs(dt), 0.5)
        pw = min(max(w[i], 0.02), 0.98)
        v = 1.0 if p < pw else -1.0
        v += _blep(p, dt)
        v -= _blep((p + 1.0 - pw) % 1.0, dt)
        out.append(v)
    return out


def fm(carrier, ratio, index, n, feedback=0.0):
    """Two-operator FM: a sine carrier phase-modulated by a sine at
    carrier*ratio. index (number or curve) is the modulation depth in radians.
    """
    c = as_curve(carrier, n)
    idx = as_curve(index, n)
    pc = pm = 0.0
    prev = 0.0
    out = []
    for i in range(n):
        mod = math.sin(TWO_PI * pm + feedback * prev)
        prev = mod
        out.append(math.sin(TWO_PI * pc + idx[i] * mod))
        pc = (pc + c[i] / SAMPLE_RATE) % 1.0
        pm = (pm + c[i] * ratio / SAMPLE_RATE) % 1.0
    return out


def partials(freq, ratios, n, decays=None, amps=None):
    """Sum of sines at freq*ratio each with its own exponential decay time;
    the basis for bells, metal and struck wood.
    """
    out = [0.0] * n
    for k, r in enumerate(ratios):
        amp = amps[k] if amps else 1.0 / (k + 1)
        tau = decays[k] if decays else None
        w = TWO_PI * freq * r / SAMPLE_RATE
        fall = math.exp(-1.0 / (tau * SAMPLE_RATE)) if tau else 1.0
        a = amp
        for i in range(n):
            out[i] += a * math.sin(w * i)
            a *= fall
    return out


def white(n, rng):
    return [rng.random() * 2.0 - 1.0 for _ in range(n)]


def pink(n, rng):
    """Pink-ish noise (-3 dB/octave) from Paul Kellet's economy filter."""
    b0 = b1 = b2 = 0.0
    out = []
    for _ in range(n):
        w = rng.random() * 2.0 - 1.0
        b0 = 0.99765 * b0 + w * 0.0990460
        b1 = 0.96300 * b1 + w * 0.2965164
        b2 = 0.57000 * b2 + w * 1.0526913
        out.append((b0 + b1 + b2 + w * 0.1848) * 0.25)
    return out


def brown(n, rng, leak=0.995):
    """Brown (red) noise: leaky integral of white noise, for rumbles."""
    y = 0.0
    out = []
    for _ in range(n):
        y = leak * y + (rng.random() * 2.0 - 1.0) * 0.1
        out.append(y)
    peak = max((abs(v) for v in out), default=0.0) or 1.0
    return [v / peak for v in out]


def wander(rng, n, rate_hz, depth):
    """Slowly wandering random factor around 1 (an unsteady voice or hand):
    twice-smoothed noise scaled so its largest swing is +-depth.
    """
    y1 = y2 = 0.0
    a = math.exp(-2.0 * math.pi * rate_hz / SAMPLE_RATE)
    raw = []
    for _ in range(n):
        y1 = (1.0 - a) * (rng.random() * 2.0 - 1.0) + a * y1
        y2 = (1.0 - a) * y1 + a * y2
        raw.append(y2)
    peak = max((abs(v) for v in raw), default=0.0) or 1.0
    return [1.0 + depth * v / peak for v in raw]


def crackle(n, rng, density, decay=0.002):
    """Sparse random clicks (density per second) each with a short tail;
    debris, fire and static.
    """
    out = [0.0] * n
    p = density / SAMPLE_RATE
    fall = math.exp(-1.0 / (decay * SAMPLE_RATE))
    level = 0.0
    sign = 1.0
    for i in range(n):
        if rng.random() < p:
            level = 0.3 + 0.7 * rng.random()
            sign = -sign
        out[i] = sign * level * (rng.random() * 0.6 + 0.4)
        level *= fall
    return out


def pluck(freq, n, rng, damping=0.5, brightness=1.0):
    """Karplus-Strong plucked string: a noise burst circulating in a
    delay line with a gentle averaging filter.
    """
    period = max(2, int(round(SAMPLE_RATE / freq)))
    line = [rng.random() * 2.0 - 1.0 for _ in range(period)]
    if brightness < 1.0:
        for i in range(1, period):
            line[i] = brightness * line[i] + (1.0 - brightness) * line[i - 1]
    out = []
    keep = 1.0 - 0.02 * damping
    idx = 0
    for _ in range(n):
        nxt = (idx + 1) % period
        v = line[idx]
        line[idx] = keep * 0.5 * (v + line[nxt])
        out.append(v)
        idx = nxt
    return out
