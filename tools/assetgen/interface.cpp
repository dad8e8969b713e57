// Buttons and text boxes: three cells stacked, normal, highlighted (under the mouse or reached with
// the keys) and active (pressed, or being typed into).
#include <functional>
#include <string>

#include "asset_set.h"
#include "style.h"
#include "text.h"
#include "vehicles.h"

namespace assetgen {

namespace {

enum Cell { kNormal, kHighlighted, kActive };

// The face of a button cell, with what it shows painted by content at the given press offset.
Picture ButtonCell(int w, int h, Cell cell, const std::function<void(Picture&, int)>& content) {
    Picture face(w, h);
    const Rgb plate = cell == kNormal ? 0x34414F : (cell == kHighlighted ? 0x44566A : 0x28323D);
    PaintPanel(face, 0, 0, w, h, 6, plate);
    if (cell == kActive) {
        // Pressed in: the rim lights swap.
        face.Bevel(3, 3, w - 6, h - 6, palette::kSteelDark, Shade(palette::kSteelLight, 0.7));
    }
    if (cell != kNormal) {
        // An amber rim glows around a button in focus.
        face.Outline(2, 2, w - 4, h - 4,
                     cell == kHighlighted ? palette::kAmber : palette::kAmberDim);
    }
    content(face, cell == kActive ? 1 : 0);
    return face;
}

Picture Button(int w, int h, const std::function<void(Picture&, int)>& content) {
    return StackVertically({ButtonCell(w, h, kNormal, content),
                            ButtonCell(w, h, kHighlighted, content),
                            ButtonCell(w, h, kActive, content)});
}

Picture WordButton(int w, int h, const std::string& word) {
    auto content = [&](Picture& face, int press) {
        const TextStyle style{2, 0xFFF1CC, 0xD6A04E, 0x0A0C10, 1, true};
        PaintTextCentred(face, w / 2 + press, (h - CapHeight(2)) / 2 + press, word, style);
    };
    return Button(w, h, content);
}

Picture VehicleButton(VehicleShape shape, const std::string& word) {
    auto content = [&](Picture& face, int press) {
        // The vehicle, nose up and to the right, drawn larger than in the game.
        Sketch sketch(60, 46);
        const double scale =
            shape == VehicleShape::Buggy ? 1.7 : (shape == VehicleShape::Humvee ? 1.3 : 1.08);
        const Placement at{30.0 + press, 23.0 + press, -35, scale};
        SketchChassis(sketch, at, shape, NeutralLivery());
        SketchTurret(sketch, at, shape, NeutralLivery());
        const Picture picture = sketch.Resolve(0.18, 0x0A0C10);
        face.Paste(picture, 2 + press, 2 + press, true);
        const TextStyle style{1, 0xFFF1CC, 0xD6A04E, 0x0A0C10, 1, false};
        PaintText(face, 94 - TextWidth(word, 1) + press, 36 + press, word, style);
    };
    return Button(100, 50, content);
}

// A text box: an opaque frame whose well darkens in focus and lights while typing; a small lamp
// in the left margin shows the state where the margin allows one.
Picture TextBox(int w, int h, int margin) {
    std::vector<Picture> cells;
    for (Cell cell : {kNormal, kHighlighted, kActive}) {
        Picture box(w, h, palette::kSteel);
        box.Bevel(0, 0, w, h, palette::kSteelDark, palette::kSteelLight);
        const Rgb well = cell == kActive ? 0x14202C : palette::kWell;
        box.Fill(1, 1, w - 2, h - 2, well);
        box.Bevel(1, 1, w - 2, h - 2, 0x05080B, Shade(palette::kSteel, 0.9));
        if (cell != kNormal) {
            box.Outline(1, 1, w - 2, h - 2, cell == kActive ? palette::kAmber : palette::kAmberDim);
        }
        if (margin >= 10) {
            const Rgb lamp = cell == kActive
                                 ? palette::kAmber
                                 : (cell == kHighlighted ? palette::kAmberDim : 0x2A2F36);
            box.Fill(4, h / 2 - 2, 4, 4, lamp);
        }
        cells.push_back(box);
    }
    return StackVertically(cells);
}

}  // namespace

void MakeInterface(AssetSet& set) {
    set.AddBitmap("bitmaps/interface/ok_button.bmp", WordButton(100, 50, "OK"));
    set.AddBitmap("bitmaps/interface/canc_button.bmp", WordButton(100, 50, "CANCEL"));
    set.AddBitmap("bitmaps/interface/conn_button.bmp", WordButton(100, 50, "CONNECT"));
    set.AddBitmap("bitmaps/interface/join_button.bmp", WordButton(150, 50, "JOIN"));
    set.AddBitmap("bitmaps/interface/conf_button.bmp", WordButton(150, 50, "CONFIGURE"));
    set.AddBitmap("bitmaps/interface/quit_button.bmp", WordButton(150, 50, "QUIT"));
    set.AddBitmap("bitmaps/interface/enlist_button.bmp", WordButton(150, 50, "ENLIST"));
    set.AddBitmap("bitmaps/interface/buggy_button.bmp",
                  VehicleButton(VehicleShape::Buggy, "BUGGY"));
    set.AddBitmap("bitmaps/interface/humvee_button.bmp",
                  VehicleButton(VehicleShape::Humvee, "HUMVEE"));
    set.AddBitmap("bitmaps/interface/tank_button.bmp", VehicleButton(VehicleShape::Tank, "TANK"));
    // Text starts 14, 8 and 10 pixels in from the left of these boxes.
    set.AddBitmap("bitmaps/interface/ip_textbox.bmp", TextBox(160, 20, 14), BmpDepth::Paletted8);
    set.AddBitmap("bitmaps/interface/chat_textbox.bmp", TextBox(500, 21, 8), BmpDepth::Paletted8);
    set.AddBitmap("bitmaps/game/chat_textbox.bmp", TextBox(500, 20, 10), BmpDepth::Paletted8);
}

}  // namespace assetgen
