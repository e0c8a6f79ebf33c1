"""Physical world sounds: impacts, wood, mechanisms, springs, rope, air."""

from sfxkit.core import lfo, mix, mul, place, samples, segments, sweep_exp
from sfxkit.effects import drive, reverb
from sfxkit.envelopes import decay, points, swell
from sfxkit.filters import bandpass, formants, highpass, lowpass, lowpass1
from sfxkit.oscillators import brown, partials, pink, sine, square, wander, white

from . import sound


def knock(rng, seconds, modes, decays, brightness=2500.0):
    """A strike on a wooden body: a soft mallet tap exciting a few wood
    modes (frequencies with their own ring times).
    """
    n = samples(seconds)
    amps = [1.0 / (1 + 0.6 * k) for k in range(len(modes))]
    body = mul(partials(1.0, modes, n, decays, amps), decay(n, max(decays), 0.0008))
    tap = mul(lowpass(white(n, rng), brightness), decay(n, 0.004, 0.0003))
    return mix((body, 1.0), (tap, 0.7))


def clack(rng, seconds, ring_hz, q=3.0):
    """A hard mechanical click with a short metallic ring."""
    n = samples(seconds)
    tick = mul(bandpass(white(n, rng), ring_hz, q), decay(n, 0.006, 0.0002))
    ring = mul(partials(ring_hz * 0.5, (1.0, 2.4, 3.9), n, (0.04, 0.02, 0.01)), decay(n, 0.04))
    return mix((tick, 1.0), (ring, 0.3))


@sound("Collision1", trim_db=-3.0)
def collision_soft(rng):
    # Two bodies bump: a dull thud.
    n = samples(0.25)
    thud = mul(sine(sweep_exp(140.0, 60.0, n), n), decay(n, 0.05, 0.001))
    slap = mul(lowpass(white(n, rng), 1400.0), decay(n, 0.012, 0.0005))
    return mix((thud, 1.0), (slap, 0.6))


@sound("Collision2", trim_db=-2.0)
def collision_hard(rng):
    # A harder crash with a clank of inharmonic metal partials.
    n = samples(0.45)
    clank = mul(partials(310.0, (1.0, 2.8, 4.7, 6.9), n, (0.12, 0.08, 0.05, 0.03)), decay(n, 0.12))
    hit = mul(bandpass(white(n, rng), 2000.0, 0.8), decay(n, 0.015, 0.0003))
    thud = mul(sine(sweep_exp(120.0, 55.0, n), n), decay(n, 0.06))
    return mix((clank, 0.6), (hit, 0.8), (thud, 0.7))


@sound("Hit", trim_db=-1.0)
def hit(rng):
    # A punchy body blow: a low thump with a fleshy slap.
    n = samples(0.22)
    thump = mul(sine(sweep_exp(170.0, 50.0, n), n), decay(n, 0.045, 0.001))
    slap = mul(bandpass(white(n, rng), 1100.0, 0.9), decay(n, 0.02, 0.0005))
    return drive(mix((thump, 1.0), (slap, 0.9)), 2.0)


@sound("Latch", trim_db=-4.0)
def latch(rng):
    # A latch snaps shut: clack, then the catch settling a moment later.
    out = place([], clack(rng, 0.12, 2200.0), 0.0)
    return place(out, clack(rng, 0.1, 3100.0, 5.0), 0.045, 0.6)


@sound("Bang1", trim_db=-2.0)
def bang_one(rng):
    return knock(rng, 0.3, (170.0, 340.0, 610.0, 990.0), (0.08, 0.05, 0.03, 0.02))


@sound("Bang2", trim_db=-2.0)
def bang_two(rng):
    return knock(rng, 0.3, (205.0, 395.0, 720.0, 1150.0), (0.07, 0.045, 0.028, 0.018), 3000.0)


@sound("Bang3", trim_db=-2.0)
def bang_three(rng):
    # A heavier, hollower knock lower on the box.
    return knock(rng, 0.35, (140.0, 260.0, 500.0, 860.0), (0.1, 0.06, 0.035, 0.02), 1800.0)


@sound("OpenDoor", trim_db=-3.0)
def open_door(rng):
    # The handle clacks, then the hinge creaks: stick-slip pulses whose rate
    # wanders, coloured by the door's wooden resonances.
    seconds = 0.9
    n = samples(seconds)
    contour = segments([(0, 40.0), (0.4, 95.0), (seconds, 60.0)], n)
    rate = [r * w for r, w in zip(contour, wander(rng, n, 8.0, 0.15))]
    pulses = square(rate, n, 0.08)
    creak = formants(pulses, ((620.0, 1.0), (1400.0, 0.6), (2600.0, 0.3)), 6.0)
    creak = mul(creak, points(n, [(0, 0), (0.12, 0), (0.25, 1.0), (0.7, 0.8), (seconds, 0)]))
    out = place([], clack(rng, 0.12, 1600.0), 0.0, 0.8)
    return reverb(place(out, creak, 0.0, 1.2), room=0.6, damp=0.5, mix=0.15, tail=0.15)


@sound("Nail", trim_db=-2.0)
def nail(rng):
    # A hammer drives a nail: a bright metal tink over a wood thump.
    n = samples(0.35)
    tink = mul(partials(2100.0, (1.0, 2.9, 5.1), n, (0.09, 0.04, 0.02)), decay(n, 0.09))
    thump = knock(rng, 0.35, (240.0, 470.0), (0.05, 0.03))
    return mix((tink, 0.5), (thump, 0.8))


@sound("Rope", trim_db=-3.0)
def rope(rng):
    # A rope snaps taut: a quick "thwip" of air and a short fibrous creak.
    seconds = 0.4
    n = samples(seconds)
    cut = points(n, [(0, 700), (0.08, 3200), (seconds, 900)], exponential=True)
    thwip = mul(bandpass(white(n, rng), cut, 2.0), points(n, [(0, 0), (0.05, 1.0), (0.18, 0)]))
    fibres = square(segments([(0, 70.0), (seconds, 110.0)], n), n, 0.1)
    creak = formants(fibres, ((900.0, 1.0), (1900.0, 0.5)), 7.0)
    creak = mul(creak, points(n, [(0, 0), (0.1, 0), (0.15, 0.7), (seconds, 0)]))
    return mix((thwip, 1.0), (creak, 0.8))


@sound("Balloon", trim_db=-3.0)
def balloon(rng):
    # A balloon puffs up with a rubbery squeak that rises as it stretches.
    seconds = 0.7
    n = samples(seconds)
    pitch = [p * v for p, v in zip(sweep_exp(380.0, 900.0, n), lfo(9.0, 0.03, n, 1.0))]
    squeak = formants(square(pitch, n, 0.3), ((1200.0, 1.0), (2400.0, 0.5)), 4.0)
    squeak = mul(squeak, points(n, [(0, 0), (0.05, 0.3), (0.5, 1.0), (seconds, 0)]))
    air = mul(bandpass(pink(n, rng), 1800.0, 2.0), swell(n, 0.5, 1.0))
    return mix((squeak, 1.0), (air, 0.3))


@sound("Jetpack", trim_db=-2.0)
def jetpack(rng):
    # A burst of thrust: ignition pop, roaring flame, and a tapering hiss.
    seconds = 0.8
    n = samples(seconds)
    roar = lowpass(white(n, rng), points(n, [(0, 2500), (seconds, 700)], exponential=True), 0.9)
    rumble = lowpass1(brown(n, rng), 200.0)
    flame = mul(drive(mix((roar, 1.0), (rumble, 0.8)), 2.0), lfo(18.0, 0.2, n, 0.9))
    pop = mul(sine(sweep_exp(220.0, 70.0, n), n), decay(n, 0.03))
    env = points(n, [(0, 0), (0.02, 1.0), (0.45, 0.8), (seconds, 0)])
    return mix((mul(flame, env), 1.0), (pop, 0.6))


@sound("Bounce", trim_db=-1.0, limit=False)
def bounce(rng):
    # "Boing": a spring tone leaping up in pitch and wobbling as it settles.
    seconds = 0.5
    n = samples(seconds)
    rise = points(n, [(0, 140.0), (0.04, 330.0), (seconds, 300.0)], exponential=True)
    wobble_depth = decay(n, 0.15)
    wobble = lfo(16.0, 1.0, n)
    pitch = [r * (1.0 + 0.12 * d * w) for r, d, w in zip(rise, wobble_depth, wobble)]
    tone = mix(sine(pitch, n), (sine([p * 2.0 for p in pitch], n), 0.3))
    return mul(tone, decay(n, 0.14, 0.002))


def fan_whoosh(rng, seconds, low, high, peak_at):
    """Moving air: noise through a band that opens and closes with a gust."""
    n = samples(seconds)
    env = swell(n, peak_at, 1.5)
    cut = [low * (high / low) ** e for e in env]
    air = mix((bandpass(pink(n, rng), cut, 0.9), 1.0), (highpass(white(n, rng), cut), 0.15))
    return mul(air, env)


@sound("Wind1", trim_db=-4.0)
def wind_one(rng):
    return fan_whoosh(rng, 1.1, 350.0, 2200.0, 0.4)


@sound("Wind2", trim_db=-4.0)
def wind_two(rng):
    # A longer, lower gust with a second puff riding on it.
    out = fan_whoosh(rng, 1.4, 250.0, 1500.0, 0.55)
    return place(out, fan_whoosh(rng, 0.6, 500.0, 2600.0, 0.5), 0.35, 0.5)
