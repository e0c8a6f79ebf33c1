"""Guns, their spent shells, the bow, the laser gun and the laser sword."""

from sfxkit.core import lfo, mix, mul, place, samples, segments, sweep_exp
from sfxkit.effects import drive, echo, fold, reverb
from sfxkit.envelopes import decay, points, swell
from sfxkit.filters import bandpass, highpass, lowpass
from sfxkit.oscillators import partials, pluck, saw, sine, square, white

from . import sound


def gunshot(rng, seconds, body_hz, body_tau, thump_hz, crack_tau=0.006, room=0.7, wet=0.25, weight=0.5):
    """A shot: supersonic crack, a band of muzzle blast around body_hz, a
    low chest thump (weight sets how heavy) and the room answering.
    """
    n = samples(seconds)
    crack = mul(highpass(white(n, rng), 1500.0), decay(n, crack_tau, 0.0003))
    blast = mul(bandpass(white(n, rng), sweep_exp(body_hz, body_hz * 0.5, n), 0.7), decay(n, body_tau, 0.0008))
    thump = mul(sine(sweep_exp(thump_hz, thump_hz * 0.4, n), n), decay(n, body_tau * 0.7, 0.001))
    shot = drive(mix((crack, 1.0), (blast, 1.3), (thump, weight)), 2.5)
    return reverb(shot, room=room, damp=0.4, mix=wet, tail=0.0)[:n]


def metal_click(rng, seconds, ring_hz):
    """A small metal part snapping into place: noise tick plus a short ring."""
    n = samples(seconds)
    tick = mul(bandpass(white(n, rng), ring_hz * 1.7, 2.0), decay(n, 0.004, 0.0002))
    ring = mul(partials(ring_hz, (1.0, 2.76, 5.4), n, (0.03, 0.015, 0.008)), decay(n, 0.05))
    return mix((tick, 1.0), (ring, 0.25))


@sound("Pistol")
def pistol(rng):
    return gunshot(rng, 0.45, body_hz=1600.0, body_tau=0.03, thump_hz=200.0, weight=0.4)


@sound("Rifle", trim_db=0.5)
def rifle(rng):
    return gunshot(rng, 0.7, body_hz=900.0, body_tau=0.07, thump_hz=120.0, room=0.8, wet=0.3, weight=0.8)


@sound("Shotgun", trim_db=1.0)
def shotgun(rng):
    # A wide, boomy blast followed by the pump racking back and forward.
    shot = gunshot(rng, 0.6, body_hz=700.0, body_tau=0.09, thump_hz=100.0, crack_tau=0.01, wet=0.3, weight=0.9)
    out = place([], shot, 0.0)
    place(out, metal_click(rng, 0.08, 900.0), 0.42, 0.35)
    place(out, metal_click(rng, 0.08, 1100.0), 0.55, 0.4)
    return out


@sound("Sniper", trim_db=1.0)
def sniper(rng):
    # A hard crack whose echo rolls back off distant hills.
    shot = gunshot(rng, 0.4, body_hz=1800.0, body_tau=0.05, thump_hz=150.0, crack_tau=0.004, wet=0.2)
    far = lowpass(shot, 1200.0)
    out = place([], shot, 0.0)
    place(out, far, 0.28, 0.35)
    place(out, far, 0.62, 0.15)
    return reverb(out, room=0.8, damp=0.6, mix=0.2, tail=0.3)


@sound("EquipGun", trim_db=-3.0)
def equip_gun(rng):
    # Slide back, slide forward: two metallic clicks.
    out = place([], metal_click(rng, 0.1, 1300.0), 0.0, 0.9)
    return place(out, metal_click(rng, 0.14, 1700.0), 0.11, 1.0)


@sound("Larsergun", trim_db=-1.0)
def laser_gun(rng):
    # Classic zap: a buzzy FM-ish tone diving from a high pitch, plus echo.
    seconds = 0.32
    n = samples(seconds)
    pitch = sweep_exp(2600.0, 180.0, n)
    tone = mix((square(pitch, n, 0.3), 0.6), (sine([p * 1.5 for p in pitch], n), 0.5))
    tone = mul(tone, decay(n, 0.09, 0.002))
    return echo(lowpass(tone, 6000.0), 0.07, feedback=0.3, mix=0.3, tail=0.15)


@sound("Larsersword1", trim_db=-2.0)
def laser_sword(rng):
    # Humming blade: two detuned low buzzes, wave-folded, swung past the
    # listener (pitch and loudness swell with a Doppler-like bend).
    seconds = 1.0
    n = samples(seconds)
    bend = points(n, [(0, 1.0), (0.35, 1.0), (0.5, 1.35), (0.7, 0.95), (seconds, 1.0)])
    hum_a = saw([88.0 * b for b in bend], n)
    hum_b = saw([90.5 * b for b in bend], n)
    hum = fold(mix((hum_a, 0.5), (hum_b, 0.5)), 1.6)
    hum = mul(hum, lfo(31.0, 0.15, n, 1.0))
    swing_cut = points(n, [(0, 900), (0.35, 900), (0.5, 3800), (0.75, 1200), (seconds, 900)], exponential=True)
    blade = lowpass(hum, swing_cut, 1.2)
    whoosh = mul(bandpass(white(n, rng), swing_cut, 1.0), swell(n, 0.5, 3.0))
    env = points(n, [(0, 0), (0.06, 0.7), (0.35, 0.7), (0.5, 1.0), (0.8, 0.65), (seconds, 0.0)])
    return mul(mix((blade, 1.0), (whoosh, 0.35)), env)


@sound("ArrowShot", trim_db=-2.0)
def arrow_shot(rng):
    # The bowstring twangs (a plucked string) as the arrow hisses away.
    seconds = 0.5
    n = samples(seconds)
    string = mul(pluck(98.0, n, rng, damping=1.5, brightness=0.5), decay(n, 0.15))
    string = mix(string, (mul(pluck(196.5, n, rng, damping=3.0, brightness=0.4), decay(n, 0.08)), 0.4))
    thwack = mul(lowpass(white(n, rng), 900.0), decay(n, 0.008))
    air_cut = points(n, [(0, 1200), (0.1, 2600), (seconds, 1400)], exponential=True)
    air = mul(bandpass(white(n, rng), air_cut, 3.0), points(n, [(0, 0), (0.04, 0), (0.1, 1.0), (seconds, 0)]))
    return mix((string, 1.0), (thwack, 0.5), (air, 0.35))


@sound("ArrowHit", trim_db=-1.0)
def arrow_hit(rng):
    # A thunk into wood, then the shaft quivering (a fast rattle dying out).
    seconds = 0.55
    n = samples(seconds)
    thunk = mul(partials(260.0, (1.0, 2.3, 4.1), n, (0.05, 0.03, 0.015)), decay(n, 0.06))
    knock = mul(bandpass(white(n, rng), 1800.0, 1.5), decay(n, 0.008))
    quiver_rate = segments([(0, 45.0), (seconds, 30.0)], n)
    quiver = mul(bandpass(saw(quiver_rate, n), 700.0, 2.0), points(n, [(0, 0), (0.03, 0.8), (seconds, 0)]))
    return mix((thunk, 1.0), (knock, 0.7), (quiver, 0.5))


@sound("ShellDrop", trim_db=-9.0)
def shell_drop(rng):
    # A spent brass casing landing: a bright ping, a smaller bounce, a last tick.
    out = []
    for at, ring_hz, gain in ((0.0, 4200.0, 1.0), (0.07, 4600.0, 0.5), (0.115, 5100.0, 0.25)):
        n = samples(0.09)
        ping = mul(partials(ring_hz, (1.0, 1.93, 2.87), n, (0.03, 0.02, 0.012)), decay(n, 0.025))
        tick = mul(highpass(white(n, rng), 3000.0), decay(n, 0.002, 0.0002))
        place(out, mix((ping, 1.0), (tick, 0.6)), at, gain)
    return out
