// The map parses in the client's map file format, every tile number is in the tile strip, each
// team has its depot, repair point and eight spawn spots on open ground, every one of them can be
// driven to from every other, and the field is fenced by its rim so nothing drives off the grid.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "run_folder.h"
#include "world/tile_rules.h"

namespace asset_tests {
namespace {

class MapFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadMap(map_)); }

    // The tile under a world position, or -1 outside the grid.
    int TileUnder(int x, int y) const {
        if (x < 0 || y < 0 || x / 64 >= map_.width || y / 64 >= map_.height) return -1;
        return map_.TileAt(x / 64, y / 64);
    }

    Map map_;
};

TEST_F(MapFile, IsBigEnoughAndUsesOnlyTilesOfTheStrip) {
    EXPECT_GE(map_.width, 64);
    EXPECT_GE(map_.height, 64);
    for (uint8_t t : map_.grid) ASSERT_LT(t, TileCount);
}

TEST_F(MapFile, EachTeamHasDepotRepairPointAndEightSpawnSpots) {
    int depots[2] = {}, repairs[2] = {}, spawns[2] = {}, layered = 0;
    for (const MapObject& o : map_.objects) {
        const int team = o.TeamLetter() == 'M' ? 0 : 1;
        if (o.Kind() == 'D') ++depots[team];
        if (o.Kind() == 'R') ++repairs[team];
        if (o.Kind() == 'S') ++spawns[team];
        if (o.Kind() == 'Q') ++layered;
    }
    for (int team = 0; team < 2; ++team) {
        EXPECT_GE(depots[team], 1) << "team " << team;
        EXPECT_GE(repairs[team], 1) << "team " << team;
        EXPECT_GE(spawns[team], 8) << "team " << team;
    }
    EXPECT_GT(layered, 0);
}

TEST_F(MapFile, ObjectsStandOnOpenGroundWithTheirWholeBox) {
    for (const MapObject& o : map_.objects) {
        // Items have a 20-pixel box; a vehicle spawned on a spot takes up to 48.
        const int box = o.Kind() == 'S' ? 48 : 20;
        for (int dy : {0, box - 1}) {
            for (int dx : {0, box - 1}) {
                const int tile = TileUnder(o.x + dx, o.y + dy);
                EXPECT_FALSE(TileBlocksVehicle(tile))
                    << o.Kind() << " at " << o.x << ", " << o.y << " is on tile " << tile;
            }
        }
    }
}

TEST_F(MapFile, EveryBaseObjectCanBeDrivenToFromEveryOther) {
    std::vector<bool> reached(map_.grid.size(), false);
    std::deque<int> open;
    const MapObject& start = map_.objects.front();
    const int first = start.y / 64 * map_.width + start.x / 64;
    reached[size_t(first)] = true;
    open.push_back(first);
    while (!open.empty()) {
        const int cell = open.front();
        open.pop_front();
        const int c = cell % map_.width, r = cell / map_.width;
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : steps) {
            const int nc = c + step[0], nr = r + step[1];
            if (nc < 0 || nr < 0 || nc >= map_.width || nr >= map_.height) continue;
            const int next = nr * map_.width + nc;
            if (reached[size_t(next)] || TileBlocksVehicle(map_.grid[size_t(next)])) continue;
            reached[size_t(next)] = true;
            open.push_back(next);
        }
    }
    for (const MapObject& o : map_.objects) {
        if (o.Kind() == 'Q') continue;
        EXPECT_TRUE(reached[size_t(o.y / 64 * map_.width + o.x / 64)])
            << o.Kind() << " at " << o.x << ", " << o.y << " cannot be reached";
    }
}

TEST_F(MapFile, TheFieldIsFencedByItsRim) {
    for (int r = 0; r < map_.height; ++r) {
        for (int c = 0; c < map_.width; ++c) {
            const int t = map_.TileAt(c, r);
            const bool border = r == 0 || c == 0 || r == map_.height - 1 || c == map_.width - 1;
            if (border) {
                EXPECT_TRUE(TileBlocksVehicle(t)) << "drivable border cell " << c << ", " << r;
            }
            if (TileBlocksVehicle(t) || border) continue;
            // Open ground meets space only through a rim tile, which shows the cliff.
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    EXPECT_NE(map_.TileAt(c + dc, r + dr), TileVoid) << "at " << c << ", " << r;
                }
            }
        }
    }
}

}  // namespace
}  // namespace asset_tests
