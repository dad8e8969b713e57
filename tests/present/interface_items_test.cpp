// Interface items driven by scripted input: hover, keyboard focus, clicks, Enter, text boxes,
// pages and the ring.
#include "present/interface_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "present/input.h"
#include "present/present_fixture.h"

namespace present_test {
namespace {

using namespace platform;

constexpr uint32_t kCellColors[3] = {0x800000, 0x008000, 0x000080};
constexpr int kCaptionX = 300, kCaptionY = 500;

std::vector<uint32_t> ThreeCells(int width, int cellHeight) {
    std::vector<uint32_t> pixels;
    for (uint32_t color : kCellColors) {
        pixels.insert(pixels.end(), static_cast<size_t>(width) * cellHeight, color);
    }
    return pixels;
}

class ItemsTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        WriteBitmap("bitmaps/menu/button.bmp", 40, 30, ThreeCells(40, 10));
        WriteBitmap("bitmaps/menu/box.bmp", 100, 36, ThreeCells(100, 12));
        items_.Clear();
        AddButton(1, 1, {100, 100, 140, 110}, "Help");
        AddButton(2, 1, {100, 120, 140, 130}, nullptr);
        InterfaceItemDesc box;
        box.id = 3;
        box.group = 1;
        box.bounds = {100, 140, 200, 152};
        box.bitmap = "bitmaps/menu/box.bmp";
        box.entryRect = {102, 140, 200, 152};
        box.initialText = "";
        box.capacity = 60;
        EXPECT_EQ(items_.AddTextBox(box), 3);
        AddButton(4, 2, {100, 100, 140, 110}, nullptr);
        items_.SelectGroup(1);
        MoveTo(600, 400);  // rest the mouse on empty space
        Frame();
    }
    void TearDown() override {
        items_.DeleteAll();
        InputTest::TearDown();
    }
    void AddButton(int id, int group, RECT bounds, const char* caption) {
        InterfaceItemDesc desc;
        desc.id = id;
        desc.group = group;
        desc.bounds = bounds;
        desc.bitmap = "bitmaps/menu/button.bmp";
        desc.caption = caption;
        desc.captionRect = {kCaptionX, kCaptionY, kCaptionX + 200, kCaptionY + 12};
        EXPECT_EQ(items_.AddButton(desc), id);
    }
    int Frame() {
        Poll();
        return items_.Update();
    }
    // A press of the left button at (x, y) and its release; what the press frame returned.
    int Click(int x, int y) {
        MoveTo(x, y);
        devices_.SetButton(0, true);
        int fired = Frame();
        devices_.SetButton(0, false);
        Frame();  // the release, so that the next click is a new press
        return fired;
    }
    // A key pressed for one frame and released in the next; what the press frame returned.
    int Tap(uint8_t key) {
        devices_.Press(key);
        int fired = Frame();
        devices_.Release(key);
        Frame();
        return fired;
    }
    int Flags(int id) { return items_.Find(id)->GetFlags(); }
    // Draws the page on a fresh back buffer.
    void Draw() {
        ClearBackBuffer();
        items_.DrawPage();
    }

    InterfaceItemList items_;
};

TEST_F(ItemsTest, HoverHighlightsAndShowsTheCaption) {
    MoveTo(120, 105);
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(Flags(1), ItemHighlighted);
    EXPECT_EQ(items_.focusId, 1);
    Draw();
    EXPECT_EQ(Pixel(100, 100), kCellColors[1]);
    EXPECT_NE(Pixel(kCaptionX, kCaptionY), kUntouched);

    MoveTo(600, 400);
    Frame();
    EXPECT_EQ(Flags(1), 0);
    EXPECT_EQ(items_.focusId, 0);
    Draw();
    EXPECT_EQ(Pixel(100, 100), kCellColors[0]);
    EXPECT_EQ(Pixel(kCaptionX, kCaptionY), kUntouched);
}

TEST_F(ItemsTest, UpAndDownMoveTheFocusAroundThePage) {
    Tap(DIK_UP);  // no focus: the page's first item
    EXPECT_EQ(items_.focusId, 1);
    Tap(DIK_UP);  // from the first to the last
    EXPECT_EQ(items_.focusId, 3);
    EXPECT_EQ(Flags(1), 0);
    std::vector<int> visited;
    for (int i = 0; i < 4; ++i) {
        Tap(DIK_DOWN);
        visited.push_back(items_.focusId);
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 1}));  // item 4 is on another page
    EXPECT_EQ(Flags(1), ItemHighlighted);
    EXPECT_EQ(Flags(3), 0);
}

TEST_F(ItemsTest, ClickAndEnterFireAButtonInTheSameFrame) {
    EXPECT_EQ(Click(120, 105), 1);
    EXPECT_EQ(Flags(1), ItemHighlighted);  // active for that one frame only
    EXPECT_EQ(Frame(), 0);
    MoveTo(120, 125);
    Frame();
    EXPECT_EQ(Tap(DIK_RETURN), 2);
    Tap(DIK_DOWN);
    EXPECT_EQ(Tap(DIK_RETURN), 0);  // Enter on the text box starts editing
    EXPECT_EQ(Flags(3), ItemActive | ItemHighlighted);
}

TEST_F(ItemsTest, TextBoxEditsUntilEnter) {
    EXPECT_EQ(Click(150, 145), 0);
    EXPECT_TRUE(Flags(3) & ItemActive);
    Draw();
    EXPECT_EQ(Pixel(150, 145), kCellColors[2]);
    Tap(DIK_H);
    Tap(DIK_I);
    EXPECT_STREQ(items_.GetText(3), "hi");
    Draw();
    EXPECT_NE(Pixel(102, 140), kCellColors[2]);  // the text is drawn over the frame
    EXPECT_EQ(Tap(DIK_RETURN), 3);
    EXPECT_FALSE(Flags(3) & ItemActive);
    EXPECT_EQ(Tap(DIK_X), 0);  // no longer editing
    EXPECT_STREQ(items_.GetText(3), "hi");
}

TEST_F(ItemsTest, ClickElsewhereEndsEditing) {
    Click(150, 145);
    Tap(DIK_A);
    EXPECT_EQ(Click(600, 400), 0);  // empty space: editing ends, nothing reported
    EXPECT_EQ(Flags(3), 0);
    EXPECT_EQ(items_.activeId, 0);
    Click(150, 145);
    EXPECT_EQ(Click(120, 105), 1);  // a button: editing ends and the button fires
    EXPECT_FALSE(Flags(3) & ItemActive);
    EXPECT_STREQ(items_.GetText(3), "a");
}

TEST_F(ItemsTest, TextBoxOfCapacitySixtyTakesFiftyNineCharacters) {
    Click(150, 145);
    for (int i = 0; i < 70; ++i) Tap(DIK_Q);
    EXPECT_EQ(std::string(items_.GetText(3)), std::string(59, 'q'));
}

TEST_F(ItemsTest, SetActiveThenEnterInTheSameFrameStartsEditing) {
    devices_.Press(DIK_RETURN);
    Poll();
    items_.SetActive(3);
    EXPECT_EQ(items_.Update(), 0);
    EXPECT_EQ(Flags(3), ItemActive);
    EXPECT_EQ(items_.activeId, 3);
    Draw();
    EXPECT_EQ(Pixel(150, 145), kCellColors[2]);
    devices_.Release(DIK_RETURN);
    Tap(DIK_O);
    EXPECT_STREQ(items_.GetText(3), "o");
}

TEST_F(ItemsTest, PagesShowTheirOwnItems) {
    MoveTo(120, 105);
    Frame();
    Click(150, 145);
    items_.SelectGroup(2);
    EXPECT_EQ(items_.group, 2);
    EXPECT_EQ(items_.activeId, 0);  // changing pages ends editing and drops the focus
    EXPECT_EQ(items_.focusId, 0);
    EXPECT_EQ(Flags(3), 0);
    EXPECT_EQ(Click(120, 105), 4);  // the same place on the other page is another button
    Draw();
    EXPECT_EQ(Pixel(150, 145), kUntouched);
    items_.SelectGroup(1);
    EXPECT_EQ(items_.pageFirst->id, 1);
    items_.SelectGroup(7);  // no such page: every item
    EXPECT_EQ(items_.group, 0);
    EXPECT_EQ(items_.pageFirst, items_.first);
    ClearBackBuffer();
    items_.DrawGroup(2);
    EXPECT_EQ(Pixel(150, 145), kUntouched);
    EXPECT_NE(Pixel(100, 100), kUntouched);
}

TEST_F(ItemsTest, EdgesOfTheBoundsCountAsInside) {
    struct Case {
        int x, y;
        int focus;
    };
    for (Case c : {Case{140, 110, 1}, Case{100, 100, 1}, Case{141, 110, 0}, Case{140, 111, 0},
                   Case{99, 105, 0}}) {
        MoveTo(c.x, c.y);
        Frame();
        EXPECT_EQ(items_.focusId, c.focus) << c.x << "," << c.y;
        MoveTo(600, 400);
        Frame();
    }
}

TEST_F(ItemsTest, TextAndIdsAreChecked) {
    InterfaceItemDesc duplicate;
    duplicate.id = 2;
    duplicate.group = 1;
    EXPECT_EQ(items_.AddButton(duplicate), 0);
    EXPECT_EQ(items_.AddTextBox(duplicate), 0);
    EXPECT_EQ(items_.GetText(99), nullptr);
    EXPECT_EQ(items_.GetText(1), nullptr);  // a button has no text
    EXPECT_EQ(items_.SetText(99, "x"), 0);
    items_.SetText(3, "hello");
    EXPECT_STREQ(items_.GetText(3), "hello");
    items_.SetText(3, std::string(60, 'x').c_str());  // capacity or more: the box empties
    EXPECT_STREQ(items_.GetText(3), "");
    items_.SetText(3, std::string(59, 'x').c_str());
    EXPECT_EQ(std::string(items_.GetText(3)).size(), 59u);
}

TEST_F(ItemsTest, RingIsSortedByPageInAddingOrder) {
    InterfaceItemList list;
    int groups[4] = {3, 1, 2, 1};
    for (int i = 0; i < 4; ++i) {
        InterfaceItemDesc desc;
        desc.id = 10 + i;
        desc.group = groups[i];
        list.AddButton(desc);
    }
    std::vector<int> forward;
    InterfaceItem* item = list.first;
    do {
        forward.push_back(item->id);
        EXPECT_EQ(item->next->prev, item);
        item = item->next;
    } while (item != list.first);
    EXPECT_EQ(forward, (std::vector<int>{11, 13, 12, 10}));
}

TEST_F(ItemsTest, ItemWithoutBitmapStillReactsAndShowsItsCaption) {
    InterfaceItemDesc desc;
    desc.id = 20;
    desc.group = 1;
    desc.bounds = {400, 100, 440, 110};
    desc.bitmap = "bitmaps/menu/missing.bmp";
    desc.caption = "Tip";
    desc.captionRect = {kCaptionX, kCaptionY, kCaptionX + 100, kCaptionY + 12};
    items_.AddButton(desc);
    EXPECT_EQ(items_.Find(20)->cellHeight, 0);
    EXPECT_EQ(Click(420, 105), 20);
    Draw();
    EXPECT_EQ(Pixel(420, 105), kUntouched);
    EXPECT_NE(Pixel(kCaptionX, kCaptionY), kUntouched);
}

}  // namespace
}  // namespace present_test
