// What the server needs of a map: which tiles block, the teams' spawn spots, depots and repair
// points, the free tiles where items may lie, and shortest tile paths for the bots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct MapFileContents;

namespace server {

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

// Whether a tile number blocks vehicles and missiles.
using TileBlocks = bool (*)(uint8_t tile);

class Arena {
public:
    // Builds the arena from a map that has been read and checked. `blocks` is the tile rule.
    Arena(const MapFileContents& map, TileBlocks blocks, std::string name);

    const std::string& Name() const { return name_; }
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    int32_t WidthPx() const { return columns_ * 64; }
    int32_t HeightPx() const { return rows_ * 64; }
    Point Centre() const { return {WidthPx() / 2, HeightPx() / 2}; }

    // A tile outside the map counts as blocking.
    bool TileBlocked(int column, int row) const;
    bool PointBlocked(int32_t x, int32_t y) const;
    // Whether a square box with its top-left corner at (x, y) leaves the map or touches a
    // blocking tile.
    bool BoxBlocked(int32_t x, int32_t y, int32_t size) const;
    // Whether the straight line between two points crosses a blocking tile (sampled every 16 px).
    bool LineBlocked(Point from, Point to) const;

    const std::vector<Point>& Spawns(int team) const { return spawns_[team]; }
    const std::vector<Point>& Depots(int team) const { return depots_[team]; }
    const std::vector<Point>& Repairs(int team) const { return repairs_[team]; }
    // The middles of the map's cargo fields (layer 1 of its layered objects), where crates lie.
    const std::vector<Point>& CargoFields() const { return cargoFields_; }
    // The middle of the tile that holds a point (depots and repair points are whole tiles).
    static Point TileMiddle(Point p) { return {p.x / 64 * 64 + 32, p.y / 64 * 64 + 32}; }
    // Centres of every tile that does not block, in row order.
    const std::vector<Point>& FreeTiles() const { return freeTiles_; }

    // Fills `distance` (one entry per tile, -1 where unreachable) with the number of tile steps
    // from every tile to the tile holding `goal`, moving between free tiles in four directions.
    // `queue` is working space. Both are resized once and reused afterwards.
    void DistancesTo(Point goal, std::vector<int32_t>& distance, std::vector<int32_t>& queue) const;
    int TileIndex(Point p) const;

private:
    std::string name_;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<uint8_t> blocked_;
    std::vector<Point> spawns_[2];
    std::vector<Point> depots_[2];
    std::vector<Point> repairs_[2];
    std::vector<Point> cargoFields_;
    std::vector<Point> freeTiles_;
};

}  // namespace server
