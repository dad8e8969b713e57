// The map's layered objects ('Q' objects): up to four layers, each kept in ascending depth order.
#pragma once

#include <cstdint>
#include <memory>

struct MapObject;

// The ordering used on insertion: true when a lies strictly before b.
using MapObjectCompare = bool (*)(const MapObject& a, const MapObject& b);

// True when a's depth key is less than b's.
bool CompareDepth(const MapObject& a, const MapObject& b);

struct MapObject {
    // Decodes the code's bit fields: layer (bits 8-9), depth key (14-19), attribute (20-25).
    MapObject(uint32_t code, int32_t x, int32_t y);

    MapObject* next = nullptr;
    MapObject* prev = nullptr;
    MapObjectCompare compare = CompareDepth;
    int32_t x = 0;
    int32_t y = 0;
    int32_t depthKey = 0;
    int32_t layer = 0;
    int32_t attribute = 0;
};

struct LayerNode {
    LayerNode* next = nullptr;
    int32_t layer = 0;
    MapObject* first = nullptr;
    MapObject* last = nullptr;
};

// The layer nodes, newest layer first. Owns every node and object and frees them with itself.
class ObjectLayerList {
public:
    ObjectLayerList() = default;
    ~ObjectLayerList();
    ObjectLayerList(const ObjectLayerList&) = delete;
    ObjectLayerList& operator=(const ObjectLayerList&) = delete;

    // Creates an object from a map code and position and inserts it; false (nothing created)
    // while locked.
    bool Add(uint32_t code, int32_t x, int32_t y);

    // Inserts after every object of the same layer whose key is not greater; false while locked,
    // in which case the object is discarded and the list is unchanged.
    bool Insert(std::unique_ptr<MapObject> object);

    LayerNode* head = nullptr;
    bool locked = false;
};
