"""Sample-rate constants, parameter curves and mixing helpers."""

import math

SAMPLE_RATE = 22050


def samples(seconds):
    """Number of samples in a duration given in seconds."""
    return max(0, int(round(seconds * SAMPLE_RATE)))


def as_curve(value, n):
    """A per-sample list from a number or an existing list of length >= n."""
    if isinstance(value, (int, float)):
        return [float(value)] * n
    if len(value) < n:
        raise ValueError(f"curve has {len(value)} samples, {n} needed")
    return value


def sweep_exp(start, end, n):
    """Exponential glide from start to end (both > 0) over n samples."""
    if n <= 1:
        return [float(start)] * n
    ratio = math.log(end / start) / (n - 1)
    return [start * math.exp(ratio * i) for i in range(n)]


def sweep_lin(start, end, n):
    """Straight-line glide from start to end over n samples."""
    if n <= 1:
        return [float(start)] * n
    step = (end - start) / (n - 1)
    return [start + step * i for i in range(n)]


def segments(points, n, exponential=False):
    """Piecewise curve through (seconds, value) points; holds the last value.

    With exponential=True each piece glides geometrically (values must be > 0),
    which is how pitch and cutoff sweeps sound even to the ear.
    """
    out = [0.0] * n
    pts = sorted(points)
    for i in range(n):
        t = i / SAMPLE_RATE
        if t <= pts[0][0]:
            out[i] = pts[0][1]
            continue
        for (t0, v0), (t1, v1) in zip(pts, pts[1:]):
            if t <= t1:
                k = (t - t0) / (t1 - t0) if t1 > t0 else 1.0
                if exponential:
                    out[i] = v0 * (v1 / v0) ** k
                else:
                    out[i] = v0 + (v1 - v0) * k
                break
        else:
            out[i] = pts[-1][1]
    return out


def lfo(rate, depth, n, center=0.0, phase=0.0):
    """Sine low-frequency curve: center + depth * sin(2 pi rate t + phase)."""
    w = 2.0 * math.pi * rate / SAMPLE_RATE
    return [center + depth * math.sin(w * i + phase) for i in range(n)]


def silence(seconds):
    return [0.0] * samples(seconds)


def gain(x, g):
    return [v * g for v in x]


def db(value_db):
    """Linear factor for a level in decibels."""
    return 10.0 ** (value_db / 20.0)


def mul(a, b):
    """Sample-wise product (envelope times signal, ring modulation)."""
    return [p * q for p, q in zip(a, b)]


def mix(*parts):
    """Sum signals (or (signal, gain) pairs) of any lengths from time zero."""
    n = max(len(p[0] if isinstance(p, tuple) else p) for p in parts)
    out = [0.0] * n
    for p in parts:
        sig, g = p if isinstance(p, tuple) else (p, 1.0)
        for i, v in enumerate(sig):
            out[i] += v * g
    return out


def place(dst, src, at_seconds, g=1.0):
    """Add src into dst starting at a time, growing dst when needed."""
    start = samples(at_seconds)
    end = start + len(src)
    if end > len(dst):
        dst.extend([0.0] * (end - len(dst)))
    for i, v in enumerate(src):
        dst[start + i] += v * g
    return dst


def place_wrapped(dst, src, start, g=1.0):
    """Add src into a circular buffer dst at sample start (tails wrap round)."""
    n = len(dst)
    for i, v in enumerate(src):
        dst[(start + i) % n] += v * g
    return dst


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def pad_to(x, n):
    return x + [0.0] * (n - len(x)) if len(x) < n else x[:n]
