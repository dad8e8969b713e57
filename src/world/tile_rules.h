// Which tiles of the map stop a vehicle: the rule the server's collisions and the asset
// generator's map and tile strip agree on. Tile numbers index the strip maps/TD01.bmp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The tile strip holds this many 64 x 64 tiles, one above the other.
constexpr int TileStripCount = 16;

// Tiles 0 to 7 are open ground that vehicles drive over; tiles 8 to 15 (walls, rocks, water) stop
// them. A number beyond the strip also stops them, so a map with stray numbers has no holes.
constexpr uint8_t FirstBlockingTile = 8;

constexpr bool TileBlocks(uint8_t tile) {
    return tile >= FirstBlockingTile;
}

// Whether the world pixel (x, y) lies on a blocking tile of a grid of rows x columns tiles of
// tileSize pixels; everything outside the grid blocks.
inline bool WorldPointBlocked(const std::vector<uint8_t>& grid, int32_t columns, int32_t rows,
                              int32_t tileSize, int32_t x, int32_t y) {
    if (x < 0 || y < 0 || columns <= 0 || rows <= 0 || tileSize <= 0) return true;
    const int32_t column = x / tileSize;
    const int32_t row = y / tileSize;
    if (column >= columns || row >= rows) return true;
    const size_t cell = static_cast<size_t>(row) * static_cast<size_t>(columns) + column;
    return cell >= grid.size() || TileBlocks(grid[cell]);
}
