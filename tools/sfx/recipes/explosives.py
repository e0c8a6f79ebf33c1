"""Explosions, the missile's rocket loop and the smoke grenade's hiss."""

from sfxkit.core import lfo, mix, mul, place, samples, sweep_exp
from sfxkit.effects import drive, fade, loop_crossfade, reverb
from sfxkit.envelopes import decay, points
from sfxkit.filters import bandpass, highpass, lowpass, lowpass1
from sfxkit.oscillators import brown, crackle, sine, white

from . import sound


def explosion(rng, seconds, thump_hz, cutoff_hz, body_tau, grit=2.0, debris=40.0):
    """Layered blast: a bright crack, a noise body whose lowpass closes as the
    fireball cools, a falling sub-bass thump, a brown-noise rumble and late
    falling debris.
    """
    n = samples(seconds)
    crack = mul(highpass(white(n, rng), 900.0), decay(n, 0.012, 0.0005))
    cutoff = sweep_exp(cutoff_hz, 90.0, n)
    body = mul(lowpass(white(n, rng), cutoff, 0.9), decay(n, body_tau, 0.002))
    body = drive(body, grit)
    thump = mul(sine(sweep_exp(thump_hz, thump_hz * 0.35, n), n), decay(n, body_tau * 0.8, 0.003))
    rumble_env = mul(decay(n, body_tau * 2.2, 0.03), lfo(7.0, 0.25, n, 0.75))
    rumble = mul(lowpass1(brown(n, rng), 180.0), rumble_env)
    bits = crackle(n, rng, debris, 0.003)
    bits = mul(bandpass(bits, 2500.0, 0.8), points(n, [(0, 0), (0.08, 0), (0.25, 1), (seconds, 0)]))
    blast = mix((crack, 0.6), (body, 1.0), (thump, 0.9), (rumble, 0.8), (bits, 0.35))
    return reverb(blast, room=0.75, damp=0.5, mix=0.18, tail=0.3)


@sound("Boom", trim_db=1.5)
def boom(rng):
    return explosion(rng, 2.4, thump_hz=95.0, cutoff_hz=3500.0, body_tau=0.35)


@sound("Grenade", trim_db=1.0)
def grenade(rng):
    # Sharper and shorter than Boom, with a bright metallic shrapnel edge.
    blast = explosion(rng, 1.6, thump_hz=120.0, cutoff_hz=6000.0, body_tau=0.22, grit=3.0, debris=90.0)
    n = len(blast)
    ping = mul(bandpass(white(n, rng), 4200.0, 6.0), decay(n, 0.05))
    return mix(blast, (ping, 0.8))


@sound("Landmine", trim_db=1.0)
def landmine(rng):
    # The pressure plate clicks, a beat of silence, then a dirt-heavy blast.
    n = samples(0.03)
    click = mul(bandpass(white(n, rng), 3000.0, 4.0), decay(n, 0.004))
    out = place([], click, 0.0, 0.5)
    blast = explosion(rng, 1.9, thump_hz=80.0, cutoff_hz=2500.0, body_tau=0.28, grit=2.5, debris=120.0)
    return place(out, blast, 0.12)


@sound("Nuclear", trim_db=2.0)
def nuclear(rng):
    # A huge, slow blast: long sub sweep, a rolling rumble that swells back
    # up as the shock wave passes, and a wide reverb.
    seconds = 3.0
    n = samples(seconds)
    blast = explosion(rng, seconds - 0.5, thump_hz=70.0, cutoff_hz=2500.0, body_tau=0.6, grit=3.0, debris=25.0)
    roll_env = points(n, [(0, 0), (0.2, 0.6), (0.9, 1.0), (seconds, 0)])
    roll = mul(lowpass(brown(n, rng), 120.0), mul(roll_env, lfo(3.3, 0.4, n, 0.7)))
    sub = mul(sine(sweep_exp(55.0, 28.0, n), n), points(n, [(0, 0), (0.05, 1), (1.5, 0.5), (seconds, 0)]))
    out = mix(blast, (roll, 0.9), (sub, 0.7))
    return reverb(out, room=0.85, damp=0.6, mix=0.3, tail=0.0)[:n]


@sound("Missile", loop=True, trim_db=-3.0)
def missile(rng):
    # Rocket thrust: roaring low noise plus a hissing nozzle band, with a
    # flutter whose rate divides the one-second loop exactly.
    loop = samples(1.0)
    n = loop + samples(0.25)
    roar = lowpass(white(n, rng), 700.0, 0.8)
    hiss = bandpass(white(n, rng), 3200.0, 1.5)
    rumble = lowpass1(brown(n, rng), 160.0)
    flutter = lfo(12.0, 0.18, n, 1.0)
    body = mix((roar, 1.0), (hiss, 0.35), (rumble, 0.7))
    return loop_crossfade(drive(mul(body, flutter), 1.5), loop)


@sound("Smoke", trim_db=-4.0)
def smoke(rng):
    # The canister pops, then hisses out a cloud that swells and thins.
    seconds = 1.6
    n = samples(seconds)
    env = points(n, [(0, 0), (0.05, 0.5), (0.35, 1.0), (seconds, 0)])
    cut = points(n, [(0, 5000), (0.4, 3000), (seconds, 1200)], exponential=True)
    hiss = mul(bandpass(white(n, rng), cut, 0.7), env)
    pop_n = samples(0.06)
    pop = mul(sine(sweep_exp(300.0, 90.0, pop_n), pop_n), decay(pop_n, 0.02))
    return place(hiss, fade(pop, 0.0, 0.01), 0.0, 0.8)
