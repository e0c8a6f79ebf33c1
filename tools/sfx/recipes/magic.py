"""Magical and sci-fi effects: healing, growth, portals, fusion, gravity."""

import math

from sfxkit.core import SAMPLE_RATE, lfo, mix, mul, place, samples, segments, sweep_exp
from sfxkit.effects import loop_crossfade, reverb
from sfxkit.envelopes import decay, points, swell
from sfxkit.filters import bandpass, lowpass
from sfxkit.oscillators import fm, pink, sine, triangle, white

from . import sound
from .ui import chime, note_hz


def shimmer(rng, seconds, base_hz, rate):
    """Random high bell sparkles from a pentatonic set above base_hz."""
    steps = (0, 2, 4, 7, 9)
    out = [0.0] * samples(seconds)
    t = 0.0
    while t < seconds - 0.1:
        octave = int(rng.random() * 2)
        semis = steps[int(rng.random() * len(steps))] + 12 * octave
        freq = base_hz * 2.0 ** (semis / 12.0)
        place(out, chime(freq, 0.18, 0.04), t, 0.25 + 0.2 * rng.random())
        t += (0.5 + rng.random()) / rate
    return out[: samples(seconds)]


def whoosh(rng, seconds, cut_from, cut_to, peak_at=0.6, q=1.5):
    """Band-passed noise whose centre glides while it swells and fades."""
    n = samples(seconds)
    cut = sweep_exp(cut_from, cut_to, n)
    return mul(bandpass(white(n, rng), cut, q), swell(n, peak_at, 2.0))


@sound("Heal", trim_db=-3.0, limit=False)
def heal(rng):
    # A rising major arpeggio of soft chimes over a warm pad.
    out = []
    for k, semis in enumerate((3, 7, 10, 15, 19)):  # C5 E5 G5 C6 E6
        place(out, chime(note_hz(semis), 0.5, 0.15), 0.07 * k, 0.7)
    n = samples(0.9)
    pad = mul(mix(triangle(note_hz(-9), n), (triangle(note_hz(-5), n), 0.7)), swell(n, 0.3, 1.5))
    place(out, lowpass(pad, 1500.0), 0.0, 0.3)
    return reverb(out, room=0.8, damp=0.3, mix=0.35, tail=0.3)


@sound("Bigger", trim_db=0.0)
def bigger(rng):
    # Growing: a wobbling tone that swoops up an octave and swells.
    seconds = 0.65
    n = samples(seconds)
    base = sweep_exp(180.0, 520.0, n)
    wobble = lfo(14.0, 0.04, n, 1.0)
    pitch = [b * w for b, w in zip(base, wobble)]
    tone = fm(pitch, 1.0, points(n, [(0, 0.5), (seconds, 2.5)]), n)
    env = points(n, [(0, 0), (0.03, 0.5), (0.5, 1.0), (seconds, 0)])
    return mul(lowpass(tone, 4000.0), env)


@sound("Portal", trim_db=-2.0)
def portal(rng):
    # A warp: FM tones spiralling up and back down with a swirling
    # tremolo and a hollow whoosh, washed in reverb.
    seconds = 0.9
    n = samples(seconds)
    pitch = points(n, [(0, 220), (0.35, 880), (seconds, 330)], exponential=True)
    tone = fm(pitch, 1.5, lfo(5.0, 1.5, n, 2.0), n)
    tone = mul(tone, lfo(9.0, 0.4, n, 0.6))
    air = whoosh(rng, seconds, 600.0, 3000.0, 0.45, 2.0)
    env = points(n, [(0, 0), (0.1, 0.8), (0.4, 1.0), (seconds, 0)])
    return reverb(mul(mix((tone, 0.7), (air, 0.6)), env), room=0.8, damp=0.3, mix=0.35, tail=0.4)


def fusion(rng, seconds, chord, sweep):
    """Two streams rush together (a noise whoosh climbing in pitch), then
    fuse into a bright chord with sparkles.
    """
    rush = whoosh(rng, seconds * 0.6, sweep[0], sweep[1], 0.9, 2.5)
    out = place([], rush, 0.0)
    hit_at = seconds * 0.5
    for k, semis in enumerate(chord):
        place(out, chime(note_hz(semis), seconds - hit_at, 0.25), hit_at + 0.015 * k, 0.45)
    place(out, shimmer(rng, seconds - hit_at, note_hz(chord[-1]), 16.0), hit_at, 0.6)
    n = samples(seconds * 0.55)
    riser = mul(sine(sweep_exp(note_hz(chord[0] - 12), note_hz(chord[0]), n), n), swell(n, 0.9, 2.0))
    place(out, riser, 0.0, 0.3)
    return reverb(out, room=0.8, damp=0.35, mix=0.3, tail=0.3)


@sound("Exp_Merge1", trim_db=-2.0)
def merge_one(rng):
    return fusion(rng, 1.2, (3, 10, 15, 19), (400.0, 4000.0))  # C major, open


@sound("Exp_Merge2", trim_db=-2.0)
def merge_two(rng):
    # Two streams converge from opposite ends of the spectrum, meet with a
    # soft low thump, and resolve into a minor-seventh shimmer.
    seconds = 1.3
    out = fusion(rng, seconds, (5, 9, 12, 17, 21), (300.0, 2500.0))  # D minor 7
    place(out, whoosh(rng, seconds * 0.55, 7000.0, 2500.0, 0.95, 3.0), 0.0, 0.7)
    n = samples(0.35)
    thump = mul(sine(sweep_exp(160.0, 55.0, n), n), decay(n, 0.08, 0.003))
    return place(out, thump, seconds * 0.5, 0.8)


@sound("Gravity", loop=True, trim_db=-5.0)
def gravity(rng):
    # A deep pulsing field hum. Every partial and the pulse complete whole
    # cycles in the two-second loop, so the seam is inaudible; the airy
    # noise part is crossfaded over the seam.
    loop = samples(2.0)
    seconds = 2.0
    t_total = loop + samples(0.3)
    n = loop
    hum = [0.0] * n
    for hz, amp in ((55.0, 1.0), (55.5, 0.8), (110.0, 0.45), (165.5, 0.2), (220.0, 0.12)):
        w = 2.0 * math.pi * hz / SAMPLE_RATE
        for i in range(n):
            hum[i] += amp * math.sin(w * i)
    pulse = lfo(2.0 / seconds * 3, 0.35, n, 0.75)  # three pulses per loop
    hum = mul(hum, pulse)
    air = lowpass(bandpass(pink(t_total, rng), 500.0, 2.0), 800.0)
    air = loop_crossfade(air, loop)
    sweep = segments([(0, 0.0), (seconds, 1.0)], n)
    wah = [0.5 + 0.5 * math.sin(2.0 * math.pi * s) for s in sweep]
    return mix((hum, 0.6), (mul(air, wah), 0.8))
