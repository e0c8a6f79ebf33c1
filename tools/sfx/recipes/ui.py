"""Interface and building-tool sounds: short, clean and quiet."""

from sfxkit.core import mix, mul, place, samples, sweep_exp
from sfxkit.effects import echo, fade
from sfxkit.envelopes import decay, points
from sfxkit.filters import bandpass, highpass, lowpass
from sfxkit.oscillators import partials, sine, square, triangle, white

from . import sound


def note_hz(semitones_from_a4):
    return 440.0 * 2.0 ** (semitones_from_a4 / 12.0)


def chime(freq, seconds, tau):
    """A soft bell-like note: sine with a touch of inharmonic overtone."""
    n = samples(seconds)
    rings = (tau, tau * 0.6, tau * 0.3, tau * 0.2)
    tone = partials(freq, (1.0, 2.0, 3.01, 4.2), n, rings, (1.0, 0.35, 0.12, 0.06))
    return fade(mul(tone, decay(n, tau * 1.5, 0.002)), 0.0, 0.01)


@sound("Click", trim_db=-6.0, limit=False)
def click(rng):
    # A crisp tick: a tiny high sine ping on a very short noise transient.
    n = samples(0.05)
    ping = mul(sine(2800.0, n), decay(n, 0.006, 0.0003))
    tick = mul(highpass(white(n, rng), 4000.0), decay(n, 0.0015, 0.0001))
    return mix((ping, 0.8), (tick, 0.6))


@sound("Place", trim_db=-5.0, limit=False)
def place_block(rng):
    # A soft thunk: a low falling sine and a muffled tap.
    n = samples(0.16)
    body = mul(sine(sweep_exp(210.0, 110.0, n), n), decay(n, 0.04, 0.002))
    tap = mul(lowpass(white(n, rng), 900.0), decay(n, 0.01, 0.001))
    return mix((body, 1.0), (tap, 0.5))


@sound("DeleteBlock", trim_db=-4.0)
def delete_block(rng):
    # The block crumbles: a falling square blip over a crunchy noise burst.
    seconds = 0.35
    n = samples(seconds)
    blip = mul(square(sweep_exp(520.0, 90.0, n), n, 0.35), decay(n, 0.07, 0.002))
    cut = sweep_exp(4000.0, 400.0, n)
    crunch = mul(bandpass(white(n, rng), cut, 0.9), decay(n, 0.08, 0.001))
    return lowpass(mix((blip, 0.45), (crunch, 1.0)), 5000.0)


@sound("DeleteItem", trim_db=-3.0, limit=False)
def delete_item(rng):
    # A "bwoop" that slides down, with a breathy puff.
    seconds = 0.3
    n = samples(seconds)
    tone = mul(triangle(sweep_exp(900.0, 180.0, n), n), points(n, [(0, 0), (0.01, 1), (0.2, 0.5), (seconds, 0)]))
    puff = mul(bandpass(white(n, rng), 1500.0, 1.0), decay(n, 0.05))
    return mix((tone, 1.0), (puff, 0.25))


@sound("EquipItem", trim_db=-4.0, limit=False)
def equip_item(rng):
    # Picking something up: a quick rising two-note chime.
    out = place([], chime(note_hz(3), 0.25, 0.08), 0.0, 0.8)  # C5
    return place(out, chime(note_hz(10), 0.3, 0.1), 0.07)  # G5


@sound("Generate", trim_db=-2.0, limit=False)
def generate(rng):
    # A cute spawn pop: a fast upward bloop with a sparkle on top.
    seconds = 0.28
    n = samples(seconds)
    pitch = sweep_exp(260.0, 1300.0, samples(0.09)) + [1300.0] * (n - samples(0.09))
    bloop = mul(sine(pitch, n), points(n, [(0, 0), (0.005, 1), (0.09, 0.8), (seconds, 0)]))
    pop = mul(lowpass(white(n, rng), 2500.0), decay(n, 0.006))
    sparkle = place([], chime(note_hz(27), 0.2, 0.05), 0.07, 0.3)  # E7
    return echo(mix((bloop, 1.0), (pop, 0.4), (sparkle, 1.0)), 0.06, feedback=0.25, mix=0.2, tail=0.1)
