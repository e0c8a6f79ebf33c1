"""UwUFunk: a cheerful 120 BPM funk loop, sixteen bars of 4/4 (32 s).

Every beat carries the same kick so the game's beat detector locks on. The
track is rendered into a circular buffer: note tails and echoes that run
past the last bar fall onto the first, so the file loops without a seam.
"""

import math

from sfxkit.core import SAMPLE_RATE, place_wrapped
from sfxkit.effects import echo, reverb

from . import instruments as inst

BPM = 120
BARS = 16
STEPS_PER_BAR = 16  # sixteenth notes
STEP = 60.0 / BPM / 4.0  # seconds per sixteenth
SWING = 0.12  # off-beat sixteenths land this fraction of a step late
LOOP = int(round(BARS * STEPS_PER_BAR * STEP * SAMPLE_RATE))

# One chord per bar, cycling every four bars: Fmaj9, Dm9, Gm9, C9.
ROOTS = (41, 38, 43, 36)
VOICINGS = ((57, 60, 64, 67), (53, 57, 60, 64), (57, 58, 62, 65), (58, 62, 64, 67))
SEVENTHS = (9, 10, 10, 10)

# Bass riff: (step, semitones above the root, steps, velocity). "seventh"
# is the chord's colour note below the octave (the sixth on the major chord,
# the flat seventh elsewhere); "approach" is a semitone next to the coming
# bar's root, leading into it.
BASS_RIFF = (
    (0, 0, 2, 1.0), (3, 0, 1, 0.55), (4, 12, 1, 0.85), (6, 0, 2, 0.9),
    (8, 7, 1, 0.8), (10, 12, 1, 0.85), (11, "seventh", 1, 0.65), (12, 0, 2, 0.9),
    (14, 7, 1, 0.7), (15, "approach", 1, 0.75),
)

# Chord stabs: (step, steps long, velocity); the second set busier.
STABS_A = ((2, 1, 1.0), (6, 2, 0.8), (10, 1, 1.0), (13, 1, 0.6))
STABS_B = ((2, 1, 1.0), (5, 1, 0.6), (6, 2, 0.8), (10, 1, 1.0), (13, 1, 0.6), (15, 1, 0.7))

# Lead phrases over the four-chord cycle: (bar, step, midi note, steps).
HOOK = (
    (0, 0, 72, 2), (0, 2, 77, 2), (0, 4, 81, 1), (0, 6, 79, 1), (0, 8, 77, 3), (0, 13, 74, 1), (0, 14, 77, 2),
    (1, 0, 81, 2), (1, 3, 79, 1), (1, 4, 77, 2), (1, 6, 74, 2), (1, 8, 72, 4), (1, 14, 74, 1), (1, 15, 76, 1),
    (2, 0, 77, 2), (2, 2, 79, 2), (2, 4, 81, 1), (2, 6, 82, 1), (2, 7, 81, 1), (2, 8, 79, 3), (2, 12, 77, 1),
    (2, 14, 74, 2), (3, 0, 76, 2), (3, 2, 79, 2), (3, 4, 82, 2), (3, 6, 81, 1), (3, 7, 79, 1), (3, 8, 79, 2),
    (3, 10, 76, 1), (3, 12, 72, 4),
)
ANSWER = (
    (0, 0, 84, 2), (0, 3, 84, 1), (0, 4, 86, 2), (0, 6, 84, 1), (0, 7, 81, 1), (0, 8, 84, 3), (0, 12, 81, 1),
    (0, 13, 79, 1), (0, 14, 77, 2), (1, 0, 81, 3), (1, 4, 77, 1), (1, 6, 74, 2), (1, 8, 77, 1), (1, 10, 74, 1),
    (1, 11, 72, 1), (1, 12, 74, 4), (2, 0, 70, 2), (2, 2, 74, 2), (2, 4, 77, 2), (2, 6, 79, 1), (2, 7, 81, 1),
    (2, 8, 82, 2), (2, 10, 81, 1), (2, 12, 79, 2), (2, 14, 77, 2), (3, 0, 76, 3), (3, 4, 79, 1), (3, 6, 82, 1),
    (3, 7, 84, 1), (3, 8, 88, 3), (3, 12, 84, 2), (3, 14, 79, 2),
)

# Which lead phrase plays from each four-bar block (None: groove only).
LEAD_PLAN = (None, HOOK, ANSWER, HOOK)


def onset(bar, step):
    """Sample index of a sixteenth, with swing on the off-beat sixteenths."""
    t = (bar * STEPS_PER_BAR + step + (SWING if step % 2 else 0.0)) * STEP
    return int(round(t * SAMPLE_RATE)) % LOOP


def new_bus():
    return [0.0] * LOOP


def steady_state(effect, bus):
    """Runs an effect over two passes of a looping bus and keeps the second,
    so the tail of the loop's end is already sounding at its start.
    """
    return effect(bus + bus)[LOOP : 2 * LOOP]


def drums(rng):
    bus = new_bus()
    kick = inst.kick()
    closed = [inst.hat(rng) for _ in range(4)]
    open_hat = inst.hat(rng, open_hat=True)
    for bar in range(BARS):
        fill = bar == BARS - 1
        for beat in range(4):
            place_wrapped(bus, kick, onset(bar, beat * 4), 1.0)
        for step in (4, 12):
            place_wrapped(bus, inst.snare(rng), onset(bar, step), 0.55)
            place_wrapped(bus, inst.clap(rng), onset(bar, step), 0.3)
        for step in (7, 10, 15):  # funk ghost notes
            if not fill or step < 8:
                place_wrapped(bus, inst.snare(rng, 0.25), onset(bar, step), 0.5)
        if fill:  # a rising snare roll back to the top of the loop
            for k, step in enumerate(range(8, 16)):
                place_wrapped(bus, inst.snare(rng, 0.35 + 0.08 * k), onset(bar, step), 0.55)
        for step in range(16):
            if bar >= 8 and step % 4 == 2:
                place_wrapped(bus, open_hat, onset(bar, step), 0.16)
            else:
                accent = 1.0 if step % 2 == 0 else 0.6
                place_wrapped(bus, closed[step % 4], onset(bar, step), 0.17 * accent)
    return bus


def ducking():
    """Sidechain gain: dips under every kick then recovers, the pumping that
    keeps the beat clear of the bass and chords.
    """
    gain = [1.0] * LOOP
    recover = 0.11 * SAMPLE_RATE
    for bar in range(BARS):
        for beat in range(4):
            start = onset(bar, beat * 4)
            for i in range(int(recover * 3)):
                k = (start + i) % LOOP
                gain[k] = min(gain[k], 1.0 - 0.55 * math.exp(-i / recover))
    return gain


def bassline():
    bus = new_bus()
    for bar in range(BARS):
        root = ROOTS[bar % 4]
        nxt = ROOTS[(bar + 1) % 4]
        for step, interval, length, vel in BASS_RIFF:
            if interval == "approach":
                note = nxt - 1 if nxt - 1 >= 36 else nxt + 1
            elif interval == "seventh":
                note = root + SEVENTHS[bar % 4]
            else:
                note = root + interval
            place_wrapped(bus, inst.bass(note, length * STEP * 0.9, vel), onset(bar, step), 1.0)
    return bus


def chords():
    bus = new_bus()
    for bar in range(BARS):
        stabs = STABS_B if bar >= 8 else STABS_A
        for step, length, vel in stabs:
            place_wrapped(bus, inst.piano(VOICINGS[bar % 4], length * STEP * 0.8, vel), onset(bar, step), 1.0)
    return bus


def melody():
    bus = new_bus()
    for block, phrase in enumerate(LEAD_PLAN):
        if phrase is None:
            continue
        for bar, step, note, length in phrase:
            place_wrapped(bus, inst.lead(note, length * STEP * 0.85), onset(block * 4 + bar, step), 1.0)
    return bus


def arpeggio():
    """Sixteenth-note chord-tone sparkle in the second half of the loop."""
    bus = new_bus()
    for bar in range(8, BARS):
        tones = [n + 12 for n in VOICINGS[bar % 4]]
        for step in range(16):
            if step % 4 != 3:
                note = tones[(step * 3) % len(tones)]
                vel = 0.8 if step % 2 == 0 else 0.5
                place_wrapped(bus, inst.blip(note, STEP * 1.5, vel), onset(bar, step), 1.0)
    return bus


def render(rng):
    duck = ducking()
    drum_bus = steady_state(lambda x: reverb(x, room=0.5, damp=0.5, mix=0.08, tail=0.0), drums(rng))
    bass_bus = [v * d for v, d in zip(bassline(), duck)]
    keys = steady_state(lambda x: reverb(x, room=0.7, damp=0.4, mix=0.3, tail=0.0), chords())
    lead_wet = steady_state(lambda x: echo(x, STEP * 3, feedback=0.3, mix=0.3, tail=0.0), melody())
    sparkle = steady_state(lambda x: echo(x, STEP * 3, feedback=0.35, mix=0.4, tail=0.0), arpeggio())
    out = [0.0] * LOOP
    for i in range(LOOP):
        d = duck[i]
        out[i] = (
            drum_bus[i] * 1.0
            + bass_bus[i] * 0.55
            + keys[i] * 0.6 * d
            + lead_wet[i] * 0.26 * (0.7 + 0.3 * d)
            + sparkle[i] * 0.25 * d
        )
    return out
