// The tile strip of the map: space, the rim of the field where cliffs drop into space, ground,
// roads, rock ridges, the bases' pads and floor, craters and scrub. Every texture repeats every 64
// pixels, so neighbouring tiles meet without seams.
#include "tiles.h"

#include <algorithm>
#include <cmath>

#include "noise.h"
#include "style.h"
#include "world/tile_rules.h"

namespace assetgen {

namespace {

constexpr int kSize = 64;

// Corner flags (top left, top right, bottom right, bottom left) of the twelve rim tiles, in the
// order of their numbers.
constexpr bool kRims[12][4] = {
    {0, 0, 1, 1}, {1, 0, 0, 1}, {1, 1, 0, 0}, {0, 1, 1, 0},  // space north, east, south, west
    {0, 0, 1, 0}, {0, 0, 0, 1}, {1, 0, 0, 0}, {0, 1, 0, 0},  // ground in one corner
    {0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 0, 1}, {1, 1, 1, 0},  // space in one corner
};

// Dusty ochre ground with darker patches and fine grit.
Rgb Ground(int x, int y) {
    const double broad = TileNoise(x, y, kSize, 2, 3, 101);
    const double grit = TileNoise(x, y, kSize, 16, 2, 103);
    const Rgb c = Mix(0x6E5A3C, 0x9A8258, broad);
    return Shade(c, 0.86 + 0.24 * grit);
}

Picture GroundTile(int variant) {
    Picture tile(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) tile.Set(x, y, Ground(x, y));
    }
    // Pebbles and cracks kept away from the tile's edges, so every variant meets every other.
    Random random(200 + uint64_t(variant));
    const int pebbles = 4 + variant * 3;
    for (int i = 0; i < pebbles; ++i) {
        const int px = 6 + random.Below(52), py = 6 + random.Below(52);
        tile.Set(px, py, 0x4A3E2C);
        tile.Set(px + 1, py, 0x5A4C36);
        tile.Set(px, py - 1, 0xB8A47A);
    }
    if (variant >= 2) {
        int cx = 10 + random.Below(20), cy = 12 + random.Below(40);
        for (int k = 0; k < 26 && cx < 56; ++k) {
            tile.Set(cx, cy, Shade(tile.Get(cx, cy), 0.6));
            cx += 1;
            cy = std::clamp(cy + random.Below(3) - 1, 6, 57);
        }
    }
    return tile;
}

// The land of a rim tile from its corner flags (1 where the ground reaches the corner): bilinear
// over the tile with a wobble that repeats every tile, so shared edges agree.
double RimField(int x, int y, const bool corners[4]) {
    const double u = (x + 0.5) / kSize, v = (y + 0.5) / kSize;
    const double tl = corners[0], tr = corners[1], br = corners[2], bl = corners[3];
    const double top = tl + (tr - tl) * u, bottom = bl + (br - bl) * u;
    const double wobble = TileNoise(x, y, kSize, 4, 2, 107) - 0.5;
    return top + (bottom - top) * v + 0.22 * wobble;
}

Picture RimTile(const bool corners[4]) {
    Picture tile(kSize, kSize);
    auto land = [&](int x, int y) { return RimField(x, y, corners) > 0.5; };
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (land(x, y)) {
                // Ground, with a worn pale lip along the drop.
                const bool lip =
                    !land(x, y + 1) || !land(x + 1, y) || !land(x - 1, y) || !land(x, y - 1);
                tile.Set(x, y, lip ? Shade(Ground(x, y), 1.25) : Ground(x, y));
                continue;
            }
            // The cliff face shows below the ground, in bands of rock that darken with depth.
            for (int depth = 1; depth <= 12 && y - depth >= 0; ++depth) {
                if (!land(x, y - depth)) continue;
                const double strata =
                    0.75 + 0.25 * std::sin((y + TileNoise(x, y, kSize, 8, 1, 109) * 6) * 1.3);
                tile.Set(x, y, Visible(Shade(0x6A5036, strata * (1.0 - depth / 14.0))));
                break;
            }
        }
    }
    return tile;
}

// Road: packed grey gravel in bands toward the connected sides, with pale dashes down the middle.
Picture RoadTile(int mask) {
    Picture tile = GroundTile(0);
    const int half = 17;
    auto onRoad = [&](int x, int y) {
        const int dx = x - 32, dy = y - 32;
        const bool hub = std::abs(dx) < half && std::abs(dy) < half;
        const bool north = (mask & 1) && std::abs(dx) < half && dy <= 0;
        const bool east = (mask & 2) && std::abs(dy) < half && dx >= 0;
        const bool south = (mask & 4) && std::abs(dx) < half && dy >= 0;
        const bool west = (mask & 8) && std::abs(dy) < half && dx <= 0;
        if (mask == 0) return dx * dx + dy * dy < half * half;
        return hub || north || east || south || west;
    };
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (!onRoad(x, y)) continue;
            const bool shoulder =
                !onRoad(x - 2, y) || !onRoad(x + 2, y) || !onRoad(x, y - 2) || !onRoad(x, y + 2);
            const double grit = TileNoise(x, y, kSize, 16, 2, 113);
            Rgb c = Shade(0x4C4A46, 0.85 + 0.3 * grit);
            if (shoulder) c = Shade(0x5E5446, 0.9 + 0.2 * grit);
            tile.Set(x, y, c);
        }
    }
    // Pale dashes down the middle of each arm, through the hub only on straight roads; the
    // dash period divides the tile, so dashes run on across tiles.
    const bool straightNS = mask == 5, straightEW = mask == 10;
    for (int t = 0; t < kSize; ++t) {
        if ((t + 4) % 16 >= 8) continue;
        const bool outsideHub = std::abs(t - 32) >= half;
        if (straightNS || (outsideHub && ((t < 32 && (mask & 1)) || (t >= 32 && (mask & 4))))) {
            tile.Set(31, t, 0xC8BC98);
            tile.Set(32, t, 0xB0A480);
        }
        if (straightEW || (outsideHub && ((t < 32 && (mask & 8)) || (t >= 32 && (mask & 2))))) {
            tile.Set(t, 31, 0xC8BC98);
            tile.Set(t, 32, 0xB0A480);
        }
    }
    return tile;
}

// Rock ridge: a raised mass that fills the tile toward rock neighbours and slopes down to the
// ground on the other sides, lit from the top left, throwing a shadow down and right.
Picture RockTile(int mask) {
    Picture tile = GroundTile(1);
    const int margin = 10;
    auto height = [&](int x, int y) {
        double d = 1e9;
        if (!(mask & 1)) d = std::min(d, double(y));
        if (!(mask & 2)) d = std::min(d, double(kSize - 1 - x));
        if (!(mask & 4)) d = std::min(d, double(kSize - 1 - y));
        if (!(mask & 8)) d = std::min(d, double(x));
        const double wobble = (TileNoise(x, y, kSize, 4, 2, 127) - 0.5) * 8;
        return std::clamp((d + wobble - margin) / 10.0, -1.0, 1.0);
    };
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double h = height(x, y);
            if (h <= 0) {
                // Shadow on the ground below and right of the rock.
                if (height(x - 3, y - 3) > 0) tile.Set(x, y, Shade(tile.Get(x, y), 0.6));
                continue;
            }
            const double slope = height(x + 1, y + 1) - height(x - 1, y - 1);
            const double grain = TileNoise(x, y, kSize, 8, 3, 131);
            Rgb c = Mix(0x5C544C, 0x8E8478, grain);
            c = Shade(c, std::clamp(1.0 + 2.2 * slope + 0.15 * h, 0.45, 1.5));
            if (TileNoise(x, y, kSize, 16, 1, 137) > 0.8) c = Shade(c, 0.7);  // cracks
            tile.Set(x, y, Visible(c));
        }
    }
    return tile;
}

Picture BaseFloor(Rgb tint) {
    Picture tile(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double grain = TileNoise(x, y, kSize, 16, 2, 139);
            Rgb c = Mix(0x5A6068, tint, 0.12);
            c = Shade(c, 0.85 + 0.25 * grain);
            if (x % 32 == 0 || y % 32 == 0) c = 0x2E3238;
            if (x % 32 == 1 || y % 32 == 1) c = 0x7C848E;
            const int rx = x % 32, ry = y % 32;
            if ((rx == 4 || rx == 28) && (ry == 4 || ry == 28)) c = 0x9AA2AC;
            tile.Set(x, y, c);
        }
    }
    return tile;
}

// A pad: floor plates, a ring of the team's colour and a sign: a crate for depots, a cross for
// repair points.
Picture Pad(Rgb team, bool depot) {
    Picture tile = BaseFloor(team);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double d = std::hypot(x - 31.5, y - 31.5);
            if (d > 24 && d < 29) tile.Set(x, y, Shade(team, d < 26.5 ? 1.0 : 0.7));
            if (d <= 24) tile.Set(x, y, Shade(0x3A4048, 0.9 + 0.1 * (d / 24)));
        }
    }
    PaintHazard(tile, 4, 2, 56, 3);
    PaintHazard(tile, 4, 59, 56, 3);
    if (depot) {
        tile.Fill(20, 20, 24, 24, 0xA8844C);
        tile.Bevel(20, 20, 24, 24, 0xD0AC70, 0x6A4E2A, 2);
        for (int k = 0; k < 20; ++k) {
            tile.Set(22 + k, 22 + k, 0x6A4E2A);
            tile.Set(41 - k, 22 + k, 0x6A4E2A);
        }
    } else {
        tile.Fill(27, 16, 10, 32, Shade(team, 1.3));
        tile.Fill(16, 27, 32, 10, Shade(team, 1.3));
        tile.Outline(27, 16, 10, 32, Shade(team, 0.5));
        tile.Outline(16, 27, 32, 10, Shade(team, 0.5));
        tile.Fill(28, 17, 8, 30, Shade(team, 1.3));
        tile.Fill(17, 28, 30, 8, Shade(team, 1.3));
    }
    return tile;
}

Picture Crater() {
    Picture tile = GroundTile(0);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double d =
                std::hypot(x - 31.5, y - 31.5) + (TileNoise(x, y, kSize, 4, 1, 149) - 0.5) * 6;
            if (d < 17) {
                const double lit = ((x - 31.5) + (y - 31.5)) / 17.0;  // the far wall catches light
                tile.Set(x, y, Shade(0x4A3C2A, 0.8 + 0.35 * lit));
            } else if (d < 22) {
                const double lit = -((x - 31.5) + (y - 31.5)) / 22.0;
                tile.Set(x, y, Shade(Ground(x, y), 1.0 + 0.3 * lit));
            }
        }
    }
    return tile;
}

Picture Scrub() {
    Picture tile = GroundTile(3);
    Random random(301);
    for (int bush = 0; bush < 7; ++bush) {
        const int cx = 10 + random.Below(44), cy = 10 + random.Below(44);
        const int r = 3 + random.Below(4);
        for (int y = -r; y <= r; ++y) {
            for (int x = -r; x <= r; ++x) {
                if (x * x + y * y > r * r) continue;
                const double leaf = PeriodicNoise((cx + x) / 2.0, (cy + y) / 2.0, 32, 151);
                if (leaf < 0.35) continue;
                tile.Set(cx + x + 2, cy + y + 2, Shade(tile.Get(cx + x + 2, cy + y + 2), 0.7));
                tile.Set(cx + x, cy + y, Shade(0x56603A, 0.7 + 0.6 * leaf - 0.05 * (x + y)));
            }
        }
    }
    return tile;
}

}  // namespace

int RimTileFor(bool topLeft, bool topRight, bool bottomRight, bool bottomLeft) {
    if (!topLeft && !topRight && !bottomRight && !bottomLeft) return TileVoid;
    for (int i = 0; i < 12; ++i) {
        if (kRims[i][0] == topLeft && kRims[i][1] == topRight && kRims[i][2] == bottomRight &&
            kRims[i][3] == bottomLeft) {
            return TileEdgeNorth + i;
        }
    }
    return -1;
}

Picture TileStrip() {
    std::vector<Picture> tiles;
    tiles.push_back(Picture(kSize, kSize));  // TileVoid
    for (const auto& rim : kRims) tiles.push_back(RimTile(rim));
    for (int v = 0; v < 4; ++v) tiles.push_back(GroundTile(v));
    for (int mask = 0; mask < 16; ++mask) tiles.push_back(RoadTile(mask));
    for (int mask = 0; mask < 16; ++mask) tiles.push_back(RockTile(mask));
    tiles.push_back(Pad(palette::kMoren, true));
    tiles.push_back(Pad(palette::kRuk, true));
    tiles.push_back(Pad(palette::kMoren, false));
    tiles.push_back(Pad(palette::kRuk, false));
    tiles.push_back(BaseFloor(0x808080));
    tiles.push_back(Crater());
    tiles.push_back(Scrub());
    static_assert(TileCount == 56, "the strip above paints tiles 0 to 55");
    return StackVertically(tiles);
}

}  // namespace assetgen
