// The map: an island of ground floating in space, 80 x 80 tiles, point-symmetric so neither team
// is favoured. Moren hold the north-west, Ruk the south-east; each base has a depot, a repair pad
// and eight spawn spots, with a forward repair outpost. Roads run from the bases to a ring round
// the central arena and out to two cargo fields; rock ridges give cover and split the lanes.
#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "asset_set.h"
#include "manifest.h"
#include "noise.h"
#include "tiles.h"
#include "world/tile_rules.h"

namespace assetgen {

namespace {

constexpr int kMapSize = 80;

enum class Terrain { Void, Rim, Ground, Road, Rock, Floor, Depot, Repair, Crater, Scrub };

struct Cell {
    Terrain terrain = Terrain::Void;
    int team = 0;  // pads only
};

uint32_t ObjectCode(char kind, uint32_t second) {
    return uint32_t(uint8_t(kind)) | (second << 8);
}

// Team letters in the second byte of 'D', 'R' and 'S' codes.
uint32_t TeamLetter(int team) {
    return team == 0 ? 'M' : 'R';
}

// A 'Q' object: layer in bits 8-9, depth key in bits 14-19, attribute in bits 20-25.
uint32_t LayerObjectCode(uint32_t layer, uint32_t depth, uint32_t attribute) {
    return uint32_t('Q') | (layer << 8) | (depth << 14) | (attribute << 20);
}

struct MapObject {
    uint32_t code;
    int32_t x;
    int32_t y;
};

class Layout {
public:
    Layout() { Shape(); }

    // Sets a cell of the Moren half and its mirror image for Ruk (teams swapped). Cells of open
    // ground take anything; with overwrite, rock and scrub give way too (roads cut ridges).
    void Put(int x, int y, Terrain terrain, bool overwrite = false) {
        if (!TryPut(x, y, terrain, overwrite)) {
            throw std::logic_error("map feature off open ground at " + std::to_string(x) + ", " +
                                   std::to_string(y));
        }
    }
    // Put, or false (and nothing changed) when either cell is not open to the terrain.
    bool TryPut(int x, int y, Terrain terrain, bool overwrite = false) {
        const int mx = kMapSize - 1 - x, my = kMapSize - 1 - y;
        if (!Open(x, y, overwrite) || !Open(mx, my, overwrite)) return false;
        At(x, y) = {terrain, 0};
        At(mx, my) = {terrain, 1};
        return true;
    }
    void Rect(int x0, int y0, int x1, int y1, Terrain terrain, bool overwrite = false) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) Put(x, y, terrain, overwrite);
        }
    }
    // An object of the Moren half at the pixel offset inside tile (x, y), and its mirror for Ruk.
    void Object(char kind, int x, int y, int offset) {
        for (int team = 0; team < 2; ++team) {
            const int tx = team == 0 ? x : kMapSize - 1 - x, ty = team == 0 ? y : kMapSize - 1 - y;
            objects_.push_back({ObjectCode(kind, TeamLetter(team)), tx * kTileSize + offset,
                                ty * kTileSize + offset});
        }
    }
    bool IsRock(int x, int y) const { return Is(x, y, Terrain::Rock); }
    // Whether a cell lies within two tiles of a 'Q' marker: cargo fields and base centres stay
    // clear of rock and scrub.
    bool NearMarker(int x, int y) const {
        for (const MapObject& o : objects_) {
            if ((o.code & 0xFF) != 'Q') continue;
            if (std::abs(o.x / kTileSize - x) <= 2 && std::abs(o.y / kTileSize - y) <= 2)
                return true;
        }
        return false;
    }
    // Whether a cell and its mirror image are open ground (and inside the map).
    bool IsOpen(int x, int y) {
        const int mx = kMapSize - 1 - x, my = kMapSize - 1 - y;
        return x >= 0 && y >= 0 && x < kMapSize && y < kMapSize && Open(x, y, false) &&
               Open(mx, my, false);
    }
    void Marker(uint32_t code, double tileX, double tileY) {
        objects_.push_back({code, int32_t(tileX * kTileSize), int32_t(tileY * kTileSize)});
    }

    Bytes Encode() const;

private:
    Cell& At(int x, int y) { return cells_.at(size_t(y) * kMapSize + size_t(x)); }
    // Open ground takes any feature; with overwrite, so do features other than the rim and space.
    bool Open(int x, int y, bool overwrite) {
        const Terrain t = At(x, y).terrain;
        return t == Terrain::Ground || (overwrite && t != Terrain::Void && t != Terrain::Rim);
    }
    void Shape();
    uint8_t TileAt(int x, int y) const;
    bool Is(int x, int y, Terrain a, Terrain b = Terrain::Void) const {
        if (x < 0 || y < 0 || x >= kMapSize || y >= kMapSize) return false;
        const Terrain t = cells_[size_t(y) * kMapSize + size_t(x)].terrain;
        return t == a || (b != Terrain::Void && t == b);
    }
    int Neighbours(int x, int y, Terrain a, Terrain b = Terrain::Void) const {
        return (Is(x, y - 1, a, b) ? 1 : 0) | (Is(x + 1, y, a, b) ? 2 : 0) |
               (Is(x, y + 1, a, b) ? 4 : 0) | (Is(x - 1, y, a, b) ? 8 : 0);
    }

    std::array<bool, (kMapSize + 1) * (kMapSize + 1)> land_{};  // per cell corner
    std::array<Cell, kMapSize * kMapSize> cells_{};
    std::array<uint8_t, kMapSize * kMapSize> rim_{};
    std::vector<MapObject> objects_;
};

// The island: corners inside a rounded square with a ragged coast (the same at a corner and its
// mirror image), then every cell whose land touches only two opposite corners is filled in, since
// the strip has no tile for that.
void Layout::Shape() {
    const int n = kMapSize + 1;
    auto ragged = [](int i, int j) {
        return PeriodicNoise(i / 5.0, j / 5.0, 64, 71) +
               PeriodicNoise(i / 2.0, j / 2.0, 64, 73) * 0.4;
    };
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const double dx = (i - kMapSize / 2.0) / 36.5, dy = (j - kMapSize / 2.0) / 36.5;
            const double coast = 0.5 * (ragged(i, j) + ragged(kMapSize - i, kMapSize - j));
            land_[size_t(j) * n + size_t(i)] =
                std::pow(dx, 4) + std::pow(dy, 4) < 0.55 + 0.5 * coast;
        }
    }
    for (bool changed = true; changed;) {
        changed = false;
        for (int y = 0; y < kMapSize; ++y) {
            for (int x = 0; x < kMapSize; ++x) {
                bool* c[4] = {&land_[size_t(y) * n + x], &land_[size_t(y) * n + x + 1],
                              &land_[size_t(y + 1) * n + x + 1], &land_[size_t(y + 1) * n + x]};
                if (*c[0] == *c[2] && *c[1] == *c[3] && *c[0] != *c[1]) {
                    for (bool* corner : c) *corner = true;
                    changed = true;
                }
            }
        }
    }
    for (int y = 0; y < kMapSize; ++y) {
        for (int x = 0; x < kMapSize; ++x) {
            const int tile =
                RimTileFor(land_[size_t(y) * n + x], land_[size_t(y) * n + x + 1],
                           land_[size_t(y + 1) * n + x + 1], land_[size_t(y + 1) * n + x]);
            Cell& cell = cells_[size_t(y) * kMapSize + x];
            cell.terrain =
                tile < 0 ? Terrain::Ground : (tile == TileVoid ? Terrain::Void : Terrain::Rim);
            rim_[size_t(y) * kMapSize + x] = uint8_t(tile < 0 ? 0 : tile);
        }
    }
}

uint8_t Layout::TileAt(int x, int y) const {
    const Cell& cell = cells_[size_t(y) * kMapSize + size_t(x)];
    switch (cell.terrain) {
        case Terrain::Void:
        case Terrain::Rim:
            return rim_[size_t(y) * kMapSize + size_t(x)];
        case Terrain::Ground: {
            // A scattered mix of the four looks, mostly the plainest.
            const uint32_t hash = (uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u);
            const uint32_t pick = (hash ^ (hash >> 13)) * 0x5bd1e995u >> 24;
            return uint8_t(TileGroundFirst + (pick < 120   ? 0
                                              : pick < 180 ? 1
                                              : pick < 225 ? 2
                                                           : 3));
        }
        case Terrain::Road:
            // Roads join each other and run into base floors and pads.
            return uint8_t(TileRoadFirst + (Neighbours(x, y, Terrain::Road, Terrain::Floor) |
                                            Neighbours(x, y, Terrain::Depot, Terrain::Repair)));
        case Terrain::Rock:
            return uint8_t(TileRockFirst + Neighbours(x, y, Terrain::Rock));
        case Terrain::Floor:
            return TileBaseFloor;
        case Terrain::Depot:
            return cell.team == 0 ? TileDepotMoren : TileDepotRuk;
        case Terrain::Repair:
            return cell.team == 0 ? TileRepairMoren : TileRepairRuk;
        case Terrain::Crater:
            return TileCrater;
        case Terrain::Scrub:
            return TileScrub;
    }
    return TileVoid;
}

void PutLE(Bytes& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// Header, object chunk, layer chunk, then the trailer that locates the two chunks.
Bytes Layout::Encode() const {
    Bytes out = {'L', 'T', 'N', 'M'};
    PutLE(out, 0, 4);  // the length, filled in below
    PutLE(out, 0, 4);
    const uint32_t objectsAt = uint32_t(out.size());
    out.insert(out.end(), {'M', 'O', 'B', 'J'});
    PutLE(out, uint32_t(objects_.size()), 2);
    for (const MapObject& object : objects_) {
        PutLE(out, object.code, 4);
        PutLE(out, uint32_t(object.x), 4);
        PutLE(out, uint32_t(object.y), 4);
    }
    const uint32_t layerAt = uint32_t(out.size());
    out.insert(out.end(), {'L', 'A', 'Y', '1'});
    PutLE(out, 0, 2);
    PutLE(out, kMapSize, 2);  // rows
    PutLE(out, kMapSize, 2);  // columns
    for (int y = 0; y < kMapSize; ++y) {
        for (int x = 0; x < kMapSize; ++x) out.push_back(TileAt(x, y));
    }
    PutLE(out, 0, 4);
    PutLE(out, layerAt, 4);
    PutLE(out, objectsAt, 4);
    const uint32_t length = uint32_t(out.size());
    for (int i = 0; i < 4; ++i) out[size_t(4 + i)] = uint8_t(length >> (8 * i));
    return out;
}

// The Moren half of the layout; every call also places the Ruk mirror image.
Layout BuildLayout() {
    Layout map;
    // Rock ridges first: roads laid later cut passes through them.
    map.Rect(20, 26, 27, 26, Terrain::Rock);
    map.Rect(24, 30, 24, 38, Terrain::Rock);
    map.Rect(50, 10, 52, 12, Terrain::Rock);
    map.Rect(26, 46, 30, 46, Terrain::Rock);
    map.Rect(8, 34, 10, 37, Terrain::Rock);
    map.Rect(36, 36, 37, 37, Terrain::Rock);
    map.Rect(42, 36, 43, 37, Terrain::Rock);
    map.Rect(31, 9, 36, 10, Terrain::Rock);
    // The home base: paved floor with the depot, the repair pad and eight spawn spots.
    map.Rect(10, 12, 17, 19, Terrain::Floor);
    map.Put(12, 15, Terrain::Depot, true);
    map.Put(15, 15, Terrain::Repair, true);
    // The forward repair outpost.
    map.Rect(28, 34, 30, 36, Terrain::Floor);
    map.Put(29, 35, Terrain::Repair, true);
    // Roads: base to the arena ring, the ring itself, and out to the cargo fields.
    map.Rect(18, 16, 33, 16, Terrain::Road, true);
    map.Rect(33, 16, 33, 33, Terrain::Road, true);
    map.Rect(14, 20, 14, 40, Terrain::Road, true);
    map.Rect(15, 40, 33, 40, Terrain::Road, true);
    map.Rect(33, 33, 46, 33, Terrain::Road, true);
    map.Rect(33, 33, 33, 46, Terrain::Road, true);
    map.Rect(34, 16, 58, 16, Terrain::Road, true);
    map.Rect(58, 17, 58, 22, Terrain::Road, true);
    map.Rect(29, 37, 29, 39, Terrain::Road, true);
    // Layer 0: base markers (attribute = team); layer 1: cargo fields, where the server may drop
    // cargo (depth key = field number).
    map.Marker(LayerObjectCode(0, 0, 0), 14, 16);
    map.Marker(LayerObjectCode(0, 0, 1), kMapSize - 14, kMapSize - 16);
    map.Marker(LayerObjectCode(1, 0, 1), kMapSize / 2.0, kMapSize / 2.0);
    map.Marker(LayerObjectCode(1, 1, 1), 58.5, 24.5);
    map.Marker(LayerObjectCode(1, 2, 1), kMapSize - 58.5, kMapSize - 24.5);
    map.Marker(LayerObjectCode(1, 3, 1), 40.5, 24.5);
    map.Marker(LayerObjectCode(1, 4, 1), kMapSize - 40.5, kMapSize - 24.5);
    // Scattered outcrops of rock, each a short random walk of two to six tiles with open ground
    // all round it; then craters and scrub on open ground.
    Random random(5);
    for (int attempt = 0, placed = 0; attempt < 2000 && placed < 24; ++attempt) {
        std::vector<std::pair<int, int>> cells = {
            {6 + random.Below(kMapSize - 12), 6 + random.Below(kMapSize / 2 - 6)}};
        const int length = 2 + random.Below(5);
        while (int(cells.size()) < length) {
            const int step = random.Below(4);
            const auto [x, y] = cells.back();
            cells.push_back({x + (step == 0) - (step == 1), y + (step == 2) - (step == 3)});
        }
        bool open = true;
        for (const auto& [x, y] : cells) {
            for (int dy = -1; dy <= 1 && open; ++dy) {
                for (int dx = -1; dx <= 1 && open; ++dx) {
                    open = (map.IsOpen(x + dx, y + dy) || map.IsRock(x + dx, y + dy)) &&
                           !map.NearMarker(x + dx, y + dy);
                }
            }
        }
        if (!open) continue;
        for (const auto& [x, y] : cells) map.TryPut(x, y, Terrain::Rock);
        ++placed;
    }
    for (int attempt = 0, placed = 0; attempt < 2000 && placed < 90; ++attempt) {
        const int x = 4 + random.Below(kMapSize - 8), y = 4 + random.Below(kMapSize / 2 - 4);
        if (map.NearMarker(x, y)) continue;
        if (map.TryPut(x, y, placed % 3 == 0 ? Terrain::Crater : Terrain::Scrub)) ++placed;
    }
    map.Object('D', 12, 15, kTileSize / 2 - 10);
    map.Object('R', 15, 15, kTileSize / 2 - 10);
    map.Object('R', 29, 35, kTileSize / 2 - 10);
    for (int k = 0; k < 4; ++k) {
        map.Object('S', 11 + 2 * k, 12, 8);
        map.Object('S', 11 + 2 * k, 19, 8);
    }
    return map;
}

}  // namespace

void MakeMap(AssetSet& set) {
    set.AddBitmap("maps/TD01.bmp", TileStrip());
    set.AddFile("maps/VK00.map", BuildLayout().Encode());
}

}  // namespace assetgen
