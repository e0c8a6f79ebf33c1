"""Small sample-by-sample synthesis kit used by make_sounds.py.

Signals are plain Python lists of floats in [-1, 1] at SAMPLE_RATE. Parameters
that may change over time (frequency, cutoff, pulse width) accept either a
number or a per-sample list of the same length as the signal being made.
"""
