#!/usr/bin/env python3
# Writes the seed corpus of the lobby_stream fuzzer: server message streams, whole, cut and broken.
# Each seed is one byte of read length followed by the stream. Run from the fuzz folder.
import os
import struct


def name(text):
    return text.encode().ljust(16, b"\0")[:16]


def join(n):
    return struct.pack("<i", 10) + name(n)


def leave(n):
    return struct.pack("<i", 11) + name(n)


def team(n, t):
    return struct.pack("<i", 17) + name(n) + bytes([t])


def roster():
    records = b"".join(bytes([1 if i < 4 else 0, 0, i % 2]) + name("pilot-%02d" % i) for i in range(16))
    return struct.pack("<i", 20) + records


def settings(total):
    return struct.pack("<i", 22) + bytes(16) + struct.pack("<5i", 1, total, 3, 4, 5)


def chat(text):
    return struct.pack("<i", 30) + text.encode().ljust(100, b"\0")[:100]


def states():
    record = struct.pack("<BbBB7if", 1, 5, 1, 0, 2, 640, 480, 120, 4, 90, 180, 2.5)
    record += bytes([0]) + struct.pack("<iBB", 100, 1, 0) + name("pilot-00")
    return struct.pack("<i", 1001) + record * 16


def scores():
    teams = struct.pack("<ffii", 250.0, 10.0, 0, 0) * 2
    players = (struct.pack("<iifi", 3, 1, 7.5, 0) + name("pilot-00")) * 16
    return struct.pack("<i", 1005) + teams + players


def write_seeds(name, seeds):
    folder = os.path.join("corpus", name)
    os.makedirs(folder, exist_ok=True)
    for seed, data in seeds.items():
        with open(os.path.join(folder, seed), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    game = (states() + scores() + struct.pack("<iiifBi", 1006, 64, 64, 45.0, 1, 21)
            + struct.pack("<ii", 1007, 21) + struct.pack("<iiiii", 1008, 2, 128, 128, 7)
            + struct.pack("<iii", 1009, 0, 7) + struct.pack("<i", 1004))
    lobby = roster() + settings(1000) + join("alpha") + team("alpha", 0) + chat("alpha> hi") + leave("alpha")

    seeds = {
        "lobby_whole": bytes([255]) + lobby,
        "lobby_bytewise": bytes([0]) + lobby,
        "game_start_then_game": bytes([40]) + lobby + struct.pack("<i", 14) + game,
        "settings_negative": bytes([3]) + settings(-7) + settings(7),
        "full_roster_join": bytes([10]) + b"".join(join("p%d" % i) for i in range(17)),
        "name_without_zero": bytes([7]) + struct.pack("<i", 10) + b"N" * 16 + team("N" * 15, 1),
        "unknown_type": bytes([9]) + join("before") + struct.pack("<i", 12) + b"junk" + join("after"),
        "zero_type": bytes([1]) + bytes(8) + join("never"),
        "half_message": bytes([100]) + roster()[:150],
    }
    write_seeds("lobby_stream", seeds)
