#!/usr/bin/env python3
"""Writes the notification sounds into sons/ (16-bit mono PCM, 22 050 Hz).

Run it again after changing a tone; the .wav files are committed so a build needs no Python.
"""
import math
import os
import struct
import wave

TAXA = 22050


def tom(freqs, duracao, volume=0.35, ataque=0.01, decaimento=6.0):
    """A chord of sine waves with a short attack and an exponential decay."""
    n = int(TAXA * duracao)
    amostras = []
    for i in range(n):
        t = i / TAXA
        env = min(1.0, t / ataque) * math.exp(-decaimento * t)
        v = sum(math.sin(2 * math.pi * f * t) for f in freqs) / len(freqs)
        amostras.append(volume * env * v)
    return amostras


def silencio(duracao):
    return [0.0] * int(TAXA * duracao)


def gravar(nome, amostras):
    pasta = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sons")
    os.makedirs(pasta, exist_ok=True)
    with wave.open(os.path.join(pasta, nome), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(TAXA)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, a)) * 32767)) for a in amostras))


gravar("notificacao.wav", tom([880, 1320], 0.18) + tom([1175, 1760], 0.35))
gravar("sino.wav", tom([1046.5, 2093, 3140], 0.9, decaimento=4.0))
gravar("alerta.wav", tom([660], 0.12, decaimento=2) + silencio(0.06) + tom([660], 0.12, decaimento=2)
       + silencio(0.06) + tom([523], 0.3, decaimento=4))
gravar("suave.wav", tom([523.25, 659.25, 783.99], 0.6, volume=0.25, ataque=0.05, decaimento=5.0))
