#!/usr/bin/env python3
# Writes the server harness's seed corpus (fuzz/corpus/server/): short client byte streams.
import os
import struct


def join(name):
    return struct.pack('<i', 10) + name.encode().ljust(32, b'\0')


def team(t):
    return struct.pack('<i', 17) + bytes(16) + bytes([t])


def controls(flags, aim):
    return struct.pack('<iIf', 1002, flags, aim)


def choice(kind):
    return struct.pack('<ii', 1003, kind)


def chat(text):
    return struct.pack('<i', 30) + text.encode().ljust(100, b'\0')


def keep_alive():
    return struct.pack('<i', 9)


seeds = {
    'join_only': join('Ann'),
    'lobby_chat': join('Ann') + keep_alive() + chat('Ann> hello') + team(1),
    'drive_and_fire': join('Ann') + choice(2) + team(0) +
    b''.join(controls(f, a) for f, a in [(0x01, 0.0), (0x05, 10.0), (0xC1, 90.0), (0x02, 180.0),
                                          (0x48, 270.0), (0x81, 45.5), (0x0A, 359.0)] * 4),
    'humvee_missiles': join('Bob') + team(1) + b''.join(controls(0x81, float(a)) for a in range(0, 360, 15)),
}

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'server')
os.makedirs(here, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(here, name), 'wb') as f:
        f.write(data)
