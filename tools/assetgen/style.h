// The house look shared by every screen, button and HUD part: the palette, metal panels, recessed
// text wells and the two team emblems.
#pragma once

#include "picture.h"

namespace assetgen {

namespace palette {
constexpr Rgb kSteel = 0x2A3440;       // panel face
constexpr Rgb kSteelLight = 0x6E8296;  // lit rims
constexpr Rgb kSteelDark = 0x0C1117;   // shaded rims and outlines
constexpr Rgb kWell = 0x0A0F15;        // recessed areas behind text
constexpr Rgb kAmber = 0xE8A33C;       // accents, lamps, highlights
constexpr Rgb kAmberDim = 0x6A4A1E;
constexpr Rgb kMoren = 0x3C82E0;  // team 0
constexpr Rgb kMorenLight = 0x9CC8FF;
constexpr Rgb kMorenDark = 0x16305A;
constexpr Rgb kRuk = 0xD4472F;  // team 1
constexpr Rgb kRukLight = 0xFFAE8C;
constexpr Rgb kRukDark = 0x581A10;
}  // namespace palette

// A brushed-metal plate with a bevelled rim and rivets in its corners; chamfer cuts its corners
// to magenta (0 keeps them square).
void PaintPanel(Picture& target, int x, int y, int w, int h, int chamfer = 0,
                Rgb face = palette::kSteel);
// A recessed dark well with a sunken rim and faint scan lines, for text to sit on.
void PaintWell(Picture& target, int x, int y, int w, int h);
// A round badge of the team (0 Moren: chevrons on blue; 1 Ruk: a three-bladed mark on red).
void PaintEmblem(Picture& target, int cx, int cy, int radius, int team);
// A small lamp: a lit disc of the colour with a bright centre.
void PaintLamp(Picture& target, int cx, int cy, Rgb colour);
// Diagonal warning stripes over a rectangle.
void PaintHazard(Picture& target, int x, int y, int w, int h);

}  // namespace assetgen
