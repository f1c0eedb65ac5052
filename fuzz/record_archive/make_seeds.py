#!/usr/bin/env python3
"""Writes the seeds of fuzz_record_archive into fuzz/record_archive/seeds/.

A seed is the record's number (the harness's byte 0: 0 the effect, 1 the
microphone, 2..7 the music channels, 8..15 the outputs), the language byte,
then that record's archive. Integers are little-endian; a text is its length byte (or 0xFF
and a 16-bit length) and its bytes. Every record ends with its band list,
one 48-byte record per band (the count is not stored):
  type, frequency, device frequency (int32), gain (double), group bypass,
  bypass (int32), bandwidth in octaves (double), family, slope, slot (int32)
"""
import math
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "seeds")

PEAK, LOW_SHELF, HIGH_SHELF, HIGH_PASS, LOW_PASS = range(5)
LINKWITZ_RILEY, BESSEL, BUTTERWORTH = range(3)

FIFTEEN = [20, 32, 53, 87, 143, 235, 386, 632, 1035, 1696, 2778, 4551, 7455, 12210, 20000]
THIRTY_ONE = [20, 25, 31, 40, 50, 63, 80, 100, 125, 160, 200, 250, 315, 400, 500, 630, 800, 1000,
              1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000]


def text(s):
    b = s.encode("ascii")
    if len(b) < 255:
        return bytes([len(b)]) + b
    return b"\xff" + struct.pack("<H", len(b)) + b


def i32(*values):
    return struct.pack("<%di" % len(values), *values)


def band(ftype, hz, slot, gain=0.0, bandwidth=1.2, family=0, slope=0, bypass=1, group_bypass=0):
    return (i32(ftype, hz, hz) + struct.pack("<d", gain) + i32(group_bypass, bypass)
            + struct.pack("<d", bandwidth) + i32(family, slope, slot))


def crossovers(slot, family=BUTTERWORTH, slope=0, high=20, low=20000):
    return (band(HIGH_PASS, high, slot, family=family, slope=slope)
            + band(LOW_PASS, low, slot, family=family, slope=slope))


def effect(name="Effect", gains=(0.0, 0.0, 0.0)):
    values = i32(20, 84, 50, 68, 0, 18, 50, 0, 40, 0, 0)  # ten effect values, all-bypass
    bands = b"".join(band(PEAK, hz, k, g) for k, (hz, g) in enumerate(zip((100, 1000, 10000), gains)))
    return text(name) + values + bands + crossovers(15)


def mic(name="Mic 1"):
    head = i32(0, 1, 0, 1, 400, 0, 40)  # level step, switch, polarity, EQ mode, gain, delay, gate
    further = struct.pack("<h", 500) + i32(0, 0, 0)  # further value, its two bytes, all-bypass
    kinds = [LOW_SHELF] + [PEAK] * 7 + [HIGH_SHELF]
    bands = b"".join(band(t, FIFTEEN[k], k) for k, t in enumerate(kinds))
    return text(name) + head + further + bands + crossovers(10)


def music(index, level=600, gain=0.0):
    values = i32(1, 0, level, 0, 40, 500, 0, 0)  # switch, polarity, level, delay, gate, further value, bytes
    freqs = FIFTEEN + THIRTY_ONE[15:]
    bands = b"".join(band(PEAK, hz, k, gain if k == 5 else 0.0) for k, hz in enumerate(freqs))
    return text("Music %d" % (index + 1)) + values + bands + crossovers(32)


# Switch, polarity, level (16-bit), delay (16-bit), role, left and right
# source, third source, balance, limiter attack, threshold and release
# (16-bit each), all-bypass and two spare bytes.
OUTPUT_FIELDS = bytes.fromhex("01005802000006013250323800a401640000000000")


def output(name, role, slope=1, family=LINKWITZ_RILEY, high=20, low=20000, gain=0.0, bypass=1):
    fields = bytearray(OUTPUT_FIELDS)
    fields[6] = role
    bands = b"".join(band(PEAK, hz, k, gain if k == 10 else 0.0, bypass=bypass) for k, hz in enumerate(THIRTY_ONE))
    return text(name) + bytes(fields) + bands + crossovers(32, family, slope, high, low)


def with_band_value(data, offset, fmt, value):
    b = bytearray(data)
    struct.pack_into(fmt, b, offset, value)
    return bytes(b)


EFFECT_FIRST_BAND = 1 + len("Effect") + 11 * 4
ENGLISH, CHINESE = 0, 1
EFFECT, MIC, MUSIC1, OUTPUT1 = 0, 1, 2, 8


def seed(record, language, archive):
    return bytes([record, language]) + archive


SEEDS = {
    "effect": seed(EFFECT, ENGLISH, effect()),
    "effect_tuned_zh": seed(EFFECT, CHINESE, effect(gains=(3.0, -12.0, 12.0))),
    "effect_long_name": seed(EFFECT, ENGLISH, effect("E" * 300)),
    "effect_nan_gain": seed(EFFECT, ENGLISH, with_band_value(effect(), EFFECT_FIRST_BAND + 12, "<d", math.nan)),
    "effect_odd_slope": seed(EFFECT, ENGLISH, with_band_value(effect(), EFFECT_FIRST_BAND + 40, "<i", 1000)),
    "mic_zh": seed(MIC, CHINESE, mic()),
    "music1": seed(MUSIC1, ENGLISH, music(0)),
    "music6_silent": seed(MUSIC1 + 5, ENGLISH, music(5, level=0)),
    "output1": seed(OUTPUT1, ENGLISH, output("FL", 6)),
    "output2_tweeter": seed(OUTPUT1 + 1, ENGLISH,
                            output("Tweeter", 6, slope=3, family=BUTTERWORTH, high=3000, gain=-6.5, bypass=0)),
    "output3_woofer_zh": seed(OUTPUT1 + 2, CHINESE,
                              output("Woofer", 12, slope=7, family=BESSEL, low=80, gain=4.0, bypass=0)),
    "output8_unnamed": seed(OUTPUT1 + 7, ENGLISH, output("", 0)),
    "output1_short": seed(OUTPUT1, ENGLISH, output("FL", 6)[:-1]),
}

os.makedirs(OUT, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)
