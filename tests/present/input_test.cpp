// Input: snapshots and edges, the cursor, lost devices, and text entry.
#include "present/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "present/present_fixture.h"

namespace present_test {
namespace {

using namespace platform;

// KeyPressed and ButtonPressed hold only when a key or button is down in the latest snapshot and
// up in the one before it. KeyDown and ButtonDown look at the latest snapshot alone.
TEST_F(InputTest, APressIsAnEdgeBetweenTwoPolls) {
    devices_.Press(DIK_W);
    devices_.SetButton(0, true);
    Poll();
    EXPECT_TRUE(TheInput.KeyDown(DIK_W));
    EXPECT_TRUE(TheInput.KeyPressed(DIK_W));
    EXPECT_TRUE(TheInput.ButtonPressed(0));
    EXPECT_FALSE(TheInput.ButtonDown(1));
    Poll();  // still held: down, but no longer pressed
    EXPECT_TRUE(TheInput.KeyDown(DIK_W));
    EXPECT_FALSE(TheInput.KeyPressed(DIK_W));
    EXPECT_TRUE(TheInput.ButtonDown(0));
    EXPECT_FALSE(TheInput.ButtonPressed(0));
    devices_.ReleaseAll();
    Poll();
    EXPECT_FALSE(TheInput.KeyDown(DIK_W));
    EXPECT_FALSE(TheInput.KeyPressed(DIK_W));
}

TEST_F(InputTest, CursorFollowsTheScaledMotionAndStaysOnScreen) {
    struct Step {
        int dx, dy;
        int x, y;
    };
    // Each step adds dx, dy to the cursor and clamps it to 0–799 by 0–599. From (30, 40), a dx of
    // -100 gives -70, which clamps to 0. Then 5000 clamps to 799.
    const Step steps[] = {{30, 40, 30, 40},   {-100, 0, 0, 40}, {5000, 5000, 799, 599},
                          {-1, -1, 798, 598}, {1, 1, 799, 599}, {-900, -700, 0, 0}};
    for (const Step& step : steps) {
        devices_.Move(step.dx, step.dy);
        Poll();
        EXPECT_EQ(TheInput.cursorX, step.x);
        EXPECT_EQ(TheInput.cursorY, step.y);
    }
    // 7 × 1.5 = 10.5 and -3 × 1.5 = -4.5 truncate toward zero, to 10 and -4. The cursor starts
    // from (0, 0) after the last step, so it lands on x 10.
    TheInput.sensitivity = 1.5f;
    devices_.Move(7, -3);
    Poll();
    EXPECT_EQ(TheInput.mouse->lX, 10);  // 10.5 truncated, written back into the snapshot
    EXPECT_EQ(TheInput.mouse->lY, -4);
    EXPECT_EQ(TheInput.cursorX, 10);
}

TEST_F(InputTest, LostDevicesAreReacquiredWhenTheFocusReturns) {
    devices_.Press(DIK_A);
    Poll();
    devices_.SetFocus(false);
    devices_.Move(50, 0);
    // While focus is away, Poll returns -1 and the cursor stays put, so the 50 pixels moved here
    // are never applied.
    EXPECT_EQ(TheInput.Poll(), -1);  // lost, and cannot be acquired while another window has it
    EXPECT_EQ(TheInput.Poll(), -1);
    EXPECT_EQ(TheInput.cursorX, 0);
    devices_.SetFocus(true);
    EXPECT_EQ(TheInput.Poll(), 0);  // re-acquired and read in the same poll
    EXPECT_TRUE(TheInput.KeyDown(DIK_A));
    EXPECT_EQ(TheInput.cursorX, 0);  // motion from before the acquire is not reported
    devices_.Move(20, 0);
    Poll();
    EXPECT_EQ(TheInput.cursorX, 20);
}

TEST_F(InputTest, PendingKeyboardSkipsTheMouseAndLeavesTheOldSnapshot) {
    devices_.Press(DIK_A);
    Poll();
    devices_.ReleaseAll();
    Poll();
    // One pending read makes the keyboard fail this poll, so the mouse is not read and the cursor
    // stays at 0. The snapshots were already swapped: the latest now holds A down and the previous
    // holds A up, which reads as a press.
    devices_.pendingReads = 1;
    devices_.Move(10, 0);
    EXPECT_EQ(TheInput.Poll(), -1);
    EXPECT_EQ(TheInput.cursorX, 0);
    // The snapshots swapped without a read: the latest is the one from two polls ago.
    EXPECT_TRUE(TheInput.KeyPressed(DIK_A));
}

TEST_F(InputTest, CursorIsDrawnOnlyWhenLoadedAndVisible) {
    std::vector<uint32_t> arrow(4 * 4, kTransparentColor);
    arrow[0] = 0x00FF00;
    WriteBitmap("bitmaps/mouse/mouse_01.bmp", 4, 4, arrow);
    MoveTo(100, 50);
    Poll();
    TheInput.DrawCursor();  // not loaded
    // A right edge of 0 from TouchedArea means nothing was drawn.
    EXPECT_EQ(TouchedArea().right, 0);
    EXPECT_TRUE(TheInput.LoadCursor());
    TheInput.DrawCursor();  // not visible
    EXPECT_EQ(TouchedArea().right, 0);
    TheInput.cursorVisible = true;
    TheInput.DrawCursor();
    EXPECT_EQ(Pixel(100, 50), 0x00FF00u);
    RECT area = TouchedArea();
    EXPECT_EQ(area.right, 101);  // keyed: only the one pixel
    EXPECT_TRUE(TheInput.ReleaseCursor());
    EXPECT_EQ(TheInput.cursorImage.surface, nullptr);
}

// One typing scenario. held keys go down in the first poll, so they are down but not new presses
// in the second. pressed keys go down in the second poll only. maxLength is passed to TypeText as
// the limit.
struct TypingCase {
    const char* what;
    std::vector<uint8_t> held;     // down in the poll before and in this one
    std::vector<uint8_t> pressed;  // went down in this poll
    const char* before;
    int maxLength;
    const char* after;
    bool added;
};

void PrintTo(const TypingCase& c, std::ostream* out) {
    *out << c.what;
}

// Caps lock or shift alone gives upper case, and both together cancel out. Keys pressed in the
// same frame are typed in the key table's order, not press order, so B then A gives "ab".
// Backspace and delete edit the text yet report false.
const TypingCase kTypingCases[] = {
    {"plain letter", {}, {DIK_A}, "", 10, "a", true},
    {"left shift", {DIK_LSHIFT}, {DIK_A}, "", 10, "A", true},
    {"right shift with a digit", {DIK_RSHIFT}, {DIK_1}, "x", 10, "x!", true},
    {"caps lock held", {DIK_CAPITAL}, {DIK_A}, "", 10, "A", true},
    {"caps lock and shift held", {DIK_CAPITAL, DIK_LSHIFT}, {DIK_A}, "", 10, "a", true},
    {"same frame in table order", {}, {DIK_B, DIK_A}, "", 10, "ab", true},
    {"table order across kinds", {}, {DIK_SPACE, DIK_1, DIK_Z, DIK_COMMA}, "", 10, "z,1 ", true},
    {"shifted punctuation",
     {DIK_LSHIFT},
     {DIK_MINUS, DIK_EQUALS, DIK_LBRACKET, DIK_SEMICOLON, DIK_APOSTROPHE, DIK_BACKSLASH},
     "",
     10,
     "_+{:\"|",
     true},
    {"full text takes no letter", {}, {DIK_D}, "abc", 3, "abc", false},
    {"only the room left is used", {}, {DIK_C, DIK_D}, "ab", 3, "abc", true},
    {"backspace on a full text", {}, {DIK_BACK}, "abc", 3, "ab", false},
    {"backspace then a letter", {}, {DIK_BACK, DIK_X}, "abc", 3, "abx", true},
    {"delete empties the text", {}, {DIK_DELETE}, "abc", 10, "", false},
    {"delete on an empty text", {}, {DIK_DELETE}, "", 10, "", false},
    {"keypad digits and tab give nothing",
     {},
     {DIK_NUMPAD1, DIK_TAB, DIK_RETURN},
     "",
     10,
     "",
     false},
};

class Typing : public InputTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(Typing, AppliesThisFramesKeys) {
    const TypingCase& c = GetParam();
    for (uint8_t key : c.held) devices_.Press(key);
    Poll();
    for (uint8_t key : c.pressed) devices_.Press(key);
    Poll();
    // The buffer starts zeroed because std::string::copy writes no terminator. The zeros after the
    // copied text end the string.
    char buffer[32] = {};
    std::string before = c.before;
    before.copy(buffer, before.size());
    int length = static_cast<int>(before.size());
    EXPECT_EQ(TheInput.TypeText(buffer, &length, c.maxLength), c.added);
    EXPECT_STREQ(buffer, c.after);
    EXPECT_EQ(length, static_cast<int>(std::string(c.after).size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, Typing, ::testing::ValuesIn(kTypingCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(InputTest, HoldingAKeyTypesOneCharacter) {
    char buffer[8] = {};
    int length = 0;
    devices_.Press(DIK_A);
    // A key held over five polls is a new press only in the first, so it types one 'a'. Caps lock
    // counts only while held: after it is released, A types lower case again, giving "aAa".
    for (int frame = 0; frame < 5; ++frame) {
        Poll();
        TheInput.TypeText(buffer, &length, 7);
    }
    devices_.Release(DIK_A);
    Poll();
    TheInput.TypeText(buffer, &length, 7);
    devices_.Press(DIK_A);
    devices_.Press(DIK_CAPITAL);
    Poll();
    TheInput.TypeText(buffer, &length, 7);
    devices_.ReleaseAll();
    Poll();
    devices_.Press(DIK_A);  // caps lock released: lower case again, no toggle
    Poll();
    TheInput.TypeText(buffer, &length, 7);
    EXPECT_STREQ(buffer, "aAa");
}

}  // namespace
}  // namespace present_test
