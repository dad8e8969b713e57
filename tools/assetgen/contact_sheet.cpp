// Building the contact sheet.
#include "contact_sheet.h"

#include <algorithm>
#include <string>

#include "contact_screens.h"
#include "manifest.h"
#include "text.h"
#include "world/tile_rules.h"

namespace assetgen {

namespace {

constexpr int kSheetWidth = 2200;
constexpr int kGap = 16;

struct Tile {
    std::string label;
    Picture picture;
};

// Magenta shown as a checker, so what the key hides is plain to see.
Picture OverChecker(const Picture& p) {
    // Key-coloured pixels become an 8-pixel checker of two greys, chosen by the parity of (x / 8 +
    // y / 8). All other pixels are copied.
    Picture out(p.width, p.height);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const Rgb c = p.Get(x, y);
            out.Set(x, y, c != kKey ? c : (((x / 8 + y / 8) % 2) ? 0x1C2026 : 0x2A3038));
        }
    }
    return out;
}

// A vertical strip of square frames rearranged into rows of columns frames.
Picture Grid(const Picture& strip, int frame, int columns) {
    // Any remainder below the last whole frame is dropped, and rows round up. 32 frames in 16
    // columns give 2 rows. Each cell is frame + 2 pixels, leaving a 2-pixel dark gap, and unused
    // cells stay dark.
    const int count = strip.height / frame;
    const int rows = (count + columns - 1) / columns;
    Picture out(columns * (frame + 2), rows * (frame + 2), 0x101214);
    for (int f = 0; f < count; ++f) {
        out.Paste(strip.Crop(0, f * frame, frame, frame), (f % columns) * (frame + 2),
                  (f / columns) * (frame + 2), false);
    }
    return out;
}

// Nearest-neighbour enlargement: each source pixel becomes a factor × factor block.
Picture Scaled(const Picture& p, int factor) {
    Picture out(p.width * factor, p.height * factor);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) out.Set(x, y, p.Get(x / factor, y / factor));
    }
    return out;
}

// Lines of text set with the font bitmap on a dark panel.
Picture Typeset(const Picture& font, const std::vector<std::string>& lines) {
    // The panel is 60 characters wide, with one 14-pixel line per string plus 4 pixels of margin.
    Picture out(8 * 60, 14 * int(lines.size()) + 4, 0x202830);
    for (size_t l = 0; l < lines.size(); ++l) SetText(out, font, 2, 2 + int(l) * 14, lines[l]);
    return out;
}

// Little-endian 32-bit read. The top byte is widened to uint32_t before shifting by 24.
uint32_t Read32(const Bytes& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}

// The map from above at one pixel in `step`, with its depots, repair points and spawn spots.
Picture MapView(const Bytes& map, const Picture& strip, int step) {
    // The last 8 bytes hold the layer chunk offset, then the object chunk offset. The layer chunk
    // has rows at +6, columns at +8 and one tile byte per cell from +10.
    const size_t layer = Read32(map, map.size() - 8), objects = Read32(map, map.size() - 4);
    const int rows = map[layer + 6] | (map[layer + 7] << 8);
    const int columns = map[layer + 8] | (map[layer + 9] << 8);
    // Each cell samples every step-th pixel of tile t's frame in the strip. Key-coloured samples
    // are skipped, leaving the dark background.
    const int cell = kTileSize / step;
    Picture out(columns * cell, rows * cell, 0x05070C);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int t = map[layer + 10 + size_t(r) * columns + c];
            for (int y = 0; y < cell; ++y) {
                for (int x = 0; x < cell; ++x) {
                    const Rgb p = strip.Get(x * step, t * kTileSize + y * step);
                    if (p != kKey) out.Set(c * cell + x, r * cell + y, p);
                }
            }
        }
    }
    // A 16-bit count at +4 is followed by 12-byte records from +6: code, x and y. The low code
    // byte picks the colour: 'Q' yellow, 'S' by team, 'D' white, anything else green. A second
    // byte of 'M' gives blue, any other red. Each marker is a 2 × 2 dot on a 4 × 4 black square.
    const int count = map[objects + 4] | (map[objects + 5] << 8);
    for (int i = 0; i < count; ++i) {
        const size_t at = objects + 6 + size_t(i) * 12;
        const uint32_t code = Read32(map, at);
        const int x = int(Read32(map, at + 4)) / step, y = int(Read32(map, at + 8)) / step;
        const char kind = char(code & 0xFF);
        const Rgb team = ((code >> 8) & 0xFF) == 'M' ? 0x60A0FF : 0xFF6050;
        const Rgb c =
            kind == 'Q' ? 0xFFE040 : (kind == 'S' ? team : (kind == 'D' ? 0xFFFFFF : 0x40FF60));
        out.Fill(x - 1, y - 1, 4, 4, 0x000000);
        out.Fill(x, y, 2, 2, c);
    }
    return out;
}

// A stretch of the Moren corner, space included, with vehicles, items and an explosion on the
// ground, drawn as the world view draws them.
Picture Scene(const AssetSet& set, const Bytes& map, const Picture& strip) {
    // Copies map rows 8 to 15 and columns 4 to 15 over tiled stars, so keyed tiles show space as
    // they do in play.
    const size_t layer = Read32(map, map.size() - 8);
    const int columns = map[layer + 8] | (map[layer + 9] << 8);
    Picture out(12 * kTileSize, 8 * kTileSize);
    const Picture& stars = set.Find("bitmaps/game/star_back.bmp")->picture;
    for (int y = 0; y < out.height; y += stars.height) {
        for (int x = 0; x < out.width; x += stars.width) out.Paste(stars, x, y, false);
    }
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 12; ++c) {
            const int t = map[layer + 10 + size_t(r + 8) * columns + c + 4];
            out.Paste(strip.Crop(0, t * kTileSize, kTileSize, kTileSize), c * kTileSize,
                      r * kTileSize, t < TileKeyedCount);
        }
    }
    struct Vehicle {
        const char* body;
        const char* turret;
        int x, y, bodyFrame, turretFrame;
    };
    const Vehicle vehicles[] = {
        {"bitmaps/game/mor_buggy.bmp", "bitmaps/game/buggy_turret.bmp", 400, 110, 0, 4},
        {"bitmaps/game/ruk_buggy.bmp", "bitmaps/game/buggy_turret.bmp", 470, 110, 12, 12},
        {"bitmaps/game/mor_humvee_chassis.bmp", "bitmaps/game/mor_humvee_turret.bmp", 560, 100, 28,
         30},
        {"bitmaps/game/ruk_humvee_chassis.bmp", "bitmaps/game/ruk_humvee_turret.bmp", 640, 100, 20,
         18},
        {"bitmaps/game/mor_tank_chassis.bmp", "bitmaps/game/mor_tank_turret.bmp", 420, 170, 8, 2},
        {"bitmaps/game/ruk_tank_chassis.bmp", "bitmaps/game/ruk_tank_turret.bmp", 520, 170, 24, 26},
        {"bitmaps\\game\\missile.bmp", "bitmaps/game/buggy_turret.bmp", 620, 190, 3, 0},
    };
    for (const Vehicle& v : vehicles) {
        const Picture& body = set.Find(v.body)->picture;
        const Picture& turret = set.Find(v.turret)->picture;
        const int bw = body.width, tw = turret.width;
        out.Paste(body.Crop(0, v.bodyFrame * bw, bw, bw), v.x, v.y, true);
        out.Paste(turret.Crop(0, v.turretFrame * tw, tw, tw), v.x + tw / 2, v.y + tw / 2, true);
    }
    const Picture& explosion = set.Find("bitmaps/game/eff_explosion.bmp")->picture;
    out.Paste(explosion.Crop(0, 2 * 64, 64, 64), 660, 230, true);
    const Picture& cargo = set.Find("BITMAPS\\game\\cargo.bmp")->picture;
    out.Paste(cargo.Crop(0, 0, 20, 20), 400, 260, true);
    const Picture& health = set.Find("BITMAPS\\game\\health.bmp")->picture;
    out.Paste(health.Crop(0, 0, 20, 20), 440, 260, true);
    return out;
}

}  // namespace

// Collects the mock screens, the scene, a type sample, the font enlarged three times, every
// manifest bitmap except the font and a 1:4 map view. Then places them on shelves.
Picture ContactSheet(const AssetSet& set) {
    std::vector<Tile> tiles;
    const Picture& font = set.Find("bitmaps/font/font_00.bmp")->picture;
    const Picture& strip = set.Find("maps/TD01.bmp")->picture;
    const Bytes& map = set.Find("maps/VK00.map")->bytes;
    tiles.push_back({"menu with the quit dialog", MenuScreenMock(set)});
    tiles.push_back({"lobby", LobbyScreenMock(set)});
    tiles.push_back({"game", GameScreenMock(set)});
    tiles.push_back({"scene", Scene(set, map, strip)});
    tiles.push_back({"text at 1:1", Typeset(font, {"The quick brown fox jumps over the lazy dog.",
                                                   "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG!",
                                                   "0123456789 ~`!@#$%^&*()-_=+[]{}\\|;:'\",.<>/?",
                                                   "Are you sure you want to quit?  > chat: gg wp",
                                                   "\x7F\x80\x81\x82\x83\x84\x85\x86\x87\x90"})});
    tiles.push_back({"font x3", Scaled(OverChecker(font), 3)});
    for (const AssetEntry& shape : Manifest()) {
        if (shape.kind != AssetKind::Bitmap ||
            std::string(shape.clientPath) == "bitmaps/font/font_00.bmp")
            continue;
        const Picture& p = set.Find(shape.clientPath)->picture;
        Picture shown = OverChecker(p);
        // The tile strip is regridded 14 frames across. A strip at least 8 times taller than wide
        // and at most 64 wide becomes a grid: 16 across at 32 frames or more, otherwise 8. A 20 ×
        // 160 strip becomes 8 across, 176 × 22, too wide for the threefold enlargement.
        if (shape.keyUse == KeyUse::TileStrip)
            shown = Grid(shown, kTileSize, 14);
        else if (p.height >= p.width * 8 && p.width <= 64)
            shown = Grid(shown, p.width, p.height / p.width >= 32 ? 16 : 8);
        if (p.width <= 50 && p.height <= 60) shown = Scaled(shown, 3);
        tiles.push_back({shape.clientPath, shown});
    }
    tiles.push_back({"map (1:4)", MapView(map, strip, 4)});

    // Shelf packing: left to right, a new shelf when the row is full.
    struct Placed {
        int x, y;
    };
    std::vector<Placed> at;
    int x = kGap, y = kGap, shelf = 0;
    for (const Tile& tile : tiles) {
        // A tile starts a new shelf when it would pass the right margin, unless it is already
        // first on its shelf, so an over-wide tile is still placed. A shelf's height is its
        // tallest picture plus a 16-pixel label band plus the gap.
        if (x + tile.picture.width > kSheetWidth - kGap && x > kGap) {
            x = kGap;
            y += shelf + 16 + kGap;
            shelf = 0;
        }
        at.push_back({x, y});
        // Advances by the wider of the picture and its label, so labels never run into the next
        // tile.
        x += std::max(tile.picture.width, TextWidth(tile.label, 1)) + kGap;
        shelf = std::max(shelf, tile.picture.height);
    }
    // The height closes the last shelf: its top plus its tallest picture, the label band and the
    // bottom gap.
    Picture sheet(kSheetWidth, y + shelf + 16 + kGap, 0x3A4048);
    for (size_t i = 0; i < tiles.size(); ++i) {
        PaintText(sheet, at[i].x, at[i].y, tiles[i].label, TextStyle{});
        // The label sits at the placed point, and the picture 14 pixels below it.
        sheet.Paste(tiles[i].picture, at[i].x, at[i].y + 14, false);
    }
    return sheet;
}

}  // namespace assetgen
