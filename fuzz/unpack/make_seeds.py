#!/usr/bin/env python3
"""Writes the seeds of fuzz_unpack into fuzz/unpack/seeds/.

A seed is the record byte (0 effect, 1 microphone, 2..7 music channels,
8..15 outputs), the language byte (1: Chinese) and the record's block from
the parameter image, laid out in 8-byte slots:
  effect    19 slots: bands 0..2, crossover 15, name 18
  mic       14 slots: bands 0..8, main 9, crossover 10, name 13
  music     36 slots: bands 0..30, main 31, crossover 32, gate 33,
            further group 34, name 35
  output    37 slots: bands 0..30, main 31, crossover 32, compressor 34,
            limiter 35, name 36
A band slot: frequency (u16), gain word (s16, 600 = 0 dB), bandwidth step
(s16), slope, type.
"""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "seeds")
ENGLISH, CHINESE = 0, 1

# Record byte, block size, band count, name slot.
EFFECT = (0, 152, 3, 18)
MIC = (1, 112, 9, 13)
MUSIC = [(2 + i, 288, 31, 35) for i in range(6)]
OUTPUTS = [(8 + j, 296, 31, 36) for j in range(8)]
THIRTY_ONE = [20, 25, 31, 40, 50, 63, 80, 100, 125, 160, 200, 250, 315, 400, 500, 630, 800, 1000,
              1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000]


def band(hz, gain_word=600, step=30, slope=0, ftype=0):
    return struct.pack("<HhhBB", hz, gain_word, step, slope, ftype)


def block(record, name=b"", gain_of=lambda k: 600, type_of=lambda k: 0, step=30):
    _, size, bands, name_slot = record
    b = bytearray(size)
    for k in range(bands):
        b[8 * k:8 * k + 8] = band(THIRTY_ONE[k], gain_of(k), step, 0, type_of(k))
    b[8 * name_slot:8 * name_slot + 8] = (name + bytes(8))[:8]
    return b


def tuned(record, name):
    return block(record, name, gain_of=lambda k: 600 + (k * 37) % 240 - 120,
                 type_of=lambda k: (1, 0, 2)[k % 3], step=60)


def pattern(record, seed_byte):
    return bytearray(((i * 7 + seed_byte) & 0xFF) for i in range(record[1]))


def seed(record, language, data):
    return bytes([record[0], language]) + bytes(data)


BASS = "低音".encode("gbk")
SEEDS = {
    "effect_flat": seed(EFFECT, ENGLISH, block(EFFECT, b"Effect")),
    "effect_pattern": seed(EFFECT, ENGLISH, pattern(EFFECT, 5)),
    "mic_flat": seed(MIC, ENGLISH, block(MIC, b"Mic 1")),
    "mic_tuned_zh": seed(MIC, CHINESE, tuned(MIC, BASS)),
    "music1_flat": seed(MUSIC[0], ENGLISH, block(MUSIC[0], b"Music 1")),
    "music6_tuned_zh": seed(MUSIC[5], CHINESE, tuned(MUSIC[5], BASS)),
    "music3_pattern": seed(MUSIC[2], ENGLISH, pattern(MUSIC[2], 3)),
    "output1_flat": seed(OUTPUTS[0], ENGLISH, block(OUTPUTS[0], b"FL")),
    "output8_tuned_zh": seed(OUTPUTS[7], CHINESE, tuned(OUTPUTS[7], BASS)),
    "output4_pattern": seed(OUTPUTS[3], ENGLISH, pattern(OUTPUTS[3], 9)),
    "output2_ones": seed(OUTPUTS[1], ENGLISH, b"\xff" * OUTPUTS[1][1]),
    "output1_short": seed(OUTPUTS[0], ENGLISH, block(OUTPUTS[0], b"FL")[:100]),
}

os.makedirs(OUT, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)
