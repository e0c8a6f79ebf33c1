"""The band: drum voices, bass, electric piano, lead and arpeggio blips.

Each function renders one note or hit as a float list starting at its onset;
every one ends in a short fade so no note stops on a step.
"""

import math

from sfxkit.core import mix, mul, samples, sweep_exp
from sfxkit.effects import drive, fade
from sfxkit.envelopes import adsr, decay
from sfxkit.filters import bandpass, highpass, lowpass
from sfxkit.oscillators import fm, saw, sine, square, triangle, white


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def _ends(x):
    return fade(x, 0.0, 0.008)


def kick():
    """Punchy kick: a sine diving from 170 Hz to 48 Hz plus a beater click.
    Always the same waveform, so every beat hits identically.
    """
    n = samples(0.4)
    pitch = [48.0 + 122.0 * math.exp(-i / (0.028 * 22050)) for i in range(n)]
    body = mul(sine(pitch, n), decay(n, 0.11, 0.0015))
    click = mul(lowpass(square(1800.0, n), 5000.0), decay(n, 0.0025, 0.0002))
    return _ends(drive(mix((body, 1.0), (click, 0.25)), 1.6))


def snare(rng, velocity=1.0):
    """Snare: two drum-head tones under a rattling band of noise."""
    n = samples(0.24)
    head = mul(mix(sine(sweep_exp(240.0, 180.0, n), n), (sine(330.0, n), 0.4)), decay(n, 0.04, 0.001))
    wires = mul(highpass(bandpass(white(n, rng), 4000.0, 0.6), 1200.0), decay(n, 0.075, 0.001))
    return _ends([v * velocity for v in mix((head, 0.6), (wires, 1.0))])


def clap(rng):
    """Hand clap: three quick noise bursts and a short diffuse tail."""
    n = samples(0.22)
    env = [0.0] * n
    for start in (0.0, 0.011, 0.022):
        s = samples(start)
        for i, v in enumerate(decay(samples(0.012), 0.004, 0.0003)):
            env[s + i] = max(env[s + i], v)
    tail = decay(n - samples(0.03), 0.05)
    for i, v in enumerate(tail):
        env[samples(0.03) + i] = max(env[samples(0.03) + i], v * 0.6)
    return _ends(mul(bandpass(white(n, rng), 1300.0, 1.2), env))


def hat(rng, open_hat=False, velocity=1.0):
    """Hi-hat: bright noise with a metallic edge of detuned pulse waves."""
    seconds = 0.18 if open_hat else 0.05
    n = samples(seconds)
    metal = mix(*[square(f, n, 0.5) for f in (1330.0, 1870.0, 2390.0, 3120.0)])
    tone = highpass(mix((white(n, rng), 1.0), (metal, 0.12)), 7000.0, 0.9)
    env = decay(n, 0.06 if open_hat else 0.012, 0.0005)
    return _ends([v * e * velocity for v, e in zip(tone, env)])


def bass(note, seconds, velocity=1.0):
    """Funky synth bass: saw plus a pulse through a plucked, resonant
    lowpass, lightly driven.
    """
    n = samples(seconds + 0.03)
    f = midi_hz(note)
    osc = mix((saw(f, n), 0.7), (square(f, n, 0.4), 0.35))
    cut = [260.0 + 2200.0 * velocity * math.exp(-i / (0.06 * 22050)) for i in range(n)]
    # The high-pass leaves the lowest octave to the kick drum.
    tone = highpass(drive(lowpass(osc, cut, 2.2), 1.8), 90.0)
    env = adsr(n, 0.003, 0.08, 0.75, 0.03)
    return [v * e * velocity for v, e in zip(tone, env)]


def piano(notes, seconds, velocity=1.0):
    """Electric-piano chord stab: FM tines whose brightness fades fast."""
    n = samples(seconds + 0.12)
    index = [0.3 + 2.2 * math.exp(-i / (0.05 * 22050)) for i in range(n)]
    out = [0.0] * n
    for k, note in enumerate(notes):
        f = midi_hz(note) * (1.0 + 0.0015 * (k - 1.5))
        for i, v in enumerate(fm(f, 1.0, index, n)):
            out[i] += v
    env = adsr(n, 0.002, 0.15, 0.55, 0.12)
    return [v * e * velocity / len(notes) for v, e in zip(out, env)]


def lead(note, seconds, velocity=1.0):
    """Bright pulse lead with a delayed vibrato, like a cheerful chiptune."""
    n = samples(seconds + 0.06)
    f = midi_hz(note)
    onset = samples(0.12)
    vibrato = [0.006 * math.sin(2.0 * math.pi * 5.5 * i / 22050) if i > onset else 0.0 for i in range(n)]
    pitch = [f * (1.0 + v) for v in vibrato]
    tone = mix((square(pitch, n, 0.3), 0.6), (triangle([p * 2.0 for p in pitch], n), 0.3))
    tone = lowpass(tone, 3800.0)
    env = adsr(n, 0.006, 0.1, 0.7, 0.06)
    return [v * e * velocity for v, e in zip(tone, env)]


def blip(note, seconds, velocity=1.0):
    """Short triangle blip for the sparkly arpeggio."""
    n = samples(seconds)
    return _ends([v * e * velocity for v, e in zip(triangle(midi_hz(note), n), decay(n, 0.04, 0.002))])
