"""Break and splash clips of items: wood splintering, a barrel's metal crumple, rock crumbling,
glass popping with a wet splash, the short blasts of the boxes of explosives, a bear trap's snap and
a watermelon bursting."""

from recipes.explosives import explosion
from recipes.world import knock
from sfxkit.core import lfo, mix, mul, place, samples, sweep_exp
from sfxkit.effects import drive, loop_crossfade, reverb
from sfxkit.envelopes import decay, points
from sfxkit.filters import bandpass, highpass, lowpass
from sfxkit.oscillators import brown, crackle, partials, saw, sine, white


def crate_break(rng):
    # Planks crack: a hard knock, splinter crackle and two late plank clatters.
    out = knock(rng, 0.5, (180.0, 410.0, 760.0), (0.12, 0.07, 0.04), brightness=4000.0)
    n = samples(0.6)
    splinters = mul(bandpass(crackle(n, rng, 180.0, 0.002), 3000.0, 0.9), decay(n, 0.12))
    out = mix((place([], out, 0.0, 0.8), 1.0), (splinters, 0.6))
    for at, pitch in ((0.18, 1.3), (0.31, 0.9)):
        clatter = knock(rng, 0.2, (240.0 * pitch, 530.0 * pitch), (0.05, 0.03))
        out = place(out, clatter, at)
    return out


def barrel_break(rng):
    # A steel drum buckles: a dented clang with a metal groan that bends down.
    n = samples(0.9)
    clang = mul(partials(190.0, (1.0, 2.3, 3.7, 5.4, 7.9), n, (0.4, 0.25, 0.15, 0.1, 0.06)), decay(n, 0.3))
    groan = mul(bandpass(white(n, rng), sweep_exp(900.0, 300.0, n), 6.0), points(n, [(0, 0), (0.05, 1), (0.9, 0)]))
    hit = mul(highpass(white(n, rng), 1500.0), decay(n, 0.01, 0.0003))
    return reverb(mix((clang, 1.0), (groan, 0.5), (hit, 0.7)), room=0.5, damp=0.4, mix=0.15, tail=0.2)


def ore_break(rng):
    # Rock gives way: a dull crack and a rubble crumble that trails off.
    n = samples(0.8)
    crack = mul(lowpass(white(n, rng), 2500.0), decay(n, 0.02, 0.0005))
    thud = mul(sine(sweep_exp(110.0, 50.0, n), n), decay(n, 0.08))
    rubble = mul(bandpass(crackle(n, rng, 120.0, 0.004), 1400.0, 0.8), points(n, [(0, 0), (0.05, 1), (0.8, 0)]))
    grit = mul(lowpass(brown(n, rng), 400.0), decay(n, 0.25))
    return mix((crack, 0.9), (thud, 0.9), (rubble, 0.7), (grit, 0.5))


def potion_splash(rng):
    # A glass bottle pops and its brew splashes out with a bubbly fizz.
    n = samples(0.9)
    pop = mul(partials(2300.0, (1.0, 1.7, 2.9), n, (0.05, 0.03, 0.02)), decay(n, 0.05))
    shatter = mul(highpass(crackle(n, rng, 260.0, 0.001), 3500.0), decay(n, 0.09))
    splash = mul(bandpass(white(n, rng), sweep_exp(1800.0, 500.0, n), 1.2), points(n, [(0, 0), (0.04, 1), (0.6, 0)]))
    fizz = mul(bandpass(crackle(n, rng, 90.0, 0.003), 5000.0, 2.0), points(n, [(0, 0), (0.2, 0.8), (0.9, 0)]))
    return mix((pop, 0.7), (shatter, 0.6), (splash, 1.0), (fizz, 0.4))


def box_blast(rng):
    # A box of explosives: a heavy, short, woody blast with a splinter shower.
    blast = explosion(rng, 1.8, thump_hz=85.0, cutoff_hz=3000.0, body_tau=0.3, grit=2.8, debris=70.0)
    n = len(blast)
    wood = mul(bandpass(crackle(n, rng, 150.0, 0.002), 2500.0, 0.9), points(n, [(0, 0), (0.05, 1), (0.7, 0)]))
    return mix(blast, (drive(wood, 1.5), 0.3))


def pin_pull(rng):
    # The grenade's pin: a metal ring's short scrape and ping.
    n = samples(0.25)
    scrape = mul(bandpass(white(n, rng), 5200.0, 3.0), points(n, [(0, 0), (0.02, 1), (0.08, 0)]))
    ping = mul(partials(3100.0, (1.0, 2.6), n, (0.08, 0.04)), decay(n, 0.06))
    return mix((scrape, 0.7), (ping, 0.8))


def fuse_hiss(rng):
    # A lit fuse: a sputtering hiss with crackling sparks, one second that loops.
    loop = samples(1.0)
    n = loop + samples(0.2)
    hiss = bandpass(white(n, rng), 5200.0, 1.4)
    sputter = lfo(8.0, 0.35, n, 0.75)
    sparks = highpass(crackle(n, rng, 60.0, 0.0015), 2500.0)
    return loop_crossfade(mix((mul(hiss, sputter), 0.8), (sparks, 0.6)), loop)


def saw_whir(rng):
    # A circular saw's motor: a buzzing whine over a rushing blade, one second that loops.
    loop = samples(1.0)
    n = loop + samples(0.2)
    motor = lowpass(saw(120.0, n), 1800.0)
    whine = sine(1440.0, n)
    rush = bandpass(white(n, rng), 3000.0, 0.8)
    wobble = lfo(20.0, 0.15, n, 1.0)
    return loop_crossfade(mul(mix((drive(motor, 1.4), 0.7), (whine, 0.15), (rush, 0.35)), wobble), loop)


def trap_snap(rng):
    # A bear trap's jaws: a spring's sharp clack, the teeth's steel ring and a rattle of the chain.
    n = samples(0.5)
    clack = mul(highpass(white(n, rng), 1800.0), decay(n, 0.008, 0.0002))
    ring = mul(partials(1250.0, (1.0, 2.76, 5.4), n, (0.12, 0.07, 0.04)), decay(n, 0.12))
    rattle = mul(bandpass(crackle(n, rng, 140.0, 0.002), 4200.0, 1.5), points(n, [(0, 0), (0.03, 1), (0.35, 0)]))
    return mix((clack, 1.0), (ring, 0.6), (rattle, 0.4))


def melon_splat(rng):
    # A watermelon bursts: a hollow thud, a wet crunch of rind and a splatter.
    n = samples(0.7)
    thud = mul(sine(sweep_exp(160.0, 70.0, n), n), decay(n, 0.06))
    crunch = mul(bandpass(crackle(n, rng, 220.0, 0.002), 2200.0, 0.9), decay(n, 0.08))
    splat = mul(bandpass(white(n, rng), sweep_exp(1400.0, 400.0, n), 1.0), points(n, [(0, 0), (0.03, 1), (0.5, 0)]))
    return mix((thud, 1.0), (crunch, 0.6), (splat, 0.8))


# name: (recipe, loudness trim in dB[, loops]); a looping clip runs its last sample into its first
CLIPS = {
    "CrateBreak": (crate_break, -1.0),
    "BarrelBreak": (barrel_break, -1.5),
    "OreBreak": (ore_break, -1.0),
    "PotionSplash": (potion_splash, -2.0),
    "BoxBlast": (box_blast, 1.0),
    "PinPull": (pin_pull, -6.0),
    "FuseHiss": (fuse_hiss, -6.0, True),
    "SawWhir": (saw_whir, -5.0, True),
    "TrapSnap": (trap_snap, -2.0),
    "MelonSplat": (melon_splat, -1.5),
}
