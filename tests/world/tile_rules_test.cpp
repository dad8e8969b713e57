// The tile rule that the server and the map generator share.
#include "world/tile_rules.h"

#include <gtest/gtest.h>

#include "world/map_file.h"

namespace {

TEST(TileRules, OpenGroundBlockingTilesAndTheEdgeOfTheMap) {
    // Two rows of three: an open row over a row with one wall in the middle.
    const std::vector<uint8_t> grid = {0, 7, 1, 2, 8, 255};
    const struct {
        int32_t x;
        int32_t y;
        bool blocked;
    } cases[] = {
        {0, 0, false},   {191, 63, false}, {64, 64, true},        {127, 127, true},
        {63, 64, false}, {128, 64, true},  {-1, 10, true},        {10, -1, true},
        {192, 0, true},  {0, 128, true},   {2147483647, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WorldPointBlocked(grid, 3, 2, TileSize, c.x, c.y), c.blocked)
            << c.x << "," << c.y;
    // A grid shorter than its stated size blocks where it has no cells.
    EXPECT_TRUE(WorldPointBlocked({0, 0}, 3, 2, TileSize, 150, 100));
}

}  // namespace
