// Panels, wells, emblems and lamps in the house look.
#include "style.h"

#include <algorithm>
#include <cmath>

#include "noise.h"
#include "sketch.h"

namespace assetgen {

void PaintPanel(Picture& target, int x, int y, int w, int h, int chamfer, Rgb face) {
    for (int yy = 0; yy < h; ++yy) {
        for (int xx = 0; xx < w; ++xx) {
            // Cut corners: outside the chamfer lines stays untouched.
            const int fromLeft = xx, fromRight = w - 1 - xx, fromTop = yy, fromBottom = h - 1 - yy;
            // cornerX and cornerY are the distances to the nearest vertical and nearest horizontal
            // edge, so their sum is the distance across the nearest corner; with chamfer 6, the
            // pixel at (2, 3) from the top left gives 5 and is skipped, while (3, 3) gives 6 and
            // is painted.
            const int cornerX = std::min(fromLeft, fromRight),
                      cornerY = std::min(fromTop, fromBottom);
            if (cornerX + cornerY < chamfer) continue;
            // The rim is two pixels deep along the straight edges and along each chamfer diagonal;
            // the outer pixel of it becomes kSteelDark below.
            const bool rim = cornerX + cornerY < chamfer + 2 || cornerX < 2 || cornerY < 2;
            // Brushed metal: fine horizontal streaks over a slow vertical shading.
            const double streak = PeriodicNoise(xx / 40.0, yy * 1.0, 1 << 20, 5) - 0.5;
            // Brightness falls from 1.08 on the top row to 0.90 on the bottom row, give or take
            // 0.10 times the centred streak; max(1, h - 1) keeps a one-row panel from dividing by
            // zero.
            const double shade = 1.08 - 0.18 * yy / std::max(1, h - 1) + 0.10 * streak;
            Rgb c = Shade(face, shade);
            if (rim) {
                // A rim pixel is lit when it is at least as near the top or left as the bottom or
                // right, so the top and left rims take kSteelLight and the others the face at
                // 0.55.
                const bool lit = std::min(fromTop, fromLeft) <= std::min(fromBottom, fromRight);
                c = (cornerX + cornerY < chamfer + 1 || cornerX < 1 || cornerY < 1)
                        ? palette::kSteelDark
                        : (lit ? palette::kSteelLight : Shade(face, 0.55));
            }
            target.Set(x + xx, y + yy, Visible(c));
        }
    }
    // Rivets just inside the corners.
    const int inset = chamfer / 2 + 6;
    // inset grows with the chamfer so rivets clear the cut; chamfer 8 gives inset 10, so rivets at
    // (10, 10), (w - 11, 10), (10, h - 11) and (w - 11, h - 11).
    const int spots[4][2] = {{inset, inset},
                             {w - 1 - inset, inset},
                             {inset, h - 1 - inset},
                             {w - 1 - inset, h - 1 - inset}};
    // Rivets appear only when both sides exceed 2 * inset + 4, e.g. more than 24 pixels for inset
    // 10.
    if (w > 2 * inset + 4 && h > 2 * inset + 4) {
        for (const auto& spot : spots) {
            // Each rivet is two by two pixels: light at top left, dark at bottom right, dimmed
            // tones on the other two.
            target.Set(x + spot[0], y + spot[1], palette::kSteelLight);
            target.Set(x + spot[0] + 1, y + spot[1] + 1, palette::kSteelDark);
            target.Set(x + spot[0] + 1, y + spot[1], Shade(palette::kSteelLight, 0.8));
            target.Set(x + spot[0], y + spot[1] + 1, Shade(palette::kSteel, 0.7));
        }
    }
}

void PaintWell(Picture& target, int x, int y, int w, int h) {
    target.Fill(x, y, w, h, palette::kWell);
    // Scan lines run on every third row from the third, one pixel in from each side, before both
    // bevels are drawn.
    for (int yy = y + 2; yy < y + h - 1; yy += 3) target.HLine(x + 1, yy, w - 2, 0x0E141B);
    target.Bevel(x, y, w, h, palette::kSteelDark, palette::kSteelLight);
    // The second bevel sits one pixel inside the first, giving a two-step sunken rim.
    target.Bevel(x + 1, y + 1, w - 2, h - 2, 0x05080B, Shade(palette::kSteel, 0.8));
}

void PaintEmblem(Picture& target, int cx, int cy, int radius, int team) {
    const int size = radius * 2 + 4;
    Sketch sketch(size, size);
    // The design is drawn in units where the outer ring has radius 10, so scale radius / 10 makes
    // it radius pixels; radius 20 gives a 44-pixel canvas and scale 2.
    const Placement at{size / 2.0, size / 2.0, 0, radius / 10.0};
    // Any team other than 0 gets the Ruk colours.
    const Rgb main = team == 0 ? palette::kMoren : palette::kRuk;
    const Rgb dark = team == 0 ? palette::kMorenDark : palette::kRukDark;
    const Rgb light = team == 0 ? palette::kMorenLight : palette::kRukLight;
    sketch.Circle(0, 0, 10, at, palette::kSteelDark, 1);
    sketch.Circle(0, 0, 9, at, Shade(palette::kSteelLight, 1.1), 2);
    sketch.Circle(0, 0, 7.6, at, main, 2.5);
    if (team == 0) {
        // Two chevrons pointing up.
        for (double top : {-5.0, -0.5}) {
            // With tops at -5 and -0.5 and each chevron 6.5 units tall, the pair spans -5 to 6
            // units, inside the 7.6-unit coloured disc.
            sketch.Polygon({{0, top},
                            {5, top + 4},
                            {5, top + 6.5},
                            {0, top + 2.5},
                            {-5, top + 6.5},
                            {-5, top + 4}},
                           at, light, 3.5);
        }
    } else {
        // Three blades around a hub.
        for (int k = 0; k < 3; ++k) {
            // The third field steps by 120 from -90, giving blades at -90, 30 and 150.
            const Placement blade{at.originX, at.originY, -90 + k * 120.0, at.scale};
            sketch.Polygon({{1, -1.6}, {6.5, -0.4}, {5.2, 2.4}, {1, 1.6}}, blade, light, 3.5);
        }
        sketch.Circle(0, 0, 1.8, at, dark, 3);
    }
    // The canvas's top left is offset by half its size, so its centre lands on (cx, cy).
    sketch.Over(target, cx - size / 2, cy - size / 2, 0.25);
}

void PaintLamp(Picture& target, int cx, int cy, Rgb colour) {
    Sketch sketch(9, 9);
    // The centre 4.5 puts the discs in the middle of the nine-pixel canvas, which is placed at cx
    // - 4, cy - 4.
    const Placement at{4.5, 4.5, 0, 1};
    sketch.Circle(0, 0, 3.6, at, palette::kSteelDark, 1);
    sketch.Circle(0, 0, 2.7, at, colour, 2);
    // The highlight sits up and left of centre and is brightened by 1.6.
    sketch.Circle(-0.7, -0.7, 1.1, at, Shade(colour, 1.6), 3);
    sketch.Over(target, cx - 4, cy - 4, 0.2);
}

void PaintHazard(Picture& target, int x, int y, int w, int h) {
    for (int yy = 0; yy < h; ++yy) {
        for (int xx = 0; xx < w; ++xx) {
            // Stripes follow lines of constant xx + yy, six pixels wide: sums 0 to 5 are amber, 6
            // to 11 near-black, and so on, counted from the rectangle's own corner.
            const bool stripe = ((xx + yy) / 6) % 2 == 0;
            target.Set(x + xx, y + yy, stripe ? 0xD8A030 : 0x1A1A1A);
        }
    }
}

}  // namespace assetgen
