"""Amplitude envelopes; each returns a per-sample gain list."""

import math

from .core import SAMPLE_RATE, samples, segments


def adsr(n, attack, decay, sustain, release, hold=None):
    """Attack/decay/sustain/release in seconds. The release starts at hold
    seconds (default: so that it ends exactly at the last sample).
    """
    a, d, r = samples(attack), samples(decay), samples(release)
    rel_start = samples(hold) if hold is not None else max(0, n - r)
    out = [0.0] * n
    level = 0.0
    for i in range(n):
        if i < rel_start:
            if i < a:
                level = (i + 1) / a
            elif i < a + d:
                level = 1.0 - (1.0 - sustain) * (i - a + 1) / d
            else:
                level = sustain
            out[i] = level
        else:
            k = (i - rel_start) / r if r else 1.0
            out[i] = max(0.0, level * (1.0 - k))
    return out


def decay(n, tau, attack=0.001):
    """Quick linear attack then exponential fall with time constant tau."""
    a = max(1, samples(attack))
    fall = math.exp(-1.0 / (tau * SAMPLE_RATE))
    out = [0.0] * n
    level = 1.0
    for i in range(n):
        if i < a:
            out[i] = (i + 1) / a
        else:
            level *= fall
            out[i] = level
    return out


def points(n, pts, exponential=False):
    """Envelope through (seconds, level) breakpoints."""
    return segments(pts, n, exponential)


def swell(n, peak_at, power=2.0):
    """Rises (curved by power) to 1 at peak_at (0..1 of length), then falls."""
    p = max(1, int(n * peak_at))
    out = []
    for i in range(n):
        if i < p:
            out.append((i / p) ** power)
        else:
            out.append(((n - i) / max(1, n - p)) ** power)
    return out
