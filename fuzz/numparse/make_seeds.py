#!/usr/bin/env python3
"""Writes the seeds of fuzz_numparse into fuzz/numparse/seeds/.

Each seed follows the harness's input layout: the value type, the field's
minimum and maximum (signed 16-bit, little-endian), the index of the step
(0 none, 1 0.1, 2 1.0), the offset (signed byte), the temperature, a flag
byte (bit 0: the source-level control), then the typed text.
"""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "seeds")
NO_STEP, TENTH, ONE = 0, 1, 2
ROOM = 75  # 25 degrees Celsius, held as Celsius plus 50


def seed(vtype, lo, hi, text, step=NO_STEP, offset=0, source_level=False):
    header = struct.pack("<BhhBbBB", vtype, lo, hi, step, offset, ROOM, 1 if source_level else 0)
    return header + text.encode("utf-8")


SEEDS = {
    "delay_ms": seed(0, 0, 259, "5.3"),
    "delay_cm": seed(1, 0, 259, "187cm"),
    "delay_inch": seed(2, 0, 259, "74"),
    "freq": seed(4, 20, 20000, "25000"),
    "hex": seed(4, 20, 20000, "0x10"),
    "huge": seed(4, 20, 20000, "9" * 400),
    "attack": seed(5, 0, 206, "0.95"),
    "eq_gain": seed(10, 80, 320, "-20", TENTH, 20),
    "eq_gain_off": seed(10, 80, 320, "OFF", TENTH, 20),
    "q": seed(11, 0, 295, "28.85"),
    "zero_step": seed(13, 0, 100, "5"),
    "long_delay_feet": seed(18, 0, 30000, "2.387"),
    "source_level": seed(20, 0, 40, "-20", ONE, source_level=True),
    "inf": seed(23, 0, 600, "-inf", TENTH, 60),
    "level": seed(23, 0, 600, "-59.7dB", TENTH, 60),
    "level_off_zh": seed(23, 0, 600, "关闭", TENTH, 60),
    "limiter": seed(24, 0, 420, "-29.8dBu", TENTH, 30),
    "vpp": seed(32, 0, 300, "2.2Vpp", TENTH, 20),
}

os.makedirs(OUT, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)
