// Building an item list from rows.
#include "frontend/item_table.h"

void AddItemRows(InterfaceItemList& items, std::span<const ItemRow> rows, RECT captionRect,
                 const char* (*initialText)(int id)) {
    // Fills the fields a button and a text box share, then adds a button, or a text box when
    // textBox is set.
    for (const ItemRow& row : rows) {
        InterfaceItemDesc desc;
        desc.id = row.id;
        desc.group = row.group;
        desc.bounds = row.bounds;
        desc.bitmap = row.bitmap;
        desc.captionRect = captionRect;
        desc.caption = row.caption;
        // Buttons ignore entryRect and capacity.
        if (!row.textBox) {
            items.AddButton(desc);
            continue;
        }
        desc.entryRect = row.entryRect;
        // A null callback gives every text box a null initial text, which the header calls empty.
        desc.initialText = initialText != nullptr ? initialText(row.id) : nullptr;
        desc.font = 0;
        desc.capacity = row.capacity;
        items.AddTextBox(desc);
    }
}
