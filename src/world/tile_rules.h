// The tile numbers of the map's tile strip (maps/TD01.bmp) and which of them stop a vehicle.
// Shared by the asset generator, which paints the strip and lays out the map, and the server,
// which drives vehicles over it; it needs nothing but the language.
#pragma once

#include <cstdint>

// Tile t is the 64 x 64 square at y = 64 t of the strip. The ranges of road and rock tiles hold
// one tile per set of neighbours of the same kind: first + (1 north, 2 east, 4 south, 8 west).
enum TileNumber : uint8_t {
    TileVoid = 0,  // open space beyond the field: all magenta, the stars show
    // 1-12: the rim of the field, keyed so the stars show beyond the cliff. Straight edges are
    // named by the side the space lies on; corners by the corner the ground (outer) or the space
    // (inner) takes.
    TileEdgeNorth = 1,
    TileEdgeEast = 2,
    TileEdgeSouth = 3,
    TileEdgeWest = 4,
    TileOuterSouthEast = 5,
    TileOuterSouthWest = 6,
    TileOuterNorthWest = 7,
    TileOuterNorthEast = 8,
    TileInnerNorthWest = 9,
    TileInnerNorthEast = 10,
    TileInnerSouthEast = 11,
    TileInnerSouthWest = 12,
    TileGroundFirst = 13,  // 13-16: open ground, four looks
    TileGroundLast = 16,
    TileRoadFirst = 17,  // 17-32: road
    TileRoadLast = 32,
    TileRockFirst = 33,  // 33-48: rock ridge
    TileRockLast = 48,
    TileDepotMoren = 49,
    TileDepotRuk = 50,
    TileRepairMoren = 51,
    TileRepairRuk = 52,
    TileBaseFloor = 53,  // paved base ground
    TileCrater = 54,
    TileScrub = 55,
    TileCount = 56,
};

// Tiles below this number are drawn with the colour key; the rest are opaque.
constexpr int TileKeyedCount = 13;

// Whether a vehicle may not enter the tile: space, the rim, rock ridges, and any number outside
// the strip (a map file is outside input).
constexpr bool TileBlocksVehicle(int tile) {
    return tile < TileGroundFirst || tile >= TileCount ||
           (tile >= TileRockFirst && tile <= TileRockLast);
}
