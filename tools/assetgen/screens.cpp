// The screen backgrounds: the main menu with its console panel and dialog, the game-over page and
// the lobby. Keyed screens leave windows of magenta through which the star field shows.
#include <algorithm>
#include <cmath>

#include "asset_set.h"
#include "noise.h"
#include "style.h"
#include "text.h"

namespace assetgen {

namespace {

// Shared styles; the screens below copy them and adjust the copies.
const TextStyle kTitle{7, 0xFFE6A8, 0xB8661E, 0x0A0C10, 2, true};
const TextStyle kHeading{2, 0xD8E2EE, 0x8FA0B4, 0x0A0C10, 1, true};

// A lit sphere seen from space: lambert light from the upper left, banded surface, a thin
// atmosphere rim. Pixels outside the disc and its rim are left alone.
void PaintPlanet(Picture& target, double cx, double cy, double r, Rgb land, Rgb sea,
                 uint32_t seed) {
    // The light points up-left and toward the viewer. Its squared length is 0.3025 + 0.2025 + 0.49
    // = 0.995, close to 1.
    const double lx = -0.55, ly = -0.45, lz = 0.70;
    // The loop box reaches 4 pixels past the disc so that the rim, up to 3 pixels out, fits. It is
    // clipped to the picture, so a planet centred below the bottom edge shows only its top.
    for (int y = std::max(0, int(cy - r - 4)); y < std::min(target.height, int(cy + r + 4)); ++y) {
        for (int x = std::max(0, int(cx - r - 4)); x < std::min(target.width, int(cx + r + 4));
             ++x) {
            // dx and dy measure pixel centres in units of the radius, so d2 ≤ 1 means the pixel is
            // inside the disc.
            const double dx = (x + 0.5 - cx) / r, dy = (y + 0.5 - cy) / r;
            const double d2 = dx * dx + dy * dy;
            if (d2 > 1.0) {
                // out is the distance past the edge in pixels. The glow fades from 0.8 at the edge
                // to 0.14 at 3 pixels and is drawn only on the side turned toward the light.
                const double out = (std::sqrt(d2) - 1.0) * r;
                if (out < 3.0 && dx * lx + dy * ly > -0.2) {
                    target.Set(x, y, Shade(0x5A8AC8, 0.8 - out * 0.22));
                }
                continue;
            }
            // dz is the depth of the sphere's surface, so light is the Lambert cosine, and it is
            // zero on the night side.
            const double dz = std::sqrt(1.0 - d2);
            const double light = std::max(0.0, dx * lx + dy * ly + dz * lz);
            // dy is stretched three times as much as dx, so the noise varies faster vertically and
            // forms horizontal bands.
            const double bands = PeriodicNoise(dx * 3 + 10, dy * 9 + 10, 64, seed);
            const double blotch = PeriodicNoise(dx * 7 + 20, dy * 7 + 20, 64, seed + 1);
            // The noise sum picks sea or land. It is steepened threefold around 0.45 and clamped,
            // so most pixels are plainly one or the other.
            Rgb c = Mix(sea, land, std::clamp((bands * 0.6 + blotch * 0.6 - 0.45) * 3, 0.0, 1.0));
            // The 0.08 keeps the night side faintly visible. Full light gives 1.13, which Shade
            // turns into a slight lift toward white.
            c = Shade(c, 0.08 + 1.05 * std::pow(light, 0.9));
            // The outer 7% of d2 (radius above about 0.964) is tinted blue, up to a half mix at
            // the edge. The bool factor removes the tint where light is 0.1 or less.
            if (d2 > 0.93) c = Mix(c, 0x6A9AD8, (d2 - 0.93) / 0.07 * 0.5 * (light > 0.1));
            target.Set(x, y, Visible(c));
        }
    }
}

// Bracket-shaped metal corners on the frame of a full screen.
void PaintCornerBrackets(Picture& target) {
    const int w = target.width, h = target.height;
    for (int corner = 0; corner < 4; ++corner) {
        // corner 0 is top-left, 1 is top-right, 2 is bottom-left and 3 is bottom-right.
        const int x = corner % 2 == 0 ? 0 : w - 70, y = corner < 2 ? 0 : h - 70;
        // Each bracket is an L. On bottom corners the horizontal bar moves 48 down, and on right
        // corners the vertical bar moves 48 right, so both stay flush with the outer edges (48 +
        // 22 = 70).
        PaintPanel(target, x, y + (corner < 2 ? 0 : 48), 70, 22, 0);
        PaintPanel(target, x + (corner % 2 == 0 ? 0 : 48), y, 22, 70, 0);
    }
}

Picture MenuBackground() {
    // Starts all key, so every pixel left unpainted is a window onto the stars.
    Picture back(800, 600);
    // Centred 100 pixels below the 600-pixel picture, this 330-radius planet shows only as an arc
    // rising from the bottom.
    PaintPlanet(back, 110, 700, 330, 0x9C7A4A, 0x2E5A78, 3);
    PaintPlanet(back, 660, 200, 34, 0x8A8A92, 0x5A5A66, 9);
    // Frame: thin bars on three sides, a wider bar at the bottom holding the tooltip well.
    PaintPanel(back, 0, 0, 800, 10);
    PaintPanel(back, 0, 0, 10, 600);
    PaintPanel(back, 790, 0, 10, 600);
    PaintPanel(back, 0, 576, 800, 24);
    PaintWell(back, 220, 582, 376, 18);
    PaintHazard(back, 20, 584, 180, 10);
    PaintHazard(back, 610, 584, 170, 10);
    PaintCornerBrackets(back);
    PaintTextCentred(back, 400, 70, "VELDRUN", kTitle);
    PaintTextCentred(back, 400, 140, "TEAM VEHICLE COMBAT", kHeading);
    return back;
}

// A grille of slots, for the sides of consoles.
void PaintGrille(Picture& target, int x, int y, int w, int rows) {
    // Each slot takes 5 rows: a dark line, a light line beneath it, then three rows left as they
    // were. With 8 rows, the last light line is at y + 36.
    for (int i = 0; i < rows; ++i) {
        target.HLine(x, y + i * 5, w, palette::kSteelDark);
        target.HLine(x, y + i * 5 + 1, w, Shade(palette::kSteelLight, 0.8));
    }
}

Picture MenuPanel() {
    Picture panel(400, 200);
    PaintPanel(panel, 0, 0, 400, 200, 18);
    PaintPanel(panel, 84, 12, 232, 176, 8, Shade(palette::kSteel, 0.75));
    for (int side = 0; side < 2; ++side) {
        // 44 and 356 mirror each other about the centre of the 400-wide panel.
        const int cx = side == 0 ? 44 : 356;
        PaintEmblem(panel, cx, 58, 26, side);
        PaintGrille(panel, cx - 24, 112, 48, 8);
        for (int k = 0; k < 3; ++k) {
            // Lamps sit at cx − 14, cx and cx + 14; the middle one is amber and the outer two are
            // green.
            PaintLamp(panel, cx - 14 + 14 * k, 164, k == 1 ? palette::kAmber : 0x3AB060);
        }
    }
    return panel;
}

Picture PopupPanel() {
    Picture panel(400, 200);
    PaintPanel(panel, 0, 0, 400, 200, 14);
    PaintWell(panel, 16, 16, 368, 94);
    // A dark line over a light one reads as a groove.
    panel.HLine(20, 116, 360, palette::kSteelDark);
    panel.HLine(20, 117, 360, palette::kSteelLight);
    PaintHazard(panel, 30, 184, 340, 6);
    return panel;
}

Picture GameOverPage() {
    // Filled with steel rather than key, so the page starts with no see-through pixels.
    Picture page(750, 550, palette::kSteel);
    PaintPanel(page, 0, 0, 750, 550, 0, Shade(palette::kSteel, 0.85));
    PaintHazard(page, 12, 12, 726, 8);
    PaintHazard(page, 12, 530, 726, 8);
    TextStyle title = kTitle;
    title.scale = 8;
    PaintTextCentred(page, 375, 52, "GAME OVER", title);
    PaintTextCentred(page, 375, 134, "THE SERVER HAS ENDED THE GAME", kHeading);
    PaintWell(page, 60, 180, 630, 260);
    PaintEmblem(page, 200, 290, 62, 0);
    PaintEmblem(page, 550, 290, 62, 1);
    // These are copies, so the shared styles stay unchanged.
    TextStyle moren = kHeading, ruk = kHeading, versus = kTitle;
    moren.scale = ruk.scale = 3;
    moren.top = palette::kMorenLight, moren.bottom = palette::kMoren;
    ruk.top = palette::kRukLight, ruk.bottom = palette::kRuk;
    versus.scale = 5;
    PaintTextCentred(page, 200, 370, "MOREN", moren);
    PaintTextCentred(page, 550, 370, "RUK", ruk);
    PaintTextCentred(page, 375, 272, "VS", versus);
    TextStyle note = kHeading;
    note.scale = 1;
    PaintTextCentred(page, 375, 412, "Press OK to return to the lobby.", note);
    PaintWell(page, 315, 467, 120, 66);
    return page;
}

Picture LobbyBackground() {
    Picture back(800, 600);
    PaintPanel(back, 0, 0, 800, 30);
    PaintWell(back, 150, 2, 412, 26);
    PaintPanel(back, 150, 30, 500, 170);
    PaintTextCentred(back, 400, 44, "VELDRUN", TextStyle{5, 0xFFE6A8, 0xB8661E, 0x0A0C10, 2, true});
    PaintTextCentred(back, 400, 94, "BRIEFING ROOM", kHeading);
    // A window onto the stars above the chat.
    back.Fill(172, 120, 456, 72, kKey);
    back.Outline(171, 119, 458, 74, palette::kSteelDark);
    back.Outline(170, 118, 460, 76, palette::kSteelLight);
    PaintPanel(back, 150, 200, 500, 378);
    PaintWell(back, 154, 204, 492, 372);
    for (int team = 0; team < 2; ++team) {
        // The two team columns, each 150 wide, meet the left and right edges of the 800-wide
        // screen.
        const int x = team == 0 ? 0 : 650;
        PaintPanel(back, x, 30, 150, 520, 10);
        PaintEmblem(back, x + 75, 82, 30, team);
        TextStyle name = kHeading;
        name.scale = 3;
        name.top = team == 0 ? palette::kMorenLight : palette::kRukLight;
        name.bottom = team == 0 ? palette::kMoren : palette::kRuk;
        PaintTextCentred(back, x + 75, 134, team == 0 ? "MOREN" : "RUK", name);
        back.HLine(x + 14, 170, 122, team == 0 ? palette::kMoren : palette::kRuk);
        back.HLine(x + 14, 171, 122, palette::kSteelDark);
        PaintWell(back, x + 9, 188, 132, 240);
        PaintGrille(back, x + 20, 446, 110, 12);
        for (int k = 0; k < 4; ++k) {
            // Four lamps at x + 30 to x + 120, centred on the column; the even ones are amber and
            // the odd ones green.
            PaintLamp(back, x + 30 + 30 * k, 522, k % 2 == 0 ? palette::kAmber : 0x3AB060);
        }
    }
    return back;
}

}  // namespace

void MakeScreens(AssetSet& set) {
    set.AddBitmap("bitmaps/menu/m_back.bmp", MenuBackground());
    set.AddBitmap("bitmaps/menu/m1_back.bmp", MenuPanel());
    set.AddBitmap("bitmaps/menu/m_pop_back.bmp", PopupPanel());
    set.AddBitmap("bitmaps/menu/m_stat_back.bmp", GameOverPage());
    set.AddBitmap("bitmaps/lobby/l_back.bmp", LobbyBackground());
}

}  // namespace assetgen
