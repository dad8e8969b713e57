// The HUD: the flickering background tiles, the overlay that frames the radar, score bar, text
// page, gauges and speed, the score bar strips, the gauge fill, the radar icons and the speed
// digits.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "asset_set.h"
#include "noise.h"
#include "style.h"
#include "text.h"

namespace assetgen {

namespace {

constexpr Rgb kRadarGreen = 0x2E7A4A;

// Dark green-grey static; the three tiles share their slow shading so neighbours meet without
// seams, and differ in the fine grain, which makes the panel shimmer.
Picture BackTile(int variant) {
    Picture tile(50, 50);
    Random random(100 + uint64_t(variant));
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x) {
            const double slow = TileNoise(x, y, 50, 2, 2, 3);
            const double grain = random.Unit();
            double v = 0.75 + 0.35 * slow + 0.22 * (grain - 0.5);
            if (y % 2 == 1) v *= 0.82;  // scan lines
            tile.Set(x, y, Shade(0x142222, v));
        }
    }
    return tile;
}

struct Window {
    int x, y, w, h;
};

// The holes of the overlay, where what the HUD draws shows through.
constexpr Window kRadar{4, 4, 192, 192};
constexpr Window kScore{10, 208, 180, 32};
constexpr Window kPage{12, 250, 184, 254};
constexpr Window kGauges[] = {{14, 525, 32, 60}, {49, 525, 32, 60}, {154, 525, 32, 60}};
constexpr Window kSpeed{85, 525, 65, 60};

void CutWindow(Picture& overlay, const Window& w) {
    overlay.Fill(w.x, w.y, w.w, w.h, kKey);
    overlay.Bevel(w.x - 2, w.y - 2, w.w + 4, w.h + 4, palette::kSteelDark, palette::kSteelLight);
    overlay.Bevel(w.x - 1, w.y - 1, w.w + 2, w.h + 2, 0x05080B, Shade(palette::kSteel, 0.8));
}

void RadarMarks(Picture& overlay) {
    const int c = 100;
    for (int i = kRadar.x; i < kRadar.x + kRadar.w; i += 4) {
        if (std::abs(i - c) < 8) continue;  // keep the local vehicle's icon clear
        overlay.Set(i, c, kRadarGreen);
        overlay.Set(c, i, kRadarGreen);
    }
    for (double radius : {45.0, 90.0}) {
        const int steps = int(radius * 1.6);
        for (int k = 0; k < steps; ++k) {
            const double a = 2 * std::numbers::pi * k / steps;
            overlay.Set(int(std::lround(c + radius * std::cos(a))),
                        int(std::lround(c + radius * std::sin(a))), kRadarGreen);
        }
    }
    // Corner ticks.
    for (int k = 0; k < 10; ++k) {
        overlay.Set(kRadar.x + k, kRadar.y, 0x5AC080);
        overlay.Set(kRadar.x, kRadar.y + k, 0x5AC080);
        overlay.Set(kRadar.x + kRadar.w - 1 - k, kRadar.y + kRadar.h - 1, 0x5AC080);
        overlay.Set(kRadar.x + kRadar.w - 1, kRadar.y + kRadar.h - 1 - k, 0x5AC080);
    }
}

Picture Overlay() {
    Picture overlay(200, 600);
    PaintPanel(overlay, 0, 0, 200, 600);
    CutWindow(overlay, kRadar);
    CutWindow(overlay, kScore);
    CutWindow(overlay, kPage);
    for (const Window& gauge : kGauges) CutWindow(overlay, gauge);
    CutWindow(overlay, kSpeed);
    RadarMarks(overlay);
    // The score bar's midpoint, where the two teams start.
    overlay.VLine(100, kScore.y - 3, 2, palette::kAmber);
    overlay.VLine(100, kScore.y + kScore.h + 1, 2, palette::kAmber);
    const TextStyle label{1, 0xC8D4E0, 0x8898AA, 0x0A0C10, 1, false};
    PaintTextCentred(overlay, 30, 512, "AMM", label);
    PaintTextCentred(overlay, 65, 512, "CGO", label);
    PaintTextCentred(overlay, 117, 512, "SPEED", label);
    PaintTextCentred(overlay, 170, 512, "HP", label);
    PaintHazard(overlay, 8, 591, 184, 5);
    return overlay;
}

// A glossy tube of colour c across the strip, with a tick every 18 pixels.
void Tube(Picture& bar, int top, Rgb c, bool hatched) {
    for (int y = 0; y < 32; ++y) {
        const double t = y / 31.0;
        const double shine = 0.55 + 0.75 * std::sin(t * std::numbers::pi) - 0.25 * t;
        for (int x = 0; x < bar.width; ++x) {
            Rgb pixel = Shade(c, shine);
            if (hatched && ((x + y) / 4) % 2 == 0) pixel = Shade(pixel, 0.6);
            if (x % 18 == 17) pixel = Shade(pixel, 0.7);
            bar.Set(x, top + y, Visible(pixel));
        }
    }
    bar.HLine(0, top, bar.width, Shade(c, 0.35));
    bar.HLine(0, top + 31, bar.width, Shade(c, 0.3));
}

Picture ScoreBar() {
    Picture bar(180, 160);
    Tube(bar, 0, palette::kMoren, false);
    Tube(bar, 32, palette::kMorenLight, true);
    // The empty bar: a dark trough with tick marks, the midpoint in amber.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 180; ++x) {
            const double depth = 0.55 + 0.45 * std::abs(y - 15.5) / 15.5;
            Rgb c = Shade(0x1A2026, depth);
            if (x % 18 == 17 && (y < 5 || y > 26)) c = 0x4A5866;
            bar.Set(x, 64 + y, c);
        }
    }
    bar.VLine(89, 64, 32, palette::kAmberDim);
    bar.VLine(90, 64, 32, palette::kAmber);
    Tube(bar, 96, palette::kRukLight, true);
    Tube(bar, 128, palette::kRuk, false);
    return bar;
}

// The gauge fill: green segments with a bright rim on the top rows, which show at every level.
Picture GaugeFill() {
    Picture fill(32, 60);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 32; ++x) {
            const double across = std::sin((x + 0.5) / 32 * std::numbers::pi);
            Rgb c = Shade(0x34B858, 0.45 + 0.7 * across);
            if (y % 5 == 4) c = Shade(c, 0.35);
            if (y < 2) c = Shade(0x9CF0B0, 0.6 + 0.5 * across);
            fill.Set(x, y, c);
        }
    }
    return fill;
}

// Seven 4 x 4 icons: own agent, depot, repair; enemy agent, depot, repair; anything else.
Picture RadarIcons() {
    Picture icons(4, 28);
    auto icon = [&](int row, const char* rows, Rgb c) {
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                if (rows[y * 4 + x] == '#') icons.Set(x, row * 4 + y, c);
            }
        }
    };
    // Each shape is its four rows of four written one after the other.
    const char* agent = ".##.########.##.";   // a round blob
    const char* depot = "#####..##..#####";   // a hollow square
    const char* repair = "#..#.##..##.#..#";  // a cross
    const char* other = ".....##..##.....";   // a small dot
    const Rgb own = 0x50F070, enemy = 0xFF4A3A;
    icon(0, agent, own);
    icon(1, depot, own);
    icon(2, repair, Shade(own, 0.7));
    icon(3, agent, enemy);
    icon(4, depot, enemy);
    icon(5, repair, Shade(enemy, 0.7));
    icon(6, other, 0xFFD040);
    return icons;
}

Picture Digits() {
    Picture digits(200, 40);
    // Segments a-g: top, upper right, lower right, bottom, lower left, upper left, middle.
    constexpr int kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    for (int d = 0; d < 10; ++d) {
        const int x0 = d * 20;
        for (int s = 0; s < 7; ++s) {
            const bool on = (kSegments[d] >> s) & 1;
            const Rgb c = on ? 0xFFB83A : 0x3A2A14;
            auto horizontal = [&](int y) {
                for (int t = 0; t < 3; ++t)
                    digits.HLine(x0 + 4 + (t == 1 ? 0 : 1), y + t, t == 1 ? 12 : 10, c);
            };
            auto vertical = [&](int x, int y) {
                for (int t = 0; t < 3; ++t)
                    digits.VLine(x + t, y + (t == 1 ? 0 : 1), t == 1 ? 14 : 12, c);
            };
            switch (s) {
                case 0:
                    horizontal(3);
                    break;
                case 1:
                    vertical(x0 + 15, 5);
                    break;
                case 2:
                    vertical(x0 + 15, 21);
                    break;
                case 3:
                    horizontal(34);
                    break;
                case 4:
                    vertical(x0 + 2, 21);
                    break;
                case 5:
                    vertical(x0 + 2, 5);
                    break;
                case 6:
                    horizontal(18);
                    break;
            }
        }
    }
    return digits;
}

}  // namespace

void MakeHud(AssetSet& set) {
    set.AddBitmap("bitmaps/game/HUD_back0.bmp", BackTile(0));
    set.AddBitmap("bitmaps/game/HUD_back1.bmp", BackTile(1));
    set.AddBitmap("bitmaps/game/HUD_back2.bmp", BackTile(2));
    set.AddBitmap("bitmaps/game/HUD_overlay.bmp", Overlay());
    set.AddBitmap("bitmaps/game/bar_score.bmp", ScoreBar());
    set.AddBitmap("bitmaps/game/bar_stats.bmp", GaugeFill());
    set.AddBitmap("bitmaps/game/HUD_ricons.bmp", RadarIcons(), BmpDepth::Paletted8);
    set.AddBitmap("bitmaps/game/HUD_digits.bmp", Digits(), BmpDepth::Paletted8);
}

}  // namespace assetgen
