// Sorting the map's layered objects into their layers by depth key.
#include "world/object_layers.h"

bool CompareDepth(const MapObject& a, const MapObject& b) {
    return a.depthKey < b.depthKey;
}

// Each field is masked, so layer runs 0 to 3 and the other two fields run 0 to 63.
MapObject::MapObject(uint32_t code, int32_t x, int32_t y)
    : x(x),
      y(y),
      depthKey(static_cast<int32_t>((code >> 14) & 0x3F)),
      layer(static_cast<int32_t>((code >> 8) & 0x3)),
      attribute(static_cast<int32_t>((code >> 20) & 0x3F)) {}

ObjectLayerList::~ObjectLayerList() {
    while (head != nullptr) {
        LayerNode* nextNode = head->next;
        // Objects are freed along each layer's next chain before the node that holds them.
        for (MapObject* object = head->first; object != nullptr;) {
            MapObject* nextObject = object->next;
            delete object;
            object = nextObject;
        }
        delete head;
        head = nextNode;
    }
}

bool ObjectLayerList::Add(uint32_t code, int32_t x, int32_t y) {
    // Checked here too, so a locked list allocates nothing.
    if (locked) return false;
    return Insert(std::make_unique<MapObject>(code, x, y));
}

bool ObjectLayerList::Insert(std::unique_ptr<MapObject> owned) {
    if (locked) return false;
    MapObject* object = owned.release();
    LayerNode* node = head;
    while (node != nullptr && node->layer != object->layer) node = node->next;
    if (node == nullptr) {
        node = new LayerNode{head, object->layer, nullptr, nullptr};
        head = node;
    }
    if (node->first == nullptr) {
        node->first = node->last = object;
        return true;
    }
    MapObject* before = node->first;
    while (before != nullptr && !object->compare(*object, *before)) before = before->next;
    if (before == nullptr) {
        object->prev = node->last;
        node->last->next = object;
        node->last = object;
    } else {
        object->next = before;
        object->prev = before->prev;
        if (before->prev != nullptr) {
            before->prev->next = object;
        } else {
            node->first = object;
        }
        before->prev = object;
    }
    return true;
}
