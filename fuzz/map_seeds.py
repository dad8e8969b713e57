#!/usr/bin/env python3
# Writes the map harness's seed corpus (fuzz/corpus/map/): three tiny well-formed map files.
import os
import struct


def build(objects, rows, cols, grid, layer_first=False):
    b = bytearray(b'LTNM' + struct.pack('<II', 0, 0))

    def object_chunk():
        offset = len(b)
        b.extend(b'MOBJ' + struct.pack('<H', len(objects)))
        for code, x, y in objects:
            b.extend(struct.pack('<Iii', code, x, y))
        return offset

    def layer_chunk():
        offset = len(b)
        b.extend(b'LAY1' + struct.pack('<HHH', 0, rows, cols) + bytes(grid))
        return offset

    if layer_first:
        layer, obj = layer_chunk(), object_chunk()
    else:
        obj, layer = object_chunk(), layer_chunk()
    b.extend(struct.pack('<III', 0, layer, obj))
    struct.pack_into('<I', b, 4, len(b))
    return bytes(b)


def code(kind, second=0):
    return ord(kind) | second << 8


def layered(layer, key):
    return ord('Q') | layer << 8 | key << 14


SEEDS = {
    'small': build([(code('S', ord('M')), 64, 64), (code('D', ord('R')), 128, 0),
                    (layered(1, 5), 1, 2), (layered(1, 3), 3, 4), (1337, 9, 9)],
                   3, 4, range(12)),
    'no_objects': build([], 2, 2, [0, 1, 2, 3]),
    'layer_first': build([(code('R', ord('M')), -64, 32), (layered(2, 9), 0, 0),
                          (layered(0, 9), 0, 0)], 2, 3, [5] * 6, layer_first=True),
}

if __name__ == '__main__':
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'map')
    os.makedirs(folder, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(data)
