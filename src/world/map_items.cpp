// Map items: their images and animations by kind, and the item list.
#include "world/map_items.h"

#include "world/map_codes.h"

namespace {

// The file names exactly as the sprite cache keys them, separators and capitals included.
constexpr const char* kDepotImage = "BITMAPS\\healthItem.bmp";
constexpr const char* kCargoImage = "BITMAPS\\game\\cargo.bmp";
constexpr const char* kHealthImage = "BITMAPS\\game\\health.bmp";
constexpr const char* kExplosionImage = "bitmaps/game/eff_explosion.bmp";

// Item strips use 20-pixel frames, matching the default 20 by 20 box; explosions use 64-pixel
// frames.
constexpr int32_t kItemFrame = 20;
constexpr int32_t kExplosionFrame = 64;
constexpr int16_t kRepairHealth = 2500;

}  // namespace

// Each subclass passes its kind, image and frame size here; none of them changes the 20 by 20 box.
MapItem::MapItem(MapItemKind itemKind, int32_t itemX, int32_t itemY, uint32_t itemId,
                 int32_t itemTeam, const char* imagePath, int32_t frameSize, bool loop)
    : kind(itemKind), x(itemX), y(itemY), id(itemId), team(itemTeam) {
    animation.image = AcquireSprite(imagePath);
    animation.loop = loop;
    animation.frameWidth = animation.frameHeight = frameSize;
}

HealthPack::HealthPack(int32_t x, int32_t y, uint32_t id)
    : MapItem(ItemHealthPack, x, y, id, 0, kHealthImage, kItemFrame, true) {}

CargoItem::CargoItem(int32_t x, int32_t y, uint32_t id, float amount)
    : MapItem(ItemCargo, x, y, id, 0, kCargoImage, kItemFrame, true), cargoAmount(amount) {}

ExplosionEffect::ExplosionEffect(int32_t x, int32_t y, uint32_t id)
    : MapItem(ItemExplosion, x, y, id, 0, kExplosionImage, kExplosionFrame, false) {}

DepotItem::DepotItem(int32_t x, int32_t y, uint32_t id, int32_t team)
    : MapItem(ItemDepot, x, y, id, team, kDepotImage, kItemFrame, true) {}

// Repair points are the only items here given health, so their HitPoints reports 2500 until health
// changes.
RepairItem::RepairItem(int32_t x, int32_t y, uint32_t id, int32_t team)
    : MapItem(ItemRepair, x, y, id, team, kDepotImage, kItemFrame, true) {
    hasHealth = true;
    maxHealth = health = kRepairHealth;
}

bool MapItemList::Add(uint32_t code, int32_t x, int32_t y) {
    std::unique_ptr<MapItem> item;
    // ExplosionCode is tested first, and its item always gets ExplosionCode as its id; depots and
    // repair points keep the whole code as id and take the team from its second byte, 'M' giving
    // 0.
    if (code == ExplosionCode) {
        item = std::make_unique<ExplosionEffect>(x, y, ExplosionCode);
    } else if (KindLetterOf(code) == MapKindDepot) {
        item = std::make_unique<DepotItem>(x, y, code, TeamOfCode(code));
    } else if (KindLetterOf(code) == MapKindRepair) {
        item = std::make_unique<RepairItem>(x, y, code, TeamOfCode(code));
    } else {
        return false;
    }
    Insert(std::move(item));
    return true;
}

// A null item is ignored; otherwise the list takes ownership and the item becomes the new head.
void MapItemList::Insert(std::unique_ptr<MapItem> item) {
    if (item == nullptr) return;
    item->next = head;
    head = item.release();
}

MapItem* MapItemList::FindById(uint32_t id) const {
    for (MapItem* item = head; item != nullptr; item = item->next) {
        if (item->id == id) return item;
    }
    return nullptr;
}

std::unique_ptr<MapItem> MapItemList::Unlink(MapItem* item) {
    if (item == nullptr) return nullptr;
    // Walking the links themselves means the head and an inner item need no separate case; an item
    // not in the list leaves the list unchanged.
    MapItem** link = &head;
    while (*link != nullptr && *link != item) link = &(*link)->next;
    if (*link == nullptr) return nullptr;
    *link = item->next;
    item->next = nullptr;
    return std::unique_ptr<MapItem>(item);
}

bool MapItemList::Remove(uint32_t id) {
    // The returned pointer is destroyed at once, deleting the item; with duplicate ids only the
    // one nearest the front goes.
    return Unlink(FindById(id)) != nullptr;
}

// Each Unlink of the head stops at once, and its result is deleted at the end of the statement.
void MapItemList::Clear() {
    while (head != nullptr) Unlink(head);
}
