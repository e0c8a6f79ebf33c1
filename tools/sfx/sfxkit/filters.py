"""One-pole and biquad filters with fixed or time-varying cutoff."""

import math

from .core import SAMPLE_RATE, as_curve

# Coefficients of a swept biquad are recomputed every this many samples.
_SWEEP_BLOCK = 8


def _pole(cutoff):
    return math.exp(-2.0 * math.pi * min(cutoff, SAMPLE_RATE * 0.49) / SAMPLE_RATE)


def lowpass1(x, cutoff):
    """One-pole lowpass (6 dB/octave); cutoff may be a curve."""
    c = as_curve(cutoff, len(x))
    y = 0.0
    out = []
    for i, v in enumerate(x):
        a = _pole(c[i])
        y = (1.0 - a) * v + a * y
        out.append(y)
    return out


def highpass1(x, cutoff):
    """One-pole highpass: the input less its one-pole lowpass."""
    low = lowpass1(x, cutoff)
    return [v - lo for v, lo in zip(x, low)]


def dc_block(x, r=0.995):
    """Removes any constant offset (about 18 Hz corner at 22050 Hz)."""
    out = []
    px = py = 0.0
    for v in x:
        py = v - px + r * py
        px = v
        out.append(py)
    return out


def _coeffs(kind, f, q, gain_db):
    """Robert Bristow-Johnson's cookbook biquad, normalised so a0 = 1."""
    f = min(max(f, 10.0), SAMPLE_RATE * 0.45)
    w = 2.0 * math.pi * f / SAMPLE_RATE
    cw, sw = math.cos(w), math.sin(w)
    alpha = sw / (2.0 * q)
    if kind == "lowpass":
        b = ((1 - cw) / 2, 1 - cw, (1 - cw) / 2)
        a = (1 + alpha, -2 * cw, 1 - alpha)
    elif kind == "highpass":
        b = ((1 + cw) / 2, -(1 + cw), (1 + cw) / 2)
        a = (1 + alpha, -2 * cw, 1 - alpha)
    elif kind == "bandpass":  # constant 0 dB peak gain
        b = (alpha, 0.0, -alpha)
        a = (1 + alpha, -2 * cw, 1 - alpha)
    elif kind == "notch":
        b = (1.0, -2 * cw, 1.0)
        a = (1 + alpha, -2 * cw, 1 - alpha)
    elif kind == "peak":
        g = 10.0 ** (gain_db / 40.0)
        b = (1 + alpha * g, -2 * cw, 1 - alpha * g)
        a = (1 + alpha / g, -2 * cw, 1 - alpha / g)
    else:
        raise ValueError(f"unknown biquad kind '{kind}'")
    return b[0] / a[0], b[1] / a[0], b[2] / a[0], a[1] / a[0], a[2] / a[0]


def biquad(x, kind, freq, q=0.707, gain_db=0.0):
    """Second-order filter: lowpass, highpass, bandpass, notch or peak.
    freq may be a per-sample curve for filter sweeps.
    """
    n = len(x)
    swept = not isinstance(freq, (int, float))
    f = as_curve(freq, n)
    b0, b1, b2, a1, a2 = _coeffs(kind, f[0], q, gain_db)
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * n
    for i in range(n):
        if swept and i % _SWEEP_BLOCK == 0:
            b0, b1, b2, a1, a2 = _coeffs(kind, f[i], q, gain_db)
        v = x[i]
        y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, v
        y2, y1 = y1, y
        out[i] = y
    return out


def lowpass(x, freq, q=0.707):
    return biquad(x, "lowpass", freq, q)


def highpass(x, freq, q=0.707):
    return biquad(x, "highpass", freq, q)


def bandpass(x, freq, q=1.0):
    return biquad(x, "bandpass", freq, q)


def formants(x, pairs, q=8.0):
    """Parallel band-passes at (frequency, gain) pairs: vowel-like colour."""
    out = [0.0] * len(x)
    for freq, g in pairs:
        for i, v in enumerate(bandpass(x, freq, q)):
            out[i] += v * g
    return out
