"""Reading and writing 16-bit PCM mono WAV files."""

import sys
import wave
from array import array

from .core import SAMPLE_RATE

FULL_SCALE = 32767


def to_pcm(x):
    """Float samples to signed 16-bit integers (rounded, clamped)."""
    pcm = array("h")
    for v in x:
        s = int(round(v * FULL_SCALE))
        pcm.append(FULL_SCALE if s > FULL_SCALE else -FULL_SCALE if s < -FULL_SCALE else s)
    return pcm


def write(path, x, rate=SAMPLE_RATE):
    pcm = to_pcm(x)
    if sys.byteorder == "big":
        pcm.byteswap()
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


class WavInfo:
    """What read() learned about a file."""

    def __init__(self, channels, width, rate, pcm):
        self.channels = channels
        self.width = width
        self.rate = rate
        self.pcm = pcm

    @property
    def seconds(self):
        return len(self.pcm) / (self.rate * self.channels) if self.rate else 0.0


def read(path):
    """Reads any WAV the wave module understands; pcm is filled for 16-bit."""
    with wave.open(str(path), "rb") as w:
        channels, width, rate = w.getnchannels(), w.getsampwidth(), w.getframerate()
        frames = w.readframes(w.getnframes())
    pcm = array("h")
    if width == 2:
        pcm.frombytes(frames[: len(frames) - len(frames) % 2])
        if sys.byteorder == "big":
            pcm.byteswap()
    return WavInfo(channels, width, rate, pcm)
