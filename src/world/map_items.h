// Map items: depots and repair points placed by the map, health packs and cargo spawned by the
// server, and explosion effects. Each has a small box, a kind, an id and an animation over a strip
// held by the display's sprite cache.
#pragma once

#include <cstdint>
#include <memory>

#include "world/sprites.h"

enum MapItemKind : int32_t {
    ItemDepot = 0,
    ItemRepair = 1,
    ItemCargo = 2,
    ItemHealthPack = 3,
    ItemExplosion = 5,
};

class MapItem {
public:
    MapItem(const MapItem&) = delete;
    MapItem& operator=(const MapItem&) = delete;

    // The destructors release nothing: the images belong to the sprite cache.
    virtual ~MapItem() = default;
    // Whether the item is there: true for every item.
    virtual bool Exists() const = 0;
    // Whether the item stays when something touches it: false for what is picked up.
    virtual bool StaysOnTouch(int32_t unused) const = 0;
    // The item's hit points: health for an item that has health, else 1.
    virtual int32_t HitPoints(int32_t unused) const = 0;

    MapItem* next = nullptr;  // the following item in the MapItemList
    int32_t kind = 0;
    int32_t x = 0;  // top-left corner in world pixels
    int32_t y = 0;
    int32_t boxWidth = 20;
    int32_t boxHeight = 20;
    uint32_t id = 0;
    int32_t team = 0;  // depots and repair points only
    bool hasHealth = false;
    int16_t maxHealth = 0;
    int16_t health = 0;
    SpriteAnimation animation;

protected:
    // Acquires the strip from the sprite cache; an item whose strip does not load is never drawn.
    MapItem(MapItemKind kind, int32_t x, int32_t y, uint32_t id, int32_t team,
            const char* imagePath, int32_t frameSize, bool loop);
};

class HealthPack : public MapItem {
public:
    HealthPack(int32_t x, int32_t y, uint32_t id);
    bool Exists() const override { return true; }
    bool StaysOnTouch(int32_t) const override { return false; }
    int32_t HitPoints(int32_t) const override { return 1; }
};

class CargoItem : public MapItem {
public:
    CargoItem(int32_t x, int32_t y, uint32_t id, float amount);
    bool Exists() const override { return true; }
    bool StaysOnTouch(int32_t) const override { return false; }
    int32_t HitPoints(int32_t) const override { return 1; }

    float cargoAmount = 0.0f;
};

// Plays its eight frames once; the world view removes it after the last one.
class ExplosionEffect : public MapItem {
public:
    ExplosionEffect(int32_t x, int32_t y, uint32_t id);
    bool Exists() const override { return true; }
    bool StaysOnTouch(int32_t) const override { return true; }
    int32_t HitPoints(int32_t) const override { return 1; }
};

class DepotItem : public MapItem {
public:
    DepotItem(int32_t x, int32_t y, uint32_t id, int32_t team);
    bool Exists() const override { return true; }
    bool StaysOnTouch(int32_t) const override { return true; }
    int32_t HitPoints(int32_t) const override { return 1; }
};

class RepairItem : public MapItem {
public:
    RepairItem(int32_t x, int32_t y, uint32_t id, int32_t team);
    bool Exists() const override { return true; }
    bool StaysOnTouch(int32_t) const override { return true; }
    int32_t HitPoints(int32_t) const override { return hasHealth ? health : 1; }
};

// The items of the map, newest first. Items leave it by Unlink, Remove or Clear, and whatever is
// still in it when it is destroyed is deleted with it.
class MapItemList {
public:
    MapItemList() = default;
    ~MapItemList() { Clear(); }
    MapItemList(const MapItemList&) = delete;
    MapItemList& operator=(const MapItemList&) = delete;

    // Creates the item a map code names (ExplosionCode, or a 'D' or 'R' object) at the front;
    // false, creating nothing, for any other code.
    bool Add(uint32_t code, int32_t x, int32_t y);
    // Puts an item built by the caller at the front.
    void Insert(std::unique_ptr<MapItem> item);
    // The first item from the front with that id, or none.
    MapItem* FindById(uint32_t id) const;
    // Takes the item out and hands it back; none (and the list unchanged) when it is not in it.
    std::unique_ptr<MapItem> Unlink(MapItem* item);
    // Unlinks and deletes the item with that id; false when no item has it.
    bool Remove(uint32_t id);
    // Deletes every item.
    void Clear();

    MapItem* head = nullptr;
};
