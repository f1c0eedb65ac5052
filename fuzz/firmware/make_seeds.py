#!/usr/bin/env python3
"""Writes the seeds of fuzz_firmware into fuzz/firmware/seeds/: firmware
files of each layout (and just off them), and Intel-HEX text."""
import os

here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "seeds")
os.makedirs(out, exist_ok=True)

DSP_SIZE = 0x3FFFF


def pattern(n, seed):
    return bytes(((i * 7 + seed + (i >> 8)) & 0xFF) for i in range(n))


def dsp_file(mcu=None):
    f = b"WDSP" + pattern(DSP_SIZE, 3) + b"\x5a"
    if mcu is not None:
        f += b"WMCU" + mcu
    return f


seeds = {
    "empty": b"",
    "mcu_tag_only": b"WMCU",
    "mcu_four": b"WMCU" + pattern(4, 1),
    "mcu_five": b"WMCU" + pattern(5, 1),
    "mcu_hundred": b"WMCU" + bytes(range(1, 101)),
    "mcu_padded": b"WMCU" + pattern(54, 2),
    "foreign_tag": b"WMCX" + pattern(100, 1),
    "dsp_tag_short": b"WDSP" + pattern(100, 1),
    "dsp_only": dsp_file(),
    "dsp_mcu": dsp_file(pattern(1000, 9)),
    "dsp_bare_mcu_tag": dsp_file(b""),
    "hex_records": b":020000040800F2\n:0300300002337A1E\r\n:10010000214601360121470136007EFE09D2190140\n:00000001FF\n",
    "hex_bad": b":0300300002337A1F\n:04003000\n:zz\n",
}
for name, data in seeds.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
