// The Display's screen, picture loading and clipped copies.
#include "present/display.h"

#include <algorithm>
#include <cstdint>

#include "core/error_log.h"
#include "platform/bitmap.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "present/blit.h"

// The one Display that the other drawing code reaches, as the bitmap font does for its loads and
// glyph copies.
Display TheDisplay;

namespace {

// With no overlap the result has left >= right or top >= bottom, which the clipping below rejects.
RECT Intersect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

}  // namespace

// The screen is opened before its back buffer is taken, and the star field is loaded before the
// cache exists. It returns 0 whatever the loads did.
int Display::Init() {
    platform::Video& video = platform::Current().Screen();
    video.Open(width, height);
    backBuffer = video.BackBuffer();
    screenRect = RECT{0, 0, width, height};
    LoadStarField();
    imageCache = std::make_unique<ImageCache>(this);
    camera = Camera{};
    return 0;
}

int Display::Shutdown() {
    ReleaseStarField();
    if (imageCache != nullptr) imageCache->Clear();
    imageCache.reset();
    platform::Current().Screen().Close();
    // An empty back buffer makes every later draw come to nothing, since its 0 x 0 bounds admit no
    // rectangle.
    backBuffer = platform::PixelBuffer{};
    return 0;
}

// The record is emptied before the load, so a failed load leaves it with its path but no surface,
// and every draw skips it.
int Display::LoadImage(Image* out, const char* path) {
    if (path == nullptr) return -2;
    out->path = path;
    out->surface.reset();
    out->width = 0;
    out->height = 0;
    platform::DecodedBitmap bitmap;
    if (!platform::LoadBitmapFile(platform::ResolvePath(path), bitmap)) {
        TheErrorLog.Report("VRK_display", 227, "Could not load image!\n");
        return -1;
    }
    // A new Surface rather than the old one refilled: other copies of this record keep the pixels
    // they already hold.
    auto surface = std::make_shared<Surface>();
    surface->pixels = std::move(bitmap.pixels);
    surface->width = bitmap.width;
    surface->height = bitmap.height;
    out->surface = std::move(surface);
    out->width = bitmap.width;
    out->height = bitmap.height;
    return 0;
}

void Display::SetColorKey(Image& image) {
    if (image.surface != nullptr) image.surface->colorKeyed = true;
}

// Drops only this record's hold; copies handed out elsewhere keep the pixels alive.
int Display::ReleaseImage(Image* image) {
    image->path.clear();
    image->surface.reset();
    image->width = 0;
    image->height = 0;
    return 0;
}

void Display::DrawImage(const Image* image, int x, int y, bool keyed) {
    if (image == nullptr || image->surface == nullptr) return;
    if (x >= width || y >= height || x < -image->width || y < -image->height) return;
    // The visible part in picture coordinates. A 100-pixel-wide picture at x = -30 gives columns
    // 30 to 100, drawn from 0; at x = 750 it gives columns 0 to 50.
    RECT source{std::max(0, -x), std::max(0, -y),
                x + image->width < width ? image->width : width - x,
                y + image->height < height ? image->height : height - y};
    Blit(*image->surface, std::max(x, 0), std::max(y, 0), source, keyed);
}

void Display::DrawImageRect(const Image* image, int x, int y, const RECT* clip, const RECT* source,
                            bool keyed) {
    if (image == nullptr) return;
    DrawSurfaceRect(image->surface.get(), x, y, clip, source, keyed);
}

void Display::DrawSurfaceRect(const Surface* surface, int x, int y, const RECT* clip,
                              const RECT* source, bool keyed) {
    if (surface == nullptr || clip == nullptr || source == nullptr) return;
    // A clip reaching outside the screen is cut to it, so no copy can leave the back buffer.
    RECT bounds = Intersect(*clip, RECT{0, 0, backBuffer.width, backBuffer.height});
    // 64-bit arithmetic: positions and rectangles come from map data and may be extreme.
    int64_t left = source->left, top = source->top, right = source->right, bottom = source->bottom;
    int64_t drawX = x, drawY = y;
    // Any part of the picture above or left of the clip is cut from the source's top or left, and
    // the draw point moves onto the clip's edge.
    if (drawY < bounds.top) {
        top += bounds.top - drawY;
        drawY = bounds.top;
    }
    if (drawX < bounds.left) {
        left += bounds.left - drawX;
        drawX = bounds.left;
    }
    // The overhang uses the unshifted x and y and the full source size. For example, x = 790 with
    // a 16-wide source against a right edge of 800 overhangs by 6, which leaves 10 columns.
    int64_t overhangY =
        static_cast<int64_t>(y) + (source->bottom - int64_t{source->top}) - bounds.bottom;
    if (overhangY > 0) bottom -= overhangY;
    int64_t overhangX =
        static_cast<int64_t>(x) + (source->right - int64_t{source->left}) - bounds.right;
    if (overhangX > 0) right -= overhangX;
    if (left >= right || top >= bottom) return;
    // A source rectangle that reaches outside the surface is not cut down; nothing is drawn.
    if (left < 0 || top < 0 || right > surface->width || bottom > surface->height) return;
    Blit(*surface, static_cast<int>(drawX), static_cast<int>(drawY),
         RECT{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
              static_cast<int>(bottom)},
         keyed);
}

void Display::Blit(const Surface& surface, int x, int y, const RECT& source, bool keyed) {
    int w = source.right - source.left;
    int h = source.bottom - source.top;
    if (w <= 0 || h <= 0 || source.left < 0 || source.top < 0 || source.right > surface.width ||
        source.bottom > surface.height) {
        return;
    }
    // Written as x > width - w so that no x + w sum is formed; w and h are already positive here.
    if (x < 0 || y < 0 || x > backBuffer.width - w || y > backBuffer.height - h) return;
    const uint32_t* from =
        surface.pixels.data() + static_cast<size_t>(source.top) * surface.width + source.left;
    uint32_t* to = backBuffer.pixels + static_cast<size_t>(y) * backBuffer.pitch + x;
    // The copy is keyed only when the draw asks for it and the surface was keyed; any other draw
    // copies the key colour as well.
    if (keyed && surface.colorKeyed) {
        blit::CopyKeyed(from, surface.width, to, backBuffer.pitch, w, h, kTransparentColor);
    } else {
        blit::CopyOpaque(from, surface.width, to, backBuffer.pitch, w, h);
    }
}

void Display::Flip() {
    platform::Current().Screen().Present();
}
