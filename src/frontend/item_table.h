// The rows from which the menu and the lobby build their interface items.
#pragma once

#include <span>

#include "present/interface_items.h"
#include "present/rect.h"

struct ItemRow {
    int id;
    int group;
    bool textBox;
    RECT bounds;
    const char* bitmap;
    const char* caption;
    RECT entryRect;  // text boxes only
    int capacity;    // text boxes only
};

// Adds the rows in order, every caption drawn in `captionRect`; text boxes start with the text
// `initialText` gives for their id (null for empty) and use font 0.
void AddItemRows(InterfaceItemList& items, std::span<const ItemRow> rows, RECT captionRect,
                 const char* (*initialText)(int id));
