#!/usr/bin/env python3
"""Writes the seeds of fuzz_engine into fuzz/engine/seeds/.

Each seed follows the harness's input layout: flags, bar ranges, queued
packets, then feed commands (c < 0xF0 feeds the next c // 4 + 1 bytes
through feed c % 4: 0 assembler, 1 HID report, 2 socket, 3 serial).
"""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "seeds")


def frame(kind, preset, block, channel, sub, data, bad_sum=False, bad_end=False, length=None):
    n = len(data) if length is None else length
    f = [0x72, 0x72, 0x72, 0xEE, kind, 0x01, preset, block, channel, sub, 0, 0, n & 0xFF, n >> 8] + list(data)
    x = 0
    for b in f[4:]:
        x ^= b
    f += [x ^ (0xFF if bad_sum else 0), 0x55 if bad_end else 0xAA]
    return f


def feed(mode, data):
    out = []
    for i in range(0, len(data), 60):
        part = data[i:i + 60]
        out += [(len(part) - 1) * 4 + mode] + part
    return out


def seed(name, frames, flags=0x10, packets=((0x25, 0),), mode=0):
    body = [flags, 14, 10, len(packets)]
    for a, b in packets:
        body += [a, b]
    for f in frames:
        body += feed(mode, f)
    with open(os.path.join(OUT, name), "wb") as fh:
        fh.write(bytes(body))


ramp = lambda n, s=1: [(s + i) & 0xFF for i in range(n)]
ACK, RESEND, DATA = 0x51, 0x52, 0x53

os.makedirs(OUT, exist_ok=True)
seed("ack", [frame(ACK, 0, 9, 3, 0, [])])
seed("resend_then_ack", [frame(RESEND, 0, 9, 3, 0, []), frame(ACK, 0, 9, 3, 0, [])])
seed("restart_ack", [frame(ACK, 0, 9, 65, 0, [])], packets=((0x80, 0),))
seed("restart_resend", [frame(RESEND, 0, 9, 65, 0, [])], packets=((0x80, 0), (0x01, 0)))
seed("connect_check", [frame(DATA, 0, 9, 204, 0, [0])], flags=0x11)
seed("connect_check_refused", [frame(DATA, 0, 9, 4, 0, list(b"MPQZ-CV1.04")), frame(DATA, 0, 9, 204, 0, [1])], flags=0x11)
seed("version_usb", [frame(DATA, 0, 9, 4, 0, list(b"MPQZ-CV1.04"))], mode=1)
seed("status_serial", [frame(DATA, 0, 9, 3, 0, ramp(16))], mode=3)
seed("output7_live_net", [frame(DATA, 0, 4, 7, 0x77, ramp(296))], mode=2, packets=((0x1D, 0),))
seed("output7_slot6", [frame(DATA, 6, 4, 7, 0x77, ramp(296))], packets=((0x1D, 0),))
seed("music_recall", [frame(DATA, 3, 3, 5, 0, ramp(288))])
seed("music_channel_out_of_range", [frame(DATA, 0, 3, 255, 0x77, ramp(288))])
seed("mic_effect", [frame(DATA, 0, 1, 0, 0x77, ramp(112)), frame(DATA, 0, 2, 0, 0x77, ramp(96))],
     packets=((1, 0), (2, 0)))
seed("items", [frame(DATA, 2, 9, 0, 0, list(b"ABCDEFGHIJKLMNO\0")), frame(DATA, 0, 9, 2, 0, ramp(11)),
               frame(DATA, 0, 9, 5, 0, ramp(8)), frame(DATA, 0, 9, 6, 0, ramp(8)),
               frame(DATA, 0, 9, 52, 0, [3]), frame(DATA, 0, 9, 64, 0, ramp(66)),
               frame(DATA, 0, 9, 70, 0, [1] + [0] * 7)],
     packets=tuple((i, 0) for i in range(1, 8)))
seed("short_items", [frame(DATA, 0, 9, 2, 0, [1]), frame(DATA, 0, 9, 4, 0, [0x4D]), frame(DATA, 0, 9, 0, 0, [0x41])],
     packets=((1, 0), (2, 0), (3, 0)))
seed("empty_data", [frame(DATA, 0, 9, 4, 0, [])])
seed("unknown_kind_block", [frame(0x5E, 0, 9, 3, 0, []), frame(DATA, 0, 5, 0, 0x77, ramp(8))])
seed("bad_checks", [frame(ACK, 0, 9, 3, 0, [], bad_sum=True), frame(ACK, 0, 9, 3, 0, [], bad_end=True),
                    frame(ACK, 0, 9, 3, 0, [])])
seed("oversize", [frame(DATA, 0, 4, 0, 0x77, ramp(8), length=0x400)[:16] + frame(ACK, 0, 9, 3, 0, [])])
seed("garbage_sync", [[0x00, 0x72, 0x72, 0xEE, 0x72, 0x72, 0x72, 0x72, 0xEE] + frame(ACK, 0, 9, 3, 0, [])])
seed("two_frames_one_chunk", [frame(ACK, 0, 9, 3, 0, []) + frame(ACK, 0, 9, 3, 0, [])], packets=((1, 0), (2, 0)))
seed("firmware_mcu", [frame(ACK, 0, 9, s, 0, []) for s in (0x36, 0x37, 0x38, 0x38, 0x39)],
     packets=((1, 2), (2, 3), (3, 4), (4, 4), (5, 5)))
seed("firmware_dsp", [frame(ACK, 0, 9, s, 0, []) for s in (0x3A, 0x3B, 0x3C)] + [frame(RESEND, 0, 9, 0x3C, 0, [])],
     flags=0x10, packets=((1, 6), (2, 7), (3, 8), (4, 8)))
seed("observer_clears", [frame(ACK, 0, 9, 3, 0, []), frame(DATA, 0, 4, 7, 0x77, ramp(296))],
     flags=0x30, packets=((0x25, 0), (0x1D, 0), (0x03, 0)))
