#!/usr/bin/env python3
"""Writes the seeds of fuzz_preset_files into fuzz/preset_files/seeds/: one
file per accepted tag, laid out from the format tables, and a few the readers
refuse. A seed is the file kind's number (the harness's byte 0) and the file;
its name starts with the kind.

A tag is its length byte and its characters; then, by kind:
  single  the 4,392-byte image
  ALL     six stored images, the live image, 23 system values
  map     8 roles, 8 crossover records of 8 bytes
  mode    a row number and 16 bytes
The lock marker sits at image byte 2312; a space means unlocked.
"""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "seeds")
IMAGE = 4392
MARKER = 2312


def tag(text):
    return bytes([len(text)]) + text.encode("ascii")


def image(marker=0x20, seed=0):
    b = bytearray(((i * 7 + seed) & 0xFF) if seed else 0 for i in range(IMAGE))
    b[MARKER] = marker
    return bytes(b)


# Start-up system values in file order.
SYSTEM = bytes([0x01, 0x00, 0x3C, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0x01,
                0x06, 0x0C, 0x0F, 0x12, 0x18, 0x15, 0x00, 0x00, 0x00, 0x00, 0x00])
# High-pass 80 Hz slope 2 family 1, low-pass 5000 Hz slope 3 family 0.
MAP_RECORD = bytes([0x50, 0x00, 0x02, 0x01, 0x88, 0x13, 0x03, 0x00])


def all_body(live_marker=0x20):
    return b"".join(image(seed=i + 1) for i in range(6)) + image(live_marker, 7) + SYSTEM


# Kind name and number (PresetFileKind), then the kind's files.
SEEDS = {
    ("single", 0): {
        "current": tag("HX-T9_File_3.0") + image(),
        "current_locked": tag("HX-T9_File_3.0") + image(0x21, 3),
        "vxt281": tag("VXT281_File_1.0") + image(seed=5),
        "older_1": tag("HX-T9_File_1.0") + image(0x21, 9),
        "older_2": tag("HX-T9_File_2.0") + image(seed=11),
        "unknown_tag": tag("hx-t9_file_3.0") + image(),
        "short": (tag("HX-T9_File_3.0") + image())[:-1],
    },
    ("all", 1): {
        "current": tag("HX-T9_ALLFile_3.0") + all_body(),
        "current_locked": tag("HX-T9_ALLFile_3.0") + all_body(0x21),
        "vxt281": tag("VXT281_ALLFile_1.0") + all_body(0x21),
        "older_1": tag("HX-T9_ALLFile_1.0") + all_body(),
        "older_2": tag("HX-T9_ALLFile_2.0") + all_body(),
        "short": (tag("HX-T9_ALLFile_3.0") + all_body())[:-1],
    },
    ("map", 2): {
        "current": tag("HX-T9_Map") + bytes([1, 2, 3, 7, 8, 9, 15, 18]) + MAP_RECORD * 8,
        "vxt281": tag("VXT281_Map") + bytes([6, 12, 15, 18, 24, 21, 0, 0]) + MAP_RECORD * 8,
        "short": (tag("HX-T9_Map") + bytes(8) + MAP_RECORD * 8)[:-1],
    },
    ("mode", 3): {
        "current": tag("Mode_280_File") + bytes([2]) + bytes(range(16)),
        "row_4": tag("Mode_280_File") + bytes([4]) + bytes(range(16)),
    },
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for (kind, number), seeds in SEEDS.items():
        for name, data in seeds.items():
            with open(os.path.join(OUT, kind + "_" + name), "wb") as f:
                f.write(bytes([number]) + data)


if __name__ == "__main__":
    main()
