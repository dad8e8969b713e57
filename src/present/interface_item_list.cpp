// The item list: a ring sorted by page, the shown page, focus and activation.
#include "platform/key_codes.h"
#include "present/input.h"
#include "present/interface_items.h"

void InterfaceItemList::Clear() {
    DeleteAll();
    first = pageFirst = nullptr;
    group = activeId = focusId = 0;
}

void InterfaceItemList::DeleteAll() {
    if (first == nullptr) return;
    // Breaking the ring at the last item turns it into a null-terminated chain, so the loop below
    // deletes each item exactly once.
    first->prev->next = nullptr;  // open the ring
    for (InterfaceItem* item = first; item != nullptr;) {
        // The successor is read before the delete, because the item's next field is gone
        // afterwards.
        InterfaceItem* following = item->next;
        delete item;
        item = following;
    }
    first = pageFirst = nullptr;
    group = activeId = focusId = 0;
}

int InterfaceItemList::AddButton(const InterfaceItemDesc& desc) {
    // A duplicate id is refused before any item is built, so its bitmap is never loaded.
    if (Find(desc.id) != nullptr) return 0;
    return Insert(std::make_unique<Button>(desc));
}

int InterfaceItemList::AddTextBox(const InterfaceItemDesc& desc) {
    if (Find(desc.id) != nullptr) return 0;
    return Insert(std::make_unique<TextBox>(desc));
}

int InterfaceItemList::Insert(std::unique_ptr<InterfaceItem> owned) {
    InterfaceItem* item = owned.release();  // the ring owns its items from here on
    if (first == nullptr) {
        // A single item is its own prev and next, so every walk that stops on returning to first
        // still ends.
        item->prev = item->next = item;
        first = pageFirst = item;
        return item->id;
    }
    // Before the first item of a later page, or at the end of the ring.
    InterfaceItem* before = first;
    // The walk stops at the first item of a higher group, so items of equal group keep insertion
    // order. Example: with groups 1,1,2, a new group-1 item lands after the second 1 and before
    // the 2. A new group-3 item wraps back to first and lands before it, which is the ring's end.
    do {
        if (before->group > item->group) break;
        before = before->next;
    } while (before != first);
    item->next = before;
    item->prev = before->prev;
    before->prev->next = item;
    before->prev = item;
    // Inserting before first places the item at the ring's end, so only a group lower than first's
    // makes it the new start. Example: first has group 2 and the new item group 1; the walk breaks
    // at once and the item becomes first.
    if (item->group < first->group) first = item;
    if (group == 0) pageFirst = first;  // with every item shown the page starts at the ring's start
    return item->id;
}

InterfaceItem* InterfaceItemList::Find(int id) {
    // Ids are positive, so 0 and negatives never match; this lets activeId and focusId use 0 for
    // none.
    if (id <= 0 || first == nullptr) return nullptr;
    InterfaceItem* item = first;
    do {
        if (item->id == id) return item;
        item = item->next;
    } while (item != first);
    return nullptr;
}

bool InterfaceItemList::OnPage(const InterfaceItem* item) const {
    return group == 0 || item->group == group;
}

InterfaceItem* InterfaceItemList::FindOnPage(int id) {
    InterfaceItem* item = Find(id);
    return item != nullptr && OnPage(item) ? item : nullptr;
}

InterfaceItem* InterfaceItemList::PageLast() {
    // With no page selected the whole ring is the page, so its last item is first's predecessor.
    if (group == 0) return first->prev;
    InterfaceItem* last = pageFirst;
    while (last->next != pageFirst && last->next->group == group) last = last->next;
    return last;
}

void InterfaceItemList::SelectGroup(int g) {
    // A non-positive page or an empty list falls back to showing every item.
    if (g <= 0 || first == nullptr) {
        group = 0;
        pageFirst = first;
        return;
    }
    if (g == group) return;
    // Changing page drops the active item, so no item of a hidden page keeps receiving input.
    if (activeId != 0) {
        if (InterfaceItem* active = Find(activeId)) active->flags &= ~ItemActive;
        activeId = 0;
    }
    InterfaceItem* found = nullptr;
    // Groups ascend along the ring. A higher page is searched forward from the current page start
    // up to the ring's end at first; with group 0, pageFirst is first, so the whole ring is
    // searched once. A lower page is searched backward from pageFirst until first is reached.
    if (g >= group) {
        InterfaceItem* item = pageFirst;
        do {
            if (item->group == g) {
                found = item;
                break;
            }
            item = item->next;
        } while (item != first);
    } else {
        // Going backward, the page start is the item of group g whose predecessor has another
        // group.
        for (InterfaceItem* item = pageFirst;; item = item->prev) {
            if (item->group == g && item->prev->group != g) {
                found = item;
                break;
            }
            if (item == first) break;
        }
    }
    // At this point the active item has already been dropped, but the focus is kept.
    if (found == nullptr) {
        group = 0;
        pageFirst = first;
        return;
    }
    pageFirst = found;
    group = g;
    // The focus is cleared only after the page has actually changed.
    if (focusId != 0) {
        if (InterfaceItem* focused = Find(focusId)) focused->flags &= ~ItemHighlighted;
        focusId = 0;
    }
}

void InterfaceItemList::SetActive(int id) {
    // Otherwise the old active item loses its flag, even when the new id turns out not to be on
    // the page.
    if (id == activeId) return;
    if (activeId != 0) {
        if (InterfaceItem* active = Find(activeId)) active->flags &= ~ItemActive;
    }
    // Only items on the shown page can be chosen; the chosen id becomes both active and focused.
    InterfaceItem* item = first != nullptr ? FindOnPage(id) : nullptr;
    if (item == nullptr) return;
    activeId = id;
    focusId = id;
    item->flags &= ItemActive;
}

void InterfaceItemList::MoveFocus(InterfaceItem* to) {
    // Sets only the new item's highlight and the id; callers clear the old item's highlight
    // beforehand.
    to->flags |= ItemHighlighted;
    focusId = to->id;
}

int InterfaceItemList::Update() {
    if (pageFirst == nullptr) return 0;
    const int x = TheInput.cursorX;
    const int y = TheInput.cursorY;
    // Input is sampled once here, so every step of the frame sees the same cursor, click and
    // Enter.
    const bool clicked = TheInput.ButtonPressed(0);
    const bool moved = TheInput.mouse->lX != 0 || TheInput.mouse->lY != 0;
    const bool enter = TheInput.KeyPressed(platform::DIK_RETURN);

    InterfaceItem* hovered = nullptr;
    InterfaceItem* item = pageFirst;
    // The first item under the cursor wins, scanning from the page start. With no page selected,
    // OnPage is always true and the walk covers the whole ring.
    do {
        if (item->Contains(x, y)) {
            hovered = item;
            break;
        }
        item = item->next;
    } while (item != pageFirst && OnPage(item));

    InterfaceItem* active = Find(activeId);
    // An id whose item is gone, or has lost its flag, is forgotten. One case is a button that
    // cleared its own flag in HandleInput.
    if (active != nullptr && (active->flags & ItemActive) == 0) active = nullptr;
    if (active == nullptr) activeId = 0;
    if (active != nullptr) {
        // Enter on an active item ends its activity and reports its id. Because this returns
        // early, the same Enter cannot also activate the focused item below.
        if (enter) {
            active->flags &= ~ItemActive;
            activeId = 0;
            return active->id;
        }
        // A click outside the active item deactivates it; a click inside keeps it for HandleInput
        // at the end.
        if (clicked && !active->Contains(x, y)) {
            active->flags &= ~ItemActive;
            activeId = 0;
        }
    }

    InterfaceItem* focused = Find(focusId);
    if (focused == nullptr) focusId = 0;
    // A click elsewhere takes the focus away; the hover step below may give it to the clicked
    // item.
    if (focused != nullptr && clicked && !focused->Contains(x, y)) {
        focused->flags &= ~ItemHighlighted;
        focusId = 0;
        focused = nullptr;
    }

    // Arrow keys and Enter move or activate the focus only while nothing is active, so a text box
    // being edited keeps them.
    if (activeId == 0) {
        if (TheInput.KeyPressed(platform::DIK_UP)) {
            InterfaceItem* to = pageFirst;
            if (focused != nullptr) {
                focused->flags &= ~ItemHighlighted;
                // Up steps to the previous item of the same group, wrapping to the page's last
                // item. Down wraps to pageFirst, and with no focus both keys start at pageFirst.
                // Example: on a page A,B,C with focus on A, Up goes to C, and Down from C returns
                // to A.
                to = focused->prev->group == focused->group ? focused->prev : PageLast();
            }
            MoveFocus(to);
            focused = to;
        }
        if (TheInput.KeyPressed(platform::DIK_DOWN)) {
            InterfaceItem* to = pageFirst;
            if (focused != nullptr) {
                focused->flags &= ~ItemHighlighted;
                to = focused->next->group == focused->group ? focused->next : pageFirst;
            }
            MoveFocus(to);
            focused = to;
        }
        // Setting activeId here makes HandleInput run in this same frame. A focused button
        // therefore fires at once, since it sees the same Enter.
        if (enter && focused != nullptr) {
            focused->flags |= ItemActive;
            activeId = focusId;
        }
    }

    // Movement or a click lets the hover decide the focus: the hovered item takes it, and with
    // nothing hovered it is dropped. A still mouse leaves the keyboard focus alone.
    if (moved || clicked) {
        if (hovered != nullptr) {
            if (focused != nullptr && focused != hovered) focused->flags &= ~ItemHighlighted;
            MoveFocus(hovered);
            focused = hovered;
        } else if (focused != nullptr) {
            focused->flags &= ~ItemHighlighted;
            focusId = 0;
            focused = nullptr;
        }
        // A click on an item activates it, replacing any other active item.
        if (clicked && focused != nullptr) {
            if (activeId != 0 && activeId != focusId) {
                if (InterfaceItem* previous = Find(activeId)) previous->flags &= ~ItemActive;
            }
            focused->flags |= ItemActive;
            activeId = focusId;
        }
    }

    if (activeId == 0) return 0;
    InterfaceItem* current = Find(activeId);
    // HandleInput runs in every frame an item is active. A text box returns 0 while typing; a
    // button returns its id and clears its own flag.
    return current != nullptr ? current->HandleInput(clicked) : 0;
}

void InterfaceItemList::DrawPage() {
    if (first == nullptr) return;
    // With no page selected, DrawGroup(0) draws the whole ring from first.
    if (group == 0) {
        DrawGroup(0);
        return;
    }
    InterfaceItem* item = pageFirst;
    // Draws from the page start until the group changes or the ring wraps.
    do {
        item->Draw();
        item = item->next;
    } while (item != pageFirst && item->group == group);
}

void InterfaceItemList::DrawGroup(int g) {
    if (first == nullptr) return;
    InterfaceItem* item = first;
    do {
        // A g of 0 draws every item; any other value draws only that group's items, wherever they
        // sit in the ring.
        if (g == 0 || item->group == g) item->Draw();
        item = item->next;
    } while (item != first);
}

const char* InterfaceItemList::GetText(int id) {
    InterfaceItem* item = Find(id);
    return item != nullptr ? item->GetText() : nullptr;
}

int InterfaceItemList::SetText(int id, const char* text) {
    // An unknown id is ignored, and 0 is returned either way; a button ignores the text.
    if (InterfaceItem* item = Find(id)) item->SetText(text);
    return 0;
}
