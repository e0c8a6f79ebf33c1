"""Zombie voices and comedic farts."""

import math

from sfxkit.core import lfo, mix, mul, samples, segments
from sfxkit.effects import drive, tremolo
from sfxkit.envelopes import points
from sfxkit.filters import bandpass, formants, lowpass
from sfxkit.oscillators import saw, sine, square, wander, white

from . import sound


@sound("Growl", trim_db=-1.0)
def growl(rng):
    # A throaty zombie growl: a rough, unsteady low buzz moving from an
    # "aah" to an "ooh" vowel, rattled by a slow gurgle.
    seconds = 1.2
    n = samples(seconds)
    contour = segments([(0, 75.0), (0.4, 92.0), (seconds, 62.0)], n)
    pitch = [p * j for p, j in zip(contour, wander(rng, n, 20.0, 0.12))]
    voice = mix((saw(pitch, n), 1.0), (lowpass(white(n, rng), 1500.0), 0.25))
    vowel_mix = segments([(0, 0.0), (0.5, 0.2), (seconds, 1.0)], n)
    aah = formants(voice, ((700.0, 1.0), (1150.0, 0.5), (2500.0, 0.2)), 5.0)
    ooh = formants(voice, ((350.0, 1.0), (700.0, 0.4), (2400.0, 0.1)), 5.0)
    throat = [a * (1.0 - k) + o * k for a, o, k in zip(aah, ooh, vowel_mix)]
    rattle = [22.0 * j for j in wander(rng, n, 3.0, 0.4)]
    throat = tremolo(drive(throat, 2.5), rattle, 0.55)
    env = points(n, [(0, 0), (0.15, 0.9), (0.5, 1.0), (0.9, 0.7), (seconds, 0)])
    return mul(throat, env)


@sound("Infected", trim_db=-2.0)
def infected(rng):
    # Turning into a zombie: a sickly detuned tone sagging in pitch, with a
    # wet gurgle and a short groan at the end.
    seconds = 1.1
    n = samples(seconds)
    sag = segments([(0, 440.0), (seconds, 160.0)], n)
    wobble = lfo(6.0, 0.03, n, 1.0)
    a = sine([s * w for s, w in zip(sag, wobble)], n)
    b = sine([s * w * 1.06 for s, w in zip(sag, wobble)], n)
    sick = mul(mix((a, 0.5), (b, 0.5)), points(n, [(0, 0), (0.05, 1.0), (0.8, 0.6), (seconds, 0)]))
    gurgle_rate = [14.0 * j for j in wander(rng, n, 6.0, 0.5)]
    gurgle = tremolo(bandpass(white(n, rng), 500.0, 3.0), gurgle_rate, 0.9)
    gurgle = mul(gurgle, points(n, [(0, 0), (0.3, 0.8), (seconds, 0)]))
    groan_contour = segments([(0, 110.0), (seconds, 80.0)], n)
    groan_pitch = [p * j for p, j in zip(groan_contour, wander(rng, n, 15.0, 0.1))]
    groan = formants(saw(groan_pitch, n), ((500.0, 1.0), (900.0, 0.4)), 5.0)
    groan = mul(groan, points(n, [(0, 0), (0.45, 0), (0.7, 1.0), (seconds, 0)]))
    return mix((sick, 0.5), (gurgle, 0.6), (groan, 0.8))


def fart(rng, seconds, start_hz, end_hz, flutter_hz, wet=0.3):
    """A comedic raspberry: a lumpy low pulse wave whose lips flap (a
    jittered flutter), muffled by a lowpass, with a wet noise edge.
    """
    n = samples(seconds)
    contour = segments([(0, start_hz), (seconds, end_hz)], n)
    pitch = [p * j for p, j in zip(contour, wander(rng, n, 12.0, 0.18))]
    width = [0.25 + 0.15 * math.sin(2.0 * math.pi * 3.0 * i / n) for i in range(n)]
    buzz = square(pitch, n, width)
    buzz = lowpass(drive(buzz, 2.0), 900.0, 1.4)
    flap = tremolo(buzz, [flutter_hz * j for j in wander(rng, n, 8.0, 0.35)], 0.7)
    splat = mul(bandpass(white(n, rng), 700.0, 1.2), tremolo([1.0] * n, flutter_hz * 0.5, 1.0))
    env = points(n, [(0, 0), (0.02, 1.0), (seconds * 0.7, 0.8), (seconds, 0)])
    return mul(mix((flap, 1.0), (splat, wet)), env)


@sound("Fat1", trim_db=-2.0)
def fat_one(rng):
    return fart(rng, 0.55, 110.0, 80.0, 22.0)


@sound("Fat2", trim_db=-2.0)
def fat_two(rng):
    # The long squeaky one: pitch climbs as it runs out.
    return fart(rng, 0.9, 85.0, 160.0, 30.0, wet=0.15)


@sound("Fat3", trim_db=-2.0)
def fat_three(rng):
    # A short deep blurt, wetter than the others.
    return fart(rng, 0.35, 70.0, 55.0, 16.0, wet=0.5)
