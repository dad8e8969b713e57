// Screen mock-ups for the contact sheet.
#include "contact_screens.h"

#include <cstdio>
#include <vector>

#include "manifest.h"
#include "noise.h"
#include "world/tile_rules.h"

namespace assetgen {

namespace {

// Dereferences Find's result directly, so the path must exist in the set under exactly this
// spelling.
const Picture& Get(const AssetSet& set, const char* path) {
    return set.Find(path)->picture;
}

// Cell c of an item with three stacked cells.
Picture ItemCell(const Picture& item, int cell) {
    // Each cell is a third of the height. A 90-pixel item gives 30-pixel cells, so cell 2 starts
    // at y = 60.
    const int h = item.height / 3;
    return item.Crop(0, cell * h, item.width, h);
}

// Each layer moves at its own fraction of the scroll. Since C++ remainders keep the sign, scroll
// 40 at factor 0.5 on a 256-wide layer gives -20. A positive offset is pulled back by one layer
// width so tiling starts at or left of the edge. Layer 0 is pasted unkeyed as the opaque base, and
// the later layers keyed.
void StarField(const AssetSet& set, Picture& screen, int scrollX, int scrollY) {
    const char* layers[] = {"bitmaps/game/star_back.bmp", "bitmaps/game/star_p0.bmp",
                            "bitmaps/game/star_p1.bmp"};
    const double factors[] = {0.35, 0.5, 0.65};
    for (int i = 0; i < 3; ++i) {
        const Picture& layer = Get(set, layers[i]);
        int ox = int(-scrollX * factors[i]) % layer.width,
            oy = int(-scrollY * factors[i]) % layer.height;
        if (ox > 0) ox -= layer.width;
        if (oy > 0) oy -= layer.height;
        for (int y = oy; y < screen.height; y += layer.height) {
            for (int x = ox; x < screen.width; x += layer.width) screen.Paste(layer, x, y, i > 0);
        }
    }
}

// Greedy word wrap at 8 pixels per character and 14 pixels per line. The +1 counts the joining
// space even before the first word. A width of 350 allows 43 characters, and a longer word still
// gets its own line.
void Wrapped(Picture& target, const Picture& font, int x, int y, int width,
             const std::string& text) {
    std::string line, word;
    int row = 0;
    auto flush = [&] {
        SetText(target, font, x, y + 14 * row++, line);
        line.clear();
    };
    // Running to i == size treats the end as a final space, so the last word is committed before
    // the closing flush.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ' ') {
            if (int(line.size() + word.size() + 1) * 8 > width) flush();
            line += (line.empty() ? "" : " ") + word;
            word.clear();
        } else {
            word += text[i];
        }
    }
    flush();
}

}  // namespace

// index is the character code minus 32 and selects an 8 × 12 font cell. Indices 0 to 25 go to row
// 2, 26 to 32 to row 3 columns 0 to 6, 33 to 58 to row 1, 59 to 64 to row 3 from column 7, 65 to
// 90 to row 0, and 91 up to row 3 from column 13. For example, 'A' is index 33, row 1 column 0,
// cropped at (0, 12).
void SetText(Picture& target, const Picture& font, int x, int y, const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const int index = static_cast<unsigned char>(text[i]) - 32;
        int row = 2, column = index;
        if (index >= 26 && index <= 32) row = 3, column = index - 26;
        if (index >= 33 && index <= 58) row = 1, column = index - 33;
        if (index >= 59 && index <= 64) row = 3, column = index - 59 + 7;
        if (index >= 65 && index <= 90) row = 0, column = index - 65;
        if (index >= 91) row = 3, column = index - 91 + 13;
        target.Paste(font.Crop(column * 8, row * 12, 8, 12), x + int(i) * 8, y, true);
    }
}

// Pasted back to front: stars, the page backgrounds, buttons, the dialog and its text, and the
// cursor last so it lies over everything.
Picture MenuScreenMock(const AssetSet& set) {
    const Picture& font = Get(set, "bitmaps/font/font_00.bmp");
    Picture screen(800, 600, 0);
    StarField(set, screen, 40, 10);
    screen.Paste(Get(set, "bitmaps/menu/m_back.bmp"), 0, 0, true);
    screen.Paste(Get(set, "bitmaps/menu/m1_back.bmp"), 200, 400, true);
    screen.Paste(ItemCell(Get(set, "bitmaps/interface/join_button.bmp"), 0), 325, 425, true);
    screen.Paste(ItemCell(Get(set, "bitmaps/interface/conf_button.bmp"), 0), 325, 475, true);
    screen.Paste(ItemCell(Get(set, "bitmaps/interface/quit_button.bmp"), 1), 325, 525, true);
    // The quit dialog over the main page.
    screen.Paste(Get(set, "bitmaps/menu/m_pop_back.bmp"), 200, 200, true);
    Wrapped(screen, font, 225, 225, 350, "Are you sure you want to quit?");
    screen.Paste(ItemCell(Get(set, "bitmaps/interface/ok_button.bmp"), 1), 225, 325, true);
    screen.Paste(ItemCell(Get(set, "bitmaps/interface/canc_button.bmp"), 0), 475, 325, true);
    SetText(screen, font, 226, 588, "Quit Veldrun");
    // Find compares exactly, so this backslash spelling is the name the set must hold the cursor
    // under.
    screen.Paste(Get(set, "bitmaps\\mouse\\mouse_01.bmp"), 262, 344, true);
    return screen;
}

Picture LobbyScreenMock(const AssetSet& set) {
    const Picture& font = Get(set, "bitmaps/font/font_00.bmp");
    Picture screen(800, 600, 0);
    StarField(set, screen, 0, 120);
    screen.Paste(Get(set, "bitmaps/lobby/l_back.bmp"), 0, 0, true);
    const char* moren[] = {"Avalanche", "kestrel", "Dune_Rat", "Player"};
    const char* ruk[] = {"Grimjaw", "vortex99", "Tessa"};
    for (int i = 0; i < 4; ++i) SetText(screen, font, 15, 195 + 14 * i, moren[i]);
    for (int i = 0; i < 3; ++i) SetText(screen, font, 665, 195 + 14 * i, ruk[i]);
    const char* chat[] = {"Avalanche> anyone up for a game?", "Grimjaw> Ruk will crush you all",
                          "kestrel> tanks on the left flank, buggies grab cargo", "Tessa> gl hf!",
                          "Dune_Rat> (1+1=2) [ok] {fine} ~done~ #1 @home 100%"};
    // Chat lines start 21 line-steps below y = 210, so the first is at 504 and the fifth at 560.
    for (int i = 0; i < 5; ++i) SetText(screen, font, 160, 210 + 14 * (21 + i), chat[i]);
    screen.Paste(ItemCell(Get(set, "bitmaps/interface/chat_textbox.bmp"), 2), 150, 579, false);
    SetText(screen, font, 158, 584, "see you on the field_");
    screen.Paste(ItemCell(Get(set, "bitmaps/interface/enlist_button.bmp"), 1), 0, 550, true);
    screen.Paste(ItemCell(Get(set, "bitmaps/interface/enlist_button.bmp"), 0), 650, 550, true);
    SetText(screen, font, 158, 4, "Join the Moren team");
    screen.Paste(Get(set, "bitmaps\\mouse\\mouse_01.bmp"), 80, 570, true);
    return screen;
}

// The camera sits 8 tiles plus 20 pixels right and 9 tiles plus 10 pixels down. The same offsets
// drive the star parallax and the tile loop.
Picture GameScreenMock(const AssetSet& set) {
    const Picture& font = Get(set, "bitmaps/font/font_00.bmp");
    Picture screen(800, 600, 0);
    const int sx = 8 * kTileSize + 20, sy = 9 * kTileSize + 10;
    StarField(set, screen, sx, sy);
    // The world view: tiles under the camera, then vehicles, items and an explosion.
    const Bytes& map = set.Find("maps/VK00.map")->bytes;
    const Picture& strip = Get(set, "maps/TD01.bmp");
    // Takes the layer chunk's offset from the low three bytes of the 32-bit trailer word at size −
    // 8. The column count is the 16-bit value at +8, and tile bytes follow from +10, row by row.
    const size_t layer =
        map[map.size() - 8] | (map[map.size() - 7] << 8) | (map[map.size() - 6] << 16);
    const int columns = map[layer + 8] | (map[layer + 9] << 8);
    // Starts at the tile holding the camera and stops once a tile would begin 600 pixels into the
    // view. Drawing shifts right by 200, so partly visible tiles can spill into the left panel;
    // the Fill afterwards blanks that panel.
    for (int r = sy / 64; r * 64 - sy < 600; ++r) {
        for (int c = sx / 64; c * 64 - sx < 600; ++c) {
            const int t = map[layer + 10 + size_t(r) * columns + size_t(c)];
            // Tiles numbered below TileKeyedCount are pasted keyed, letting the stars show
            // through. All others are opaque.
            screen.Paste(strip.Crop(0, t * 64, 64, 64), c * 64 - sx + 200, r * 64 - sy,
                         t < TileKeyedCount);
        }
    }
    screen.Fill(0, 0, 200, 600, 0);
    // Strips hold square frames as wide as the picture, stacked vertically, so frame n starts at y
    // = n × width. The turret is offset from the body's corner by half its own width.
    auto vehicle = [&](const char* body, const char* turret, int x, int y, int bodyFrame,
                       int turretFrame) {
        const Picture& b = Get(set, body);
        const Picture& t = Get(set, turret);
        screen.Paste(b.Crop(0, bodyFrame * b.width, b.width, b.width), x, y, true);
        screen.Paste(t.Crop(0, turretFrame * t.width, t.width, t.width), x + t.width / 2,
                     y + t.width / 2, true);
    };
    vehicle("bitmaps/game/mor_tank_chassis.bmp", "bitmaps/game/mor_tank_turret.bmp", 476, 276, 29,
            2);
    vehicle("bitmaps/game/mor_buggy.bmp", "bitmaps/game/buggy_turret.bmp", 380, 360, 4, 4);
    vehicle("bitmaps/game/ruk_humvee_chassis.bmp", "bitmaps/game/ruk_humvee_turret.bmp", 660, 180,
            18, 17);
    vehicle("bitmaps/game/ruk_buggy.bmp", "bitmaps/game/buggy_turret.bmp", 700, 420, 22, 20);
    vehicle("bitmaps\\game\\missile.bmp", "bitmaps/game/buggy_turret.bmp", 590, 232, 30, 0);
    screen.Paste(Get(set, "BITMAPS\\game\\cargo.bmp").Crop(0, 0, 20, 20), 300, 470, true);
    screen.Paste(Get(set, "bitmaps/game/eff_explosion.bmp").Crop(0, 3 * 64, 64, 64), 640, 140,
                 true);
    screen.Paste(Get(set, "bitmaps/game/eff_spark.bmp").Crop(0, 16, 16, 16), 672, 196, true);
    SetText(screen, font, 250, 2, "Grimjaw> you will not take that depot");
    SetText(screen, font, 250, 16, "Avalanche> watch me");
    // The HUD.
    Random random(3);
    const char* backs[] = {"bitmaps/game/HUD_back0.bmp", "bitmaps/game/HUD_back1.bmp",
                           "bitmaps/game/HUD_back2.bmp"};
    // Covers the 200 × 600 panel with 50-pixel backs, 4 across and 12 down, each chosen from the
    // three by the random source.
    for (int y = 0; y < 600; y += 50) {
        for (int x = 0; x < 200; x += 50)
            screen.Paste(Get(set, backs[random.Below(3)]), x, y, false);
    }
    // All five pieces land on the same row and are opaque, so each later paste overwrites what is
    // under it.
    const Picture& bar = Get(set, "bitmaps/game/bar_score.bmp");
    screen.Paste(bar.Crop(0, 64, 180, 32), 10, 208, false);
    screen.Paste(bar.Crop(0, 0, 96, 32), 10, 208, false);
    screen.Paste(bar.Crop(0, 32, 12, 32), 106, 208, false);
    screen.Paste(bar.Crop(180 - 54, 128, 54, 32), 136, 208, false);
    screen.Paste(bar.Crop(180 - 10, 96, 10, 32), 126, 208, false);
    SetText(screen, font, 16, 256, "General Information");
    SetText(screen, font, 16, 266, "---------------------");
    SetText(screen, font, 16, 280, "Moren             Ruk");
    char scores[64];
    // 533.00 is left-aligned in 10 columns and 300.50 right-aligned in 11, giving 21 characters,
    // the same width as the heading and dash lines above.
    std::snprintf(scores, sizeof scores, "%-10.2f%11.2f", 533.0, 300.5);
    SetText(screen, font, 16, 294, scores);
    const Picture& icons = Get(set, "bitmaps/game/HUD_ricons.bmp");
    // Each entry is x, y and the y of a 4 × 4 crop from the icon strip.
    const int radar[][3] = {{98, 98, 0},    {91, 95, 0},    {104, 110, 0}, {74, 80, 4},
                            {80, 74, 8},    {150, 160, 12}, {130, 60, 12}, {170, 170, 16},
                            {165, 175, 20}, {120, 90, 24}};
    for (const auto& icon : radar)
        screen.Paste(icons.Crop(0, icon[2], 4, 4), icon[0], icon[1], true);
    const Picture& gauge = Get(set, "bitmaps/game/bar_stats.bmp");
    const int gauges[][2] = {{14, 36}, {49, 12}, {154, 47}};
    // Each gauge keeps g[1] pixels from the top of the bar and is bottom-aligned at y = 585. For
    // example, {49, 12} is pasted at y = 573.
    for (const auto& g : gauges) screen.Paste(gauge.Crop(0, 0, 32, g[1]), g[0], 585 - g[1], false);
    const Picture& digits = Get(set, "bitmaps/game/HUD_digits.bmp");
    // Digit cells are 20 × 40 side by side, with digit d at x = 20d. This draws 0, 4 and 7 at x =
    // 88, 108 and 128.
    const int speed[] = {0, 4, 7};
    for (int i = 0; i < 3; ++i)
        screen.Paste(digits.Crop(20 * speed[i], 0, 20, 40), 88 + 20 * i, 535, true);
    screen.Paste(Get(set, "bitmaps/game/HUD_overlay.bmp"), 0, 0, true);
    screen.Paste(Get(set, "bitmaps\\mouse\\mouse_01.bmp"), 620, 330, true);
    return screen;
}

}  // namespace assetgen
