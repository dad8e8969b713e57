// The Display's fixed pictures: the star field and each screen's image set.
#include <cmath>

#include "present/display.h"

namespace {

// Back to front: the first layer is drawn opaque and the other two are keyed over it.
constexpr const char* kStarFiles[3] = {"bitmaps/game/star_back.bmp", "bitmaps/game/star_p0.bmp",
                                       "bitmaps/game/star_p1.bmp"};
// Each layer's share of the scroll, so nearer layers move faster: a scroll of 1000 moves them 350,
// 500 and 650 pixels.
constexpr double kStarFactors[3] = {0.35, 0.5, 0.65};
constexpr const char* kPopupBackground = "bitmaps/menu/m_pop_back.bmp";

}  // namespace

// fmod keeps the sign of the shift, so only a positive remainder needs moving down by one size.
// Scroll -100, factor 0.35, size 256 gives 35, then 35 - 256 = -221; scroll 100 gives -35 as it
// is.
int StarLayerOffset(int scroll, double factor, int size) {
    double shifted = std::trunc(-static_cast<double>(scroll) * factor);
    int offset = static_cast<int>(std::fmod(shifted, static_cast<double>(size)));
    if (offset > 0) offset -= size;
    return offset;
}

// Load failures are not checked here; a layer without a surface is skipped when drawn.
int Display::LoadStarField() {
    for (int i = 0; i < 3; ++i) LoadImage(&starLayers[i], kStarFiles[i]);
    SetColorKey(starLayers[1]);
    SetColorKey(starLayers[2]);
    return 0;
}

int Display::ReleaseStarField() {
    for (Image& layer : starLayers) ReleaseImage(&layer);
    return 0;
}

void Display::DrawStarField(int scrollX, int scrollY) {
    for (int i = 0; i < 3; ++i) {
        const Image& layer = starLayers[i];
        // A layer that did not load has no size to tile by: it is skipped.
        if (layer.surface == nullptr || layer.width <= 0 || layer.height <= 0) continue;
        int startX = StarLayerOffset(scrollX, kStarFactors[i], layer.width);
        int startY = StarLayerOffset(scrollY, kStarFactors[i], layer.height);
        bool keyed = i != 0;
        // Tiles from the start offset until past the screen edge. With width 256 and a start of
        // -35, it draws at -35, 221, 477 and 733, and DrawImage clips the edge tiles.
        for (int y = startY; y < screenRect.bottom; y += layer.height) {
            for (int x = startX; x < screenRect.right; x += layer.width) {
                DrawImage(&layer, x, y, keyed);
            }
        }
    }
}

namespace {

// The load result is ignored; SetColorKey does nothing when no surface loaded.
void LoadKeyed(Display& display, Image& image, const char* path) {
    display.LoadImage(&image, path);
    display.SetColorKey(image);
}

}  // namespace

int Display::LoadGameImages() {
    LoadKeyed(*this, gamePopupBackground, kPopupBackground);
    LoadKeyed(*this, sparkImage, "bitmaps/game/eff_spark.bmp");
    return 0;
}

int Display::ReleaseGameImages() {
    ReleaseImage(&gamePopupBackground);
    ReleaseImage(&sparkImage);
    return 0;
}

int Display::LoadLobbyImages() {
    LoadKeyed(*this, lobbyBackground, "bitmaps/lobby/l_back.bmp");
    LoadKeyed(*this, lobbyPopupBackground, kPopupBackground);
    return 0;
}

int Display::ReleaseLobbyImages() {
    ReleaseImage(&lobbyBackground);
    ReleaseImage(&lobbyPopupBackground);
    return 0;
}

int Display::LoadMenuImages() {
    LoadKeyed(*this, menuBackground, "bitmaps/menu/m_back.bmp");
    // The same file is loaded once per panel, each into its own Surface.
    for (Image& panel : menuPanels) LoadKeyed(*this, panel, "bitmaps/menu/m1_back.bmp");
    LoadKeyed(*this, menuPopupBackground, kPopupBackground);
    return 0;
}

int Display::ReleaseMenuImages() {
    ReleaseImage(&menuBackground);
    for (Image& panel : menuPanels) ReleaseImage(&panel);
    ReleaseImage(&menuPopupBackground);
    return 0;
}
