// Loading the map: sizes, grid, tile strip, routing of the placed objects, and refused files.
#include "world/tile_map.h"

#include <gtest/gtest.h>

#include <vector>

#include "map_file_builder.h"
#include "present/display.h"
#include "world/map_codes.h"
#include "world/map_items.h"
#include "world/object_layers.h"
#include "world/spot_list.h"
#include "world/world_lists.h"
#include "world_fixture.h"

namespace {

using world_test::BuildMapFile;
using world_test::Code;
using world_test::MapFileBytes;
using world_test::PutU16;
using world_test::PutU32;

// Points the three global object lists at this fixture's own lists, so LoadMap routes placed
// objects where the tests can read them. TearDown nulls the globals before the members they point
// at are destroyed.
class LoadingMaps : public world_test::WorldFixture {
protected:
    // WriteAllSprites also writes maps/TD01.bmp, a 64-wide strip of four frames, which the loaded
    // map is expected to use as its tile strip.
    void SetUp() override {
        WorldFixture::SetUp();
        WriteAllSprites();
        TheMapItemList = &items_;
        TheObjectLayerList = &layers_;
        TheSpotList = &spots_;
    }
    void TearDown() override {
        TheMapItemList = nullptr;
        TheObjectLayerList = nullptr;
        TheSpotList = nullptr;
        WorldFixture::TearDown();
    }
    // Every test writes to the same path, and ForgetResolvedPaths follows each write, the same
    // order WriteStrip keeps.
    void WriteMap(const std::string& bytes) {
        dir_.WriteFile("maps/VK00.map", bytes);
        platform::ForgetResolvedPaths();
    }

    MapItemList items_;
    ObjectLayerList layers_;
    SpotList spots_;
};

// BuildMapFile takes height 10, then width 20, so the grid has 200 cells. Setting only the last
// cell to 3 shows the grid is copied whole and in order.
TEST_F(LoadingMaps, TwentyByTenMapWithEveryKindOfObject) {
    std::vector<uint8_t> grid(200);
    grid[199] = 3;
    // Packs 'Q' into the low byte, 2 from bit 8 and 5 from bit 14. The test expects these to come
    // back as layer 2 and depth key 5.
    const uint32_t layered = 'Q' | 2u << 8 | 5u << 14;
    WriteMap(BuildMapFile({{Code('S', 'M'), 1, 2},
                           {Code('S', 'R'), 3, 4},
                           {layered, 5, 6},
                           {Code('D', 'M'), 7, 8},
                           {ExplosionCode, 9, 10},
                           {Code('X'), 11, 12},
                           {Code('R', 1), 13, 14}},
                          10, 20, grid)
                 .bytes);
    TileMap map;
    // ASSERT rather than EXPECT, because every later check reads state that only a successful load
    // fills.
    ASSERT_EQ(LoadMap(map, "maps/VK00.map"), 0);
    EXPECT_TRUE(map.loaded);
    EXPECT_EQ(map.width, 20);
    EXPECT_EQ(map.height, 10);
    // The pixel sizes are the tile counts times the strip's 64-pixel width: 20 × 64 = 1280 and 10
    // × 64 = 640.
    EXPECT_EQ(map.widthPx, 1280);
    EXPECT_EQ(map.heightPx, 640);
    EXPECT_EQ(map.grid, grid);
    EXPECT_EQ(map.tileImage.path, "maps/TD01.bmp");
    EXPECT_EQ(map.tileImage.width, 64);
    ASSERT_NE(map.tileImage.surface, nullptr);
    EXPECT_TRUE(map.tileImage.surface->colorKeyed);

    // Spots: routed in reverse file order and prepended, so they end in file order.
    ASSERT_EQ(spots_.count, 2);
    EXPECT_EQ(spots_.head->x, 1);
    EXPECT_TRUE(spots_.head->team0);
    EXPECT_FALSE(spots_.head->team1);
    EXPECT_EQ(spots_.head->next->x, 3);
    EXPECT_FALSE(spots_.head->next->team0);
    EXPECT_TRUE(spots_.head->next->team1);

    ASSERT_NE(layers_.head, nullptr);
    EXPECT_EQ(layers_.head->layer, 2);
    EXPECT_EQ(layers_.head->first->depthKey, 5);
    EXPECT_EQ(layers_.head->first->x, 5);

    // Items in file order too: depot, explosion, repair point; the 'X' created nothing.
    std::vector<uint32_t> ids;
    // Walks the singly linked item list from its head, so ids comes out in list order.
    for (MapItem* item = items_.head; item != nullptr; item = item->next) ids.push_back(item->id);
    EXPECT_EQ(ids, (std::vector<uint32_t>{Code('D', 'M'), ExplosionCode, Code('R', 1)}));
    EXPECT_EQ(items_.head->team, 0);
    EXPECT_EQ(items_.head->next->x, 9);
    EXPECT_EQ(items_.head->next->next->team, 1);
}

// The file is written as maps/VK00.map, so the backslash separator and the changed case must both
// resolve to it.
TEST_F(LoadingMaps, NameResolvesWithEitherSeparatorAndAnyCase) {
    WriteMap(BuildMapFile({}, 1, 1).bytes);
    TileMap map;
    EXPECT_EQ(LoadMap(map, "MAPS\\vk00.MAP"), 0);
    EXPECT_TRUE(map.loaded);
}

// With all three list pointers null, a file holding a spot, a depot and a layered object still
// loads. The 2 × 2 grid gives 4 cells.
TEST_F(LoadingMaps, WithoutListsTheGridStillLoads) {
    TheMapItemList = nullptr;
    TheObjectLayerList = nullptr;
    TheSpotList = nullptr;
    WriteMap(BuildMapFile({{Code('S'), 0, 0}, {Code('D'), 0, 0}, {'Q', 0, 0}}, 2, 2).bytes);
    TileMap map;
    EXPECT_EQ(LoadMap(map, "maps/VK00.map"), 0);
    EXPECT_EQ(map.grid.size(), 4u);
}

// Builds eight broken variants of one good file: one byte short, one byte extra, two 32-bit words
// in the trailer overwritten, and four 16-bit fields in the object and layer chunks overwritten.
// The layer-chunk fields at +6 and +8 are set to 0 and to 0xFFFF.
TEST_F(LoadingMaps, RefusedFilesLeaveTheMapAsItWasAndRouteNothing) {
    const MapFileBytes good = BuildMapFile({{Code('S', 'M'), 1, 2}, {Code('D', 'M'), 3, 4}}, 3, 4);
    std::vector<std::string> broken;
    broken.push_back(good.bytes.substr(0, good.bytes.size() - 1));
    broken.push_back(good.bytes + "x");
    for (auto [offset, value] : std::vector<std::pair<size_t, uint32_t>>{
             {good.trailer + 8, 0xFFFFFFFF}, {good.trailer + 4, 0x7FFFFFFF}}) {
        broken.push_back(good.bytes);
        PutU32(broken.back(), offset, value);
    }
    for (auto [offset, value] :
         std::vector<std::pair<size_t, uint16_t>>{{good.objectChunk + 4, 0xFFFF},
                                                  {good.layerChunk + 6, 0},
                                                  {good.layerChunk + 8, 0},
                                                  {good.layerChunk + 6, 0xFFFF}}) {
        broken.push_back(good.bytes);
        PutU16(broken.back(), offset, value);
    }
    // Each variant starts from a map that claims to be loaded, with width 7 and widthPx 448 (7 ×
    // 64). A refusal must clear loaded and the grid, keep those sizes, and route no spots or
    // items. `<< i` names the failing variant.
    for (size_t i = 0; i < broken.size(); ++i) {
        WriteMap(broken[i]);
        TileMap map;
        map.loaded = true;
        map.width = 7;
        map.widthPx = 448;
        EXPECT_EQ(LoadMap(map, "maps/VK00.map"), 1) << i;
        EXPECT_FALSE(map.loaded);
        EXPECT_EQ(map.width, 7);
        EXPECT_EQ(map.widthPx, 448);
        EXPECT_TRUE(map.grid.empty());
        EXPECT_EQ(spots_.head, nullptr);
        EXPECT_EQ(items_.head, nullptr);
    }
    TileMap map;
    // A missing file and a null name are refused with the same return value, 1.
    EXPECT_EQ(LoadMap(map, "maps/missing.map"), 1);
    EXPECT_EQ(LoadMap(map, nullptr), 1);
    EXPECT_FALSE(map.loaded);
}

// Unloading frees the grid and the strip surface and zeroes the strip width. The tile and pixel
// sizes stay as loaded: 20 wide and 10 × 64 = 640 high.
TEST_F(LoadingMaps, UnloadFreesGridAndStripButKeepsTheSizes) {
    WriteMap(BuildMapFile({}, 10, 20).bytes);
    TileMap map;
    ASSERT_EQ(LoadMap(map, "maps/VK00.map"), 0);
    UnloadMap(map);
    EXPECT_FALSE(map.loaded);
    EXPECT_TRUE(map.grid.empty());
    EXPECT_EQ(map.tileImage.surface, nullptr);
    EXPECT_EQ(map.tileImage.width, 0);
    EXPECT_EQ(map.width, 20);
    EXPECT_EQ(map.heightPx, 640);
}

}  // namespace
