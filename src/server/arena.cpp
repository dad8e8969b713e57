// The arena built from a map file: blocking tiles, team objects, free tiles and tile paths.
#include "server/arena.h"

#include <algorithm>
#include <cstdlib>

#include "world/map_codes.h"
#include "world/map_file.h"
#include "world/object_layers.h"

namespace server {
namespace {

// The layer of the map's layered objects that marks the cargo fields.
constexpr int32_t CargoFieldLayer = 1;

}  // namespace

// Every cell starts as blocking, so when the grid holds fewer entries than columns × rows, the
// cells it does not cover stay blocked. The copy loop stops at whichever count is shorter.
Arena::Arena(const MapFileContents& map, TileBlocks blocks, std::string name)
    : name_(std::move(name)), columns_(map.layer.columns), rows_(map.layer.rows) {
    // The product is taken in size_t so that the cell count of a large map cannot overflow int.
    const size_t cells = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
    blocked_.assign(cells, 1);
    for (size_t i = 0; i < cells && i < map.layer.grid.size(); ++i) {
        blocked_[i] = blocks(map.layer.grid[i]) ? 1 : 0;
    }
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            // Each free tile adds its middle pixel, column * 64 + 32 by row * 64 + 32. For
            // example, column 2 of row 1 gives (160, 96).
            if (!TileBlocked(column, row)) freeTiles_.push_back({column * 64 + 32, row * 64 + 32});
        }
    }
    // The reader hands records in reverse file order; keep the file's order here.
    for (auto it = map.objects.rbegin(); it != map.objects.rend(); ++it) {
        const Point at{it->x, it->y};
        // The team chosen here is the index into the two-entry spawn, depot and repair arrays.
        const int team = TeamOfCode(it->code);
        switch (KindLetterOf(it->code)) {
            case MapKindSpot:
                spawns_[team].push_back(at);
                break;
            case MapKindDepot:
                depots_[team].push_back(at);
                break;
            case MapKindRepair:
                repairs_[team].push_back(at);
                break;
            case MapKindLayerObject:
                // A layered object becomes a cargo field only if MapObject decodes its code onto
                // the cargo layer. Objects on other layers are dropped.
                if (MapObject(it->code, it->x, it->y).layer == CargoFieldLayer)
                    cargoFields_.push_back(at);
                break;
            default:
                break;
        }
    }
}

bool Arena::TileBlocked(int column, int row) const {
    // Any column or row outside the grid counts as blocking, so callers may pass neighbours of
    // edge tiles without checking them first.
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return true;
    // The grid is stored row by row. With 10 columns, tile (3, 2) sits at 2 * 10 + 3 = 23.
    return blocked_[static_cast<size_t>(row) * static_cast<size_t>(columns_) +
                    static_cast<size_t>(column)] != 0;
}

bool Arena::PointBlocked(int32_t x, int32_t y) const {
    // Negatives are rejected before dividing because integer division truncates toward zero.
    // Without this, x = -10 would give -10 / 64 = 0 and wrongly map to column 0.
    if (x < 0 || y < 0) return true;
    return TileBlocked(x / 64, y / 64);
}

bool Arena::BoxBlocked(int32_t x, int32_t y, int32_t size) const {
    // The whole box must lie on the map. With a width of 640 and size 48, x may go up to 592,
    // where its last pixel is 639.
    if (x < 0 || y < 0 || x > WidthPx() - size || y > HeightPx() - size) return true;
    // The last tile touched holds the box's last pixel. For x = 60 and size 10, that pixel is 69,
    // so columns 0 and 1 are both checked.
    const int lastColumn = (x + size - 1) / 64;
    const int lastRow = (y + size - 1) / 64;
    for (int row = y / 64; row <= lastRow; ++row) {
        for (int column = x / 64; column <= lastColumn; ++column) {
            if (TileBlocked(column, row)) return true;
        }
    }
    return false;
}

bool Arena::LineBlocked(Point from, Point to) const {
    const int64_t dx = static_cast<int64_t>(to.x) - from.x;
    const int64_t dy = static_cast<int64_t>(to.y) - from.y;
    // The walk takes one step per 16 pixels along the longer axis, with at least one step. For dx
    // = 100 and dy = -40 that is 6 steps, which gives 7 samples including both end points.
    const int64_t steps = std::max<int64_t>(1, std::max(std::llabs(dx), std::llabs(dy)) / 16);
    for (int64_t i = 0; i <= steps; ++i) {
        const int32_t x = static_cast<int32_t>(from.x + dx * i / steps);
        const int32_t y = static_cast<int32_t>(from.y + dy * i / steps);
        if (PointBlocked(x, y)) return true;
    }
    return false;
}

int Arena::TileIndex(Point p) const {
    // A point off the map has no tile and yields -1. DistancesTo and the bots rely on that value.
    if (p.x < 0 || p.y < 0) return -1;
    const int column = p.x / 64;
    const int row = p.y / 64;
    if (column >= columns_ || row >= rows_) return -1;
    return row * columns_ + column;
}

// This is a breadth-first search outward from the goal tile. Moves are symmetric, so each distance
// is also the step count from that tile to the goal. A cell gets its distance before it is queued,
// so each cell is queued at most once and `tail` never passes the cell count.
void Arena::DistancesTo(Point goal, std::vector<int32_t>& distance,
                        std::vector<int32_t>& queue) const {
    const size_t cells = blocked_.size();
    distance.assign(cells, -1);
    queue.resize(cells);
    const int start = TileIndex(goal);
    // A goal off the map leaves every entry at -1.
    if (start < 0) return;
    size_t head = 0;
    size_t tail = 0;
    // The goal tile gets 0 even when it blocks. Its neighbours are still searched from it.
    distance[static_cast<size_t>(start)] = 0;
    queue[tail++] = start;
    while (head < tail) {
        const int cell = queue[head++];
        const int column = cell % columns_;
        const int row = cell / columns_;
        const int next[4][2] = {
            {column + 1, row}, {column - 1, row}, {column, row + 1}, {column, row - 1}};
        for (const auto& n : next) {
            if (TileBlocked(n[0], n[1])) continue;
            const size_t index = static_cast<size_t>(n[1] * columns_ + n[0]);
            // A cell that already has a distance keeps it: in breadth-first order, the first
            // distance found is the smallest.
            if (distance[index] >= 0) continue;
            distance[index] = distance[static_cast<size_t>(cell)] + 1;
            queue[tail++] = static_cast<int32_t>(index);
        }
    }
}

}  // namespace server
