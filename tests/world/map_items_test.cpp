// Map items: what each code creates, with which image and animation, and the item list.
#include "world/map_items.h"

#include <gtest/gtest.h>

#include "world/map_codes.h"
#include "world_fixture.h"

namespace {

using world_test::WorldFixture;

// Every test here writes all sprite files first, so items built from codes can load their images.
class MapItems : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        WriteAllSprites();
    }
};

struct AddCase {
    const char* name;
    uint32_t code;
    int32_t kind;
    uint32_t id;
    int32_t team;
    const char* image;
    int32_t frameSize;
    bool loop;
    bool hasHealth;
};

void PrintTo(const AddCase& c, std::ostream* os) {
    *os << c.name;
}

class AddByCode : public MapItems, public ::testing::WithParamInterface<AddCase> {};

// The item is added at (64, -32) to check that a negative y is kept. Every code expects a 20 by 20
// box and 8 frames of 0.07 s starting at frame 0. Health and max health are 2500 only for kinds
// that carry health, otherwise 0.
TEST_P(AddByCode, CreatesTheItemTheCodeNames) {
    const AddCase& c = GetParam();
    MapItemList list;
    ASSERT_TRUE(list.Add(c.code, 64, -32));
    MapItem* item = list.head;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, c.kind);
    EXPECT_EQ(item->id, c.id);
    EXPECT_EQ(item->team, c.team);
    EXPECT_EQ(item->x, 64);
    EXPECT_EQ(item->y, -32);
    EXPECT_EQ(item->boxWidth, 20);
    EXPECT_EQ(item->boxHeight, 20);
    ASSERT_NE(item->animation.image, nullptr);
    EXPECT_EQ(item->animation.image->path, c.image);
    EXPECT_EQ(item->animation.frameWidth, c.frameSize);
    EXPECT_EQ(item->animation.frameHeight, c.frameSize);
    EXPECT_EQ(item->animation.loop, c.loop);
    EXPECT_EQ(item->animation.frameCount, 8);
    EXPECT_EQ(item->animation.frameTime, 0.07f);
    EXPECT_EQ(item->animation.frame, 0);
    EXPECT_EQ(item->hasHealth, c.hasHealth);
    EXPECT_EQ(item->health, c.hasHealth ? 2500 : 0);
    EXPECT_EQ(item->maxHealth, c.hasHealth ? 2500 : 0);
}

// The explosion uses a 64-pixel, non-looping strip under a different path. The other items use
// 20-pixel looping frames. A depot's id is its whole code, including bits above the second byte.
// The team is 1 for a second byte of 1 or a lower-case 'm', and 0 for 'M'.
INSTANTIATE_TEST_SUITE_P(
    MapItems, AddByCode,
    ::testing::Values(AddCase{"Explosion", ExplosionCode, ItemExplosion, 1337, 0,
                              "bitmaps/game/eff_explosion.bmp", 64, false, false},
                      // 0x144: low byte 'D', second byte 1.
                      AddCase{"DepotOfTeamOne", 324, ItemDepot, 324, 1, "BITMAPS\\healthItem.bmp",
                              20, true, false},
                      AddCase{"DepotOfTeamZero", 'D' | 'M' << 8, ItemDepot, 'D' | 'M' << 8, 0,
                              "BITMAPS\\healthItem.bmp", 20, true, false},
                      AddCase{"LowerCaseLetterIsTeamOne", 'D' | 'm' << 8 | 7u << 16, ItemDepot,
                              'D' | 'm' << 8 | 7u << 16, 1, "BITMAPS\\healthItem.bmp", 20, true,
                              false},
                      AddCase{"RepairPoint", 'R' | 'M' << 8, ItemRepair, 'R' | 'M' << 8, 0,
                              "BITMAPS\\healthItem.bmp", 20, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapItems, OtherCodesCreateNothing) {
    MapItemList list;
    // The codes are zero, a lone 'Q', an 'S' 'M' object code, a lone lower-case 'd', the
    // neighbours of 1337, and 0x1337. Add returns false for each, and the list stays empty.
    for (uint32_t code : {0u, 'Q' | 0u, 'S' | 'M' << 8 | 0u, 'd' | 0u, 1336u, 1338u, 0x1337u})
        EXPECT_FALSE(list.Add(code, 0, 0)) << code;
    EXPECT_EQ(list.head, nullptr);
}

// The third constructor argument is the id, as FindById relies on in a later test. The pack and
// the cargo must resolve their exact backslash image paths.
TEST_F(MapItems, SpawnedItemsUseTheirExactImageNames) {
    HealthPack pack(1, 2, 40);
    CargoItem cargo(3, 4, 41, 10.0f);
    ASSERT_NE(pack.animation.image, nullptr);
    ASSERT_NE(cargo.animation.image, nullptr);
    EXPECT_EQ(pack.animation.image->path, "BITMAPS\\game\\health.bmp");
    EXPECT_EQ(cargo.animation.image->path, "BITMAPS\\game\\cargo.bmp");
    EXPECT_EQ(pack.kind, ItemHealthPack);
    EXPECT_EQ(cargo.kind, ItemCargo);
    EXPECT_EQ(cargo.cargoAmount, 10.0f);
    EXPECT_TRUE(pack.animation.loop);
}

TEST_F(MapItems, ItemWhoseImageDoesNotLoadExistsButDrawsNothing) {
    // Removes the health image from the temporary directory, then clears the cached path lookups
    // so the deleted file is not found through an earlier resolution.
    std::remove((dir_.Path() + "/bitmaps/game/health.bmp").c_str());
    platform::ForgetResolvedPaths();
    HealthPack pack(1, 2, 40);
    EXPECT_EQ(pack.animation.image, nullptr);
    const Image* image = nullptr;
    RECT source{};
    // The item still exists with a null image, and Advance reports that there is nothing to draw.
    EXPECT_FALSE(pack.animation.Advance(0.07f, &image, &source));
}

TEST_F(MapItems, FindUnlinkRemoveAndClear) {
    MapItemList list;
    // Clear on an already empty list must leave head null.
    list.Clear();
    EXPECT_EQ(list.head, nullptr);
    list.Insert(std::make_unique<HealthPack>(0, 0, 1));
    list.Insert(std::make_unique<CargoItem>(0, 0, 2, 10.0f));
    list.Insert(std::make_unique<HealthPack>(0, 0, 3));
    // Insert puts each item at the head, so the order is now 1 (newest), 3, 2, 1 (oldest).
    // FindById returns the first match from the head, which is the newest id 1.
    list.Insert(std::make_unique<HealthPack>(0, 0, 1));
    MapItem* newest = list.head;
    EXPECT_EQ(list.FindById(1), newest);
    EXPECT_EQ(list.FindById(9), nullptr);

    HealthPack stranger(0, 0, 7);
    // Unlinking an item that is not in the list, or a null pointer, returns null and leaves the
    // list intact.
    EXPECT_EQ(list.Unlink(&stranger), nullptr);
    EXPECT_EQ(list.Unlink(nullptr), nullptr);

    MapItem* middle = list.FindById(2);
    // Unlink hands ownership back and clears the item's next link. The items on either side are
    // joined, so 3 now points to the oldest 1.
    std::unique_ptr<MapItem> unlinked = list.Unlink(middle);
    EXPECT_EQ(unlinked.get(), middle);
    EXPECT_EQ(unlinked->next, nullptr);
    EXPECT_EQ(list.FindById(2), nullptr);
    ASSERT_NE(list.FindById(3)->next, nullptr);
    EXPECT_EQ(list.FindById(3)->next->id, 1u);  // relinked past the unlinked item

    EXPECT_TRUE(list.Remove(1));  // the newest of the two with id 1
    EXPECT_NE(list.head, newest);
    EXPECT_EQ(list.head->id, 3u);
    // The second call removes the remaining id 1. The third finds none and returns false.
    EXPECT_TRUE(list.Remove(1));
    EXPECT_FALSE(list.Remove(1));
    list.Clear();
    EXPECT_EQ(list.head, nullptr);
}

}  // namespace
