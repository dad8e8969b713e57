// Interface items: buttons and text boxes grouped into pages, with mouse hover and click, keyboard
// focus with Up and Down, Enter, and typing. Update returns the id of the item that fired.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "present/image.h"
#include "present/rect.h"

// The creation record a screen fills and passes to AddButton or AddTextBox; the item copies it.
struct InterfaceItemDesc {
    int id = 0;     // > 0, unique within the list; what Update returns when the item fires
    int group = 0;  // the page, > 0
    int flags = 0;
    RECT bounds;                   // where the item is drawn and where the mouse hits it
    const char* bitmap = nullptr;  // three cells stacked vertically
    RECT captionRect;
    const char* caption = nullptr;  // the tooltip, shown while highlighted
    RECT entryRect;                 // text box: where the text is drawn
    const char* initialText = nullptr;
    uint8_t font = 0;
    int capacity = 0;  // text box: typing keeps the text below this many characters
};

enum : int {
    ItemActive = 1,       // receives input: a text box being edited, a button in the frame it fires
    ItemHighlighted = 2,  // has the focus: under the mouse or reached with Up/Down
};

class InterfaceItem {
public:
    explicit InterfaceItem(const InterfaceItemDesc& desc);
    virtual ~InterfaceItem();
    InterfaceItem(const InterfaceItem&) = delete;
    InterfaceItem& operator=(const InterfaceItem&) = delete;

    virtual int GetFlags() { return flags; }
    virtual int SetFlags(int value);
    virtual const char* GetText() = 0;
    virtual void SetText(const char* text) = 0;
    // One frame of input for the active item; returns its id when it fires, else 0.
    virtual int HandleInput(bool clicked) = 0;
    virtual void Draw() = 0;

    // All four edges count as inside.
    bool Contains(int x, int y) const;

    int id;
    int group;
    int flags;
    RECT bounds;
    Image image;
    int cellHeight = 0;
    RECT captionRect;
    std::optional<std::string> caption;
    InterfaceItem* prev = nullptr;
    InterfaceItem* next = nullptr;

protected:
    // Draws cell `cell` of the image at the item's place, and the caption when asked.
    void DrawCell(int cell, bool keyed, bool withCaption);
};

class Button : public InterfaceItem {
public:
    explicit Button(const InterfaceItemDesc& desc);
    const char* GetText() override { return nullptr; }
    void SetText(const char*) override {}
    int HandleInput(bool clicked) override;
    void Draw() override;
};

class TextBox : public InterfaceItem {
public:
    explicit TextBox(const InterfaceItemDesc& desc);
    const char* GetText() override { return text.get(); }
    // Replaces the text; a text of `capacity` characters or more leaves the box empty.
    void SetText(const char* value) override;
    int HandleInput(bool clicked) override;
    void Draw() override;

    RECT entryRect;
    std::unique_ptr<char[]> text;  // capacity + 1 characters, NUL-terminated
    uint8_t font;
    int capacity;
    int length = 0;
};

class InterfaceItemList {
public:
    InterfaceItemList() = default;
    ~InterfaceItemList() { DeleteAll(); }
    InterfaceItemList(const InterfaceItemList&) = delete;
    InterfaceItemList& operator=(const InterfaceItemList&) = delete;

    // An empty list (deleting any items it still holds).
    void Clear();
    void DeleteAll();
    // desc.id, or 0 when an item with that id exists (nothing is added).
    int AddButton(const InterfaceItemDesc& desc);
    int AddTextBox(const InterfaceItemDesc& desc);
    InterfaceItem* Find(int id);
    // Shows a page; one with no items (or 0) shows every item.
    void SelectGroup(int group);
    // Moves the focus to an item of the shown page.
    void SetActive(int id);
    // One frame of input; the id of the item that fired, or 0.
    int Update();
    void DrawPage();
    void DrawGroup(int group);
    const char* GetText(int id);
    int SetText(int id, const char* text);

    InterfaceItem* first = nullptr;
    InterfaceItem* pageFirst = nullptr;
    int group = 0;
    int activeId = 0;
    int focusId = 0;

private:
    int Insert(std::unique_ptr<InterfaceItem> item);
    // The item `id` among the shown page (all items when no page is selected), or null.
    InterfaceItem* FindOnPage(int id);
    // The page's last item: the last one of pageFirst's run of its group.
    InterfaceItem* PageLast();
    bool OnPage(const InterfaceItem* item) const;
    void MoveFocus(InterfaceItem* to);
};
