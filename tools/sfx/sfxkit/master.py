"""Final levelling: DC removal, edge fades and loudness-matched normalising."""

import math

from .core import SAMPLE_RATE, db
from .effects import fade
from .filters import dc_block, highpass1

PEAK_DB = -1.0  # ceiling for every file
LOUDNESS_DB = -12.0  # target short-term loudness (see loudness())
_WINDOW = 0.05  # seconds per loudness window


def peak(x):
    return max((abs(v) for v in x), default=0.0)


def loudness(x):
    """Loudest 50 ms RMS of the signal after a 150 Hz high-pass, in dBFS.

    The high-pass stands in for the ear's weak bass response, so a rumble and
    a click that measure the same here sound about equally loud.
    """
    weighted = highpass1(x, 150.0)
    w = max(1, int(_WINDOW * SAMPLE_RATE))
    best = 0.0
    acc = 0.0
    sq = [v * v for v in weighted]
    for i, v in enumerate(sq):
        acc += v
        if i >= w:
            acc -= sq[i - w]
        best = max(best, acc)
    rms = math.sqrt(max(best, 0.0) / min(w, len(sq) or 1))
    return 20.0 * math.log10(rms) if rms > 0 else -120.0


def soft_limit(x, ceiling):
    """Smoothly squashes peaks above ceiling*0.7 so a few spikes do not
    decide the level of a whole sound.
    """
    knee = ceiling * 0.7
    room = ceiling - knee
    out = []
    for v in x:
        a = abs(v)
        if a > knee:
            a = knee + room * math.tanh((a - knee) / room)
            v = a if v > 0 else -a
        out.append(v)
    return out


def finalize(x, trim_db=0.0, loop=False, limit=True):
    """Levels a finished sound for shipping.

    The gain brings the short-term loudness to LOUDNESS_DB + trim_db, but never
    lets the peak pass PEAK_DB. Loops skip the edge fades (their ends already
    meet) and the DC filter runs over two passes so its state wraps round.
    """
    if loop:
        y = dc_block(x + x)[len(x):]
    else:
        y = fade(dc_block(x), fade_in=0.001, fade_out=0.01)
    p = peak(y)
    if p == 0.0:
        raise ValueError("sound is silent")
    ceiling = db(PEAK_DB)
    want = db(LOUDNESS_DB + trim_db - loudness(y))
    g = min(want, ceiling / p * (1.6 if limit else 1.0))
    y = [v * g for v in y]
    if peak(y) > ceiling * 0.7:
        y = soft_limit(y, ceiling) if limit else y
    p = peak(y)
    if p > ceiling:
        y = [v * ceiling / p for v in y]
    return y
