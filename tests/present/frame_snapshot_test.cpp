// A whole frame composed the way the screens compose theirs (star field, wrapped text, a page of
// buttons and a text box, the cursor), presented on the scripted screen and written as a PNG
// (snapshots/present_frame.png in the build folder) for a person to look at.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "present/bitmap_font.h"
#include "present/input.h"
#include "present/interface_items.h"
#include "present/present_fixture.h"

namespace present_test {
namespace {

// A 3 x 5 pixel alphabet, rows top to bottom, three bits each (left pixel highest).
const std::map<char, std::vector<int>> kShapes = {
    {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {3, 4, 4, 4, 3}},  {'D', {6, 5, 5, 5, 6}},
    {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}}, {'G', {3, 4, 5, 5, 3}},  {'H', {5, 5, 7, 5, 5}},
    {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}}, {'K', {5, 5, 6, 5, 5}},  {'L', {4, 4, 4, 4, 7}},
    {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}}, {'O', {2, 5, 5, 5, 2}},  {'P', {6, 5, 6, 4, 4}},
    {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}},  {'T', {7, 2, 2, 2, 2}},
    {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}}, {'W', {5, 5, 7, 7, 5}},  {'X', {5, 5, 2, 5, 5}},
    {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}}, {'0', {7, 5, 5, 5, 7}},  {'1', {2, 6, 2, 2, 7}},
    {'2', {6, 1, 2, 4, 7}}, {'3', {6, 1, 2, 1, 6}}, {'4', {5, 5, 7, 1, 1}},  {'5', {7, 4, 6, 1, 6}},
    {'6', {3, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}}, {'8', {7, 5, 7, 5, 7}},  {'9', {7, 5, 7, 1, 6}},
    {'.', {0, 0, 0, 0, 2}}, {',', {0, 0, 0, 2, 4}}, {'!', {2, 2, 2, 0, 2}},  {'?', {6, 1, 2, 0, 2}},
    {'-', {0, 0, 7, 0, 0}}, {':', {0, 2, 0, 2, 0}}, {'\'', {2, 2, 0, 0, 0}},
};

// The font picture: the shapes doubled into the cells of the glyph table, on magenta.
std::vector<uint32_t> FontPicture() {
    // The 208 x 48 picture holds the 26 x 4 font cells of 8 x 12 that FontTest also uses. It
    // starts as transparent so only the shape pixels written below show.
    std::vector<uint32_t> pixels(208 * 48, kTransparentColor);
    const GlyphSet& set = TheBitmapFont.glyphSets[0];
    for (const auto& [character, rows] : kShapes) {
        // Each shape goes into the cell of its upper-case key and the cell of its lower-case key,
        // so both cases draw the same. For digits and punctuation, tolower gives back the same
        // character, so that cell is simply written twice.
        for (char c : {character, static_cast<char>(std::tolower(character))}) {
            RECT cell;
            TheBitmapFont.GlyphOf(set, static_cast<unsigned char>(c), cell);
            // Each shape pixel becomes 2 x 2 pixels, making a 6 x 10 glyph one pixel in from the
            // cell's corner. y / 2 picks the shape row, and 2 - x / 2 picks the bit with the left
            // column highest. For 'A', row 0 is 2 (binary 010): x of 2 or 3 tests bit 1 and is
            // drawn, while x of 0 or 1 tests bit 2 and is not.
            for (int y = 0; y < 10; ++y) {
                for (int x = 0; x < 6; ++x) {
                    if ((rows[y / 2] >> (2 - x / 2)) & 1) {
                        pixels[(cell.top + 1 + y) * 208 + cell.left + 1 + x] = 0xF0F0D0;
                    }
                }
            }
        }
    }
    return pixels;
}

std::vector<uint32_t> StarLayer(int size, uint32_t background, uint32_t star, int count,
                                unsigned seed) {
    // The generator is seeded, so each run builds the same layer. Positions may repeat, so a layer
    // can hold fewer than count stars.
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * size, background);
    std::mt19937 random(seed);
    for (int i = 0; i < count; ++i) pixels[random() % pixels.size()] = star;
    return pixels;
}

// Three stacked cells: a framed plate, lighter when highlighted, blue when active.
std::vector<uint32_t> Plate(int width, int cellHeight) {
    // The cells are stacked normal, highlighted, active, top to bottom, each with a one-pixel
    // border. Plate(160, 30) is therefore 160 x 90, which matches the size passed to WriteBitmap.
    const uint32_t fills[3] = {0x303848, 0x506080, 0x203070};
    std::vector<uint32_t> pixels;
    for (uint32_t fill : fills) {
        for (int y = 0; y < cellHeight; ++y) {
            for (int x = 0; x < width; ++x) {
                bool edge = x == 0 || y == 0 || x == width - 1 || y == cellHeight - 1;
                pixels.push_back(edge ? 0xA0B0C0 : fill);
            }
        }
    }
    return pixels;
}

class FrameSnapshot : public InputTest {};

TEST_F(FrameSnapshot, StarFieldTextAndButtons) {
    WriteBitmap("bitmaps/font/font_00.bmp", 208, 48, FontPicture());
    // FontTest::SetUp already loaded the coordinate picture, so the font is unloaded and loaded
    // again to pick up the letters just written.
    TheBitmapFont.Unload();
    TheBitmapFont.Load();
    WriteBitmap("bitmaps/game/star_back.bmp", 256, 256, StarLayer(256, 0x05050F, 0x606070, 300, 1));
    WriteBitmap("bitmaps/game/star_p0.bmp", 256, 256,
                StarLayer(256, kTransparentColor, 0xA0A0B0, 120, 2));
    WriteBitmap("bitmaps/game/star_p1.bmp", 256, 256,
                StarLayer(256, kTransparentColor, 0xFFFFFF, 50, 3));
    // The fixture's Init ran before these layer files existed, so the star field is released and
    // loaded again to read them.
    TheDisplay.ReleaseStarField();
    TheDisplay.LoadStarField();
    std::vector<uint32_t> arrow(8 * 8, kTransparentColor);
    for (int y = 0; y < 8; ++y) {
        // Row y is filled from x = 0 to x = y, a triangle whose tip is the image's top-left pixel.
        // At cursor (120, 155), screen pixel (121, 156) is image pixel (1, 1), which is filled, as
        // the check below expects.
        for (int x = 0; x <= y; ++x) arrow[y * 8 + x] = 0xFFFF00;
    }
    WriteBitmap("bitmaps/mouse/mouse_01.bmp", 8, 8, arrow);
    TheInput.LoadCursor();
    TheInput.cursorVisible = true;
    WriteBitmap("bitmaps/menu/plate.bmp", 160, 90, Plate(160, 30));

    InterfaceItemList items;
    const char* captions[3] = {"Join a game server", "Change your name", "Leave Veldrun"};
    for (int i = 0; i < 3; ++i) {
        InterfaceItemDesc desc;
        desc.id = i + 1;
        desc.group = 1;
        // Button i spans y 100 + 40i to 130 + 40i: 100–130, 140–170 and 180–210. The mouse at y
        // 155 is over the second button. All three buttons share one caption rectangle.
        desc.bounds = {40, 100 + i * 40, 200, 130 + i * 40};
        desc.bitmap = "bitmaps/menu/plate.bmp";
        desc.caption = captions[i];
        desc.captionRect = {40, 260, 400, 272};
        items.AddButton(desc);
    }
    InterfaceItemDesc box;
    box.id = 4;
    box.group = 1;
    box.bounds = {40, 300, 200, 330};
    box.bitmap = "bitmaps/menu/plate.bmp";
    box.entryRect = {48, 309, 196, 321};
    box.initialText = "Player 7";
    box.capacity = 16;
    items.AddTextBox(box);
    items.SelectGroup(1);
    MoveTo(120, 155);  // over the second button
    // The poll moves the cursor first, so that Update sees it over the second button and
    // highlights it before anything is drawn.
    Poll();
    items.Update();

    // The draw order puts the cursor last, on top of the stars, the text and the page.
    TheDisplay.DrawStarField(130, 40);
    RECT textBox{225, 225, 575, 300};
    TheBitmapFont.DrawWrapped(
        "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG. Pack my box with five dozen liquor jugs! "
        "How vexingly quick daft zebras jump: 0123456789, and the rest is cut off here.",
        0, &textBox);
    items.DrawPage();
    TheInput.DrawCursor();
    TheDisplay.Flip();

    // (100, 150) is ten rows into the second plate, inside its border, so it shows that button's
    // highlighted fill. (100, 110) is inside the first button, which keeps the normal fill.
    EXPECT_EQ(Pixel(100, 150), 0x506080u);  // the hovered button's highlighted cell
    EXPECT_EQ(Pixel(100, 110), 0x303848u);
    EXPECT_EQ(Pixel(121, 156), 0xFFFF00u);  // the cursor over it
    const std::string path = std::string(VELDRUN_SNAPSHOT_DIR) + "/present_frame.png";
    // The first 8 bytes of the written file are compared with the standard PNG signature.
    ASSERT_TRUE(backend_.video.WriteLastFrame(path));
    std::ifstream file(path, std::ios::binary);
    std::string signature(8, '\0');
    file.read(signature.data(), 8);
    EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
}

}  // namespace
}  // namespace present_test
