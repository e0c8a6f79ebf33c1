"""Synthesised music tracks."""
