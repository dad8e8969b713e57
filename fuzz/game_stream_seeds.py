#!/usr/bin/env python3
# Writes the seed corpus of the game_stream fuzzer: what a server sends during a game, whole, cut
# and hostile. Each seed is one byte of read length followed by the stream. Run from the fuzz folder.
import struct

from lobby_stream_seeds import chat, leave, name, scores, write_seeds


def record(slot, x, y, present=1, destroyed=0, kind=1, heading=90, health=100):
    fields = struct.pack("<BbBB7if", slot % 2, 5, present, destroyed, kind, x, y, 120, 4, heading,
                         180, 2.5)
    return fields + bytes([0]) + struct.pack("<iBB", health, 1, 0) + name("pilot-%02d" % slot)


def states(x=640, y=480, **local):
    def clamp(v):
        return max(-2**31, min(2**31 - 1, v))

    others = b"".join(record(i, clamp(x + 40 * i), clamp(y + 30 * i)) for i in range(1, 16))
    return struct.pack("<i", 1001) + record(0, x, y, **local) + others


def missile(ident, x, y, heading=45.0, team=1):
    return struct.pack("<iiifBi", 1006, x, y, heading, team, ident)


def removal(ident):
    return struct.pack("<ii", 1007, ident)


def item(kind, x, y, ident):
    return struct.pack("<iiiii", 1008, kind, x, y, ident)


def item_removal(ident):
    return struct.pack("<iii", 1009, 0, ident)


game_end = struct.pack("<i", 1004)
nan = struct.unpack("<f", b"\x00\x00\xc0\x7f")[0]
inf = float("inf")

seeds = {
    "play": bytes([255]) + states() + scores() + missile(21, 700, 500) + item(2, 660, 500, 7)
    + item(3, 600, 420, 8) + chat("pilot-03> go") + states(650, 490) + removal(21)
    + item_removal(7) + game_end,
    "bytewise": bytes([0]) + states() + missile(30, 640, 480) + states(641, 481),
    "local_removed": bytes([60]) + states() + states(700, 500) + removal(0) + states(710, 510),
    "local_left": bytes([90]) + states() + leave("pilot-00") + states(),
    "destroyed_twice": bytes([33]) + states() + states(destroyed=1) + states(destroyed=1, health=0)
    + states(),
    "far_corners": bytes([200]) + states(-2**31, -2**31) + states(2**31 - 1, 2**31 - 1)
    + item(2, -2**31, 2**31 - 1, 1),
    "hostile_headings": bytes([150]) + states(heading=-2**31) + missile(5, 640, 480, nan)
    + missile(6, 640, 480, inf) + missile(7, 640, 480, -3.4e38) + missile(5, 0, 0),
    "item_kinds": bytes([120]) + b"".join(item(k, 600 + 10 * k, 500, 40 + k) for k in range(-1, 6))
    + item(2, 600, 500, 42) + item_removal(99),
    "game_end_twice": bytes([17]) + states() + game_end + chat("x" * 100) + game_end,
    "vehicle_kinds": bytes([70]) + b"".join(states(kind=k) for k in (0, 1, 2, 3, 4, -1, 2**31 - 1)),
}
write_seeds("game_stream", seeds)
