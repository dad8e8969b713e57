// The object layers: decoding codes, depth order within a layer, layer order, the lock.
#include "world/object_layers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Packs a code: low byte 'Q', layer at bit 8, depth key at bit 14, attribute at bit 20. Because
// the decoder ignores bits 10 to 13 and 26 to 31, the layer can use at most bits 8 and 9.
uint32_t LayerCode(uint32_t layer, uint32_t depthKey, uint32_t attribute = 0) {
    return 'Q' | layer << 8 | depthKey << 14 | attribute << 20;
}

// The layer's objects front to back, checking the back links on the way.
std::vector<MapObject*> Objects(const LayerNode& node) {
    std::vector<MapObject*> objects;
    MapObject* previous = nullptr;
    for (MapObject* o = node.first; o != nullptr; o = o->next) {
        EXPECT_EQ(o->prev, previous);
        objects.push_back(o);
        previous = o;
    }
    EXPECT_EQ(node.last, previous);
    return objects;
}

TEST(ObjectLayers, DecodesTheCodesBitFieldsAndIgnoresTheUnusedBits) {
    const uint32_t code = LayerCode(3, 42, 61);
    const MapObject plain(code, 10, -20);
    EXPECT_EQ(plain.layer, 3);
    EXPECT_EQ(plain.depthKey, 42);
    EXPECT_EQ(plain.attribute, 61);
    EXPECT_EQ(plain.x, 10);
    EXPECT_EQ(plain.y, -20);
    EXPECT_EQ(plain.compare, &CompareDepth);
    // Setting the ignored bits 10 to 13 and 26 to 31 must leave layer, depth key and attribute
    // unchanged.
    const MapObject noisy(code | 0xF << 10 | 0x3Fu << 26, 10, -20);
    EXPECT_EQ(noisy.layer, plain.layer);
    EXPECT_EQ(noisy.depthKey, plain.depthKey);
    EXPECT_EQ(noisy.attribute, plain.attribute);
}

TEST(ObjectLayers, EqualKeysKeepTheirInsertionOrder) {
    ObjectLayerList list;
    const struct {
        uint32_t key;
        int32_t x;
    } adds[] = {{5, 1}, {3, 2}, {5, 3}, {9, 4}};
    // All four codes share layer 1, so they build a single node. Objects are kept in ascending
    // depth key, and an equal key goes after those already present, so x 1 stays ahead of x 3.
    for (const auto& add : adds) ASSERT_TRUE(list.Add(LayerCode(1, add.key), add.x, 0));
    ASSERT_NE(list.head, nullptr);
    EXPECT_EQ(list.head->next, nullptr);
    std::vector<int32_t> keys, xs;
    for (MapObject* o : Objects(*list.head)) {
        keys.push_back(o->depthKey);
        xs.push_back(o->x);
    }
    EXPECT_EQ(keys, (std::vector<int32_t>{3, 5, 5, 9}));
    EXPECT_EQ(xs, (std::vector<int32_t>{2, 1, 3, 4}));
}

TEST(ObjectLayers, InsertsAtTheFrontTheMiddleAndTheBack) {
    ObjectLayerList list;
    // The repeated key 0 and the extremes 0 and 63 force insertion at the front and at the back as
    // well as in the middle.
    for (uint32_t key : {10u, 20u, 0u, 15u, 63u, 0u}) list.Add(LayerCode(0, key), 0, 0);
    std::vector<int32_t> keys;
    for (MapObject* o : Objects(*list.head)) keys.push_back(o->depthKey);
    EXPECT_EQ(keys, (std::vector<int32_t>{0, 0, 10, 15, 20, 63}));
}

// A new layer node is put at the head whatever its number. Layer 0 therefore precedes layer 2, and
// the third add joins the existing layer 2 node.
TEST(ObjectLayers, NewLayersGoToTheFront) {
    ObjectLayerList list;
    list.Add(LayerCode(2, 1), 0, 0);
    list.Add(LayerCode(0, 1), 0, 0);
    list.Add(LayerCode(2, 0), 0, 0);
    ASSERT_NE(list.head, nullptr);
    EXPECT_EQ(list.head->layer, 0);
    ASSERT_NE(list.head->next, nullptr);
    EXPECT_EQ(list.head->next->layer, 2);
    EXPECT_EQ(list.head->next->next, nullptr);
    EXPECT_EQ(Objects(*list.head->next).size(), 2u);
}

// Once locked, adding to an existing layer, adding a new layer and inserting a ready-made object
// are all refused. The list keeps its one node and one object.
TEST(ObjectLayers, LockedListRefusesAndStaysUnchanged) {
    ObjectLayerList list;
    list.Add(LayerCode(1, 4), 0, 0);
    list.locked = true;
    EXPECT_FALSE(list.Add(LayerCode(1, 2), 0, 0));
    EXPECT_FALSE(list.Add(LayerCode(3, 2), 0, 0));
    EXPECT_FALSE(list.Insert(std::make_unique<MapObject>(LayerCode(1, 1), 0, 0)));
    EXPECT_EQ(list.head->next, nullptr);
    EXPECT_EQ(Objects(*list.head).size(), 1u);
}

}  // namespace
