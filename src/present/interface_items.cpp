// Buttons and text boxes: construction from the record, input and drawing.
#include "present/interface_items.h"

#include <algorithm>
#include <cstring>

#include "platform/key_codes.h"
#include "present/bitmap_font.h"
#include "present/display.h"
#include "present/input.h"

InterfaceItem::InterfaceItem(const InterfaceItemDesc& desc)
    : id(desc.id),
      group(desc.group),
      flags(desc.flags),
      bounds(desc.bounds),
      captionRect(desc.captionRect) {
    // A null caption leaves the optional empty, which DrawCell treats as no tooltip.
    if (desc.caption != nullptr) caption = desc.caption;
    if (desc.bitmap != nullptr) {
        TheDisplay.LoadImage(&image, desc.bitmap);
        TheDisplay.SetColorKey(image);
    }
    // The bitmap holds three equal cells stacked vertically, so a 90-pixel-high image gives
    // 30-pixel cells.
    cellHeight = image.height / 3;
}

InterfaceItem::~InterfaceItem() {
    TheDisplay.ReleaseImage(&image);
}

int InterfaceItem::SetFlags(int value) {
    flags = value;
    return 0;
}

bool InterfaceItem::Contains(int x, int y) const {
    return bounds.left <= x && x <= bounds.right && bounds.top <= y && y <= bounds.bottom;
}

void InterfaceItem::DrawCell(int cell, bool keyed, bool withCaption) {
    // Cell n spans the full width, from n*cellHeight down to (n+1)*cellHeight: with cellHeight 30,
    // cell 2 has top 60 and bottom 90.
    RECT source{0, cell * cellHeight, image.width, (cell + 1) * cellHeight};
    TheDisplay.DrawImageRect(&image, bounds.left, bounds.top, &TheDisplay.screenRect, &source,
                             keyed);
    if (withCaption && caption.has_value()) {
        // The caption is drawn in font 0 into captionRect, which is independent of the item's
        // bounds.
        TheBitmapFont.DrawText(caption->c_str(), 0, &captionRect);
    }
}

Button::Button(const InterfaceItemDesc& desc) : InterfaceItem(desc) {}

int Button::HandleInput(bool clicked) {
    flags &= ~ItemActive;  // a button is active for one frame only
    // A click reaches here only while the button is active, so it fires on the very click that
    // activated it, or on the Enter that did.
    return clicked || TheInput.KeyPressed(platform::DIK_RETURN) ? id : 0;
}

void Button::Draw() {
    bool highlighted = (flags & ItemHighlighted) != 0;
    // Buttons use only cells 0 and 1, drawn keyed, and show the caption while highlighted.
    DrawCell(highlighted ? 1 : 0, true, highlighted);
}

TextBox::TextBox(const InterfaceItemDesc& desc)
    : InterfaceItem(desc),
      entryRect(desc.entryRect),
      font(desc.font),
      capacity(std::max(desc.capacity, 0)) {
    text = std::make_unique<char[]>(static_cast<size_t>(capacity) + 1);
    if (desc.initialText != nullptr) {
        // A starting text longer than the buffer is cut to it.
        length = static_cast<int>(strnlen(desc.initialText, static_cast<size_t>(capacity)));
        std::memcpy(text.get(), desc.initialText, static_cast<size_t>(length));
    }
    text[length] = '\0';
}

void TextBox::SetText(const char* value) {
    text[0] = '\0';
    length = 0;
    if (value == nullptr) return;
    size_t size = strnlen(value, static_cast<size_t>(capacity));
    if (size >= static_cast<size_t>(capacity)) return;
    // The size is below capacity here, so the copy includes the NUL and fits the capacity + 1
    // buffer.
    std::memcpy(text.get(), value, size + 1);
    length = static_cast<int>(size);
}

int TextBox::HandleInput(bool) {
    // With capacity 8 the limit is 7, so typing keeps the text at 6 characters or fewer.
    TheInput.TypeText(text.get(), &length, capacity - 1);
    return 0;
}

void TextBox::Draw() {
    bool active = (flags & ItemActive) != 0;
    bool highlighted = (flags & ItemHighlighted) != 0;
    // Shows cell 2 while being edited, cell 1 while only highlighted, and cell 0 otherwise, drawn
    // unkeyed. The text is then drawn over it in its own font and rectangle.
    DrawCell(active ? 2 : highlighted ? 1 : 0, false, active || highlighted);
    TheBitmapFont.DrawText(text.get(), font, &entryRect);
}
