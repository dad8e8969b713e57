// SDL2 presentation of the back buffer: an accelerated renderer's texture, or the window's pixels.
#include "platform/sdl/sdl_video.h"

#include <SDL.h>

namespace platform::sdl {

namespace {

// Window pixel formats whose pixels are laid out as the back buffer's (0x00RRGGBB in 32 bits).
bool SameLayout(uint32_t format) {
    return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

SdlVideo::~SdlVideo() {
    Close();
}

bool SdlVideo::Open(int width, int height) {
    if (shared_.window == nullptr || width <= 0 || height <= 0) return false;
    Close();
    width_ = width;
    height_ = height;
    // A hardware renderer scales on the graphics card. Without one, scaling straight into the
    // window's pixels beats a software renderer; SDL's software renderer is the last resort, for a
    // window whose pixels are laid out differently. The renderer comes first because an OpenGL
    // one makes SDL create the window anew, which forgets where it was placed.
    if (!OpenRenderer(SDL_RENDERER_ACCELERATED) && !OpenWindowPixels() && !OpenRenderer(0)) {
        Close();
        return false;
    }
    CoverDisplay();
    SDL_SetWindowFullscreen(shared_.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    return true;
}

void SdlVideo::CoverDisplay() {
    // Full screen is the window manager's to grant. Where none runs (a bare X server, Xvfb) the
    // request changes nothing on the screen while SDL takes the window to be the display's size,
    // so the picture would be drawn for a window larger than the one shown. The window is first
    // made to cover its display itself, which full screen then confirms. A full-screen window
    // keeps a size and place set now only for when it leaves full screen, hence before it.
    const int display = SDL_GetWindowDisplayIndex(shared_.window);
    SDL_Rect bounds;
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return;
    SDL_SetWindowSize(shared_.window, bounds.w, bounds.h);
    SDL_SetWindowPosition(shared_.window, bounds.x, bounds.y);
}

bool SdlVideo::OpenRenderer(uint32_t flags) {
    renderer_ = SDL_CreateRenderer(shared_.window, -1, flags);
    if (renderer_ == nullptr) return false;
    // The picture keeps its 4:3 shape on any display: scaled whole, bars at the sides.
    SDL_RenderSetLogicalSize(renderer_, width_, height_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 width_, height_);
    if (texture_ != nullptr) return true;
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    return false;
}

bool SdlVideo::OpenWindowPixels() {
    SDL_Surface* surface = SDL_GetWindowSurface(shared_.window);
    if (surface == nullptr || !SameLayout(surface->format->format)) return false;
    windowPixels_ = true;
    shownOn_ = nullptr;
    return true;
}

void SdlVideo::Close() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    texture_ = nullptr;
    renderer_ = nullptr;
    windowPixels_ = false;
    shownOn_ = nullptr;
    pixels_.clear();
    pixels_.shrink_to_fit();
    width_ = height_ = 0;
    if (shared_.window != nullptr) SDL_SetWindowFullscreen(shared_.window, 0);
}

PixelBuffer SdlVideo::BackBuffer() {
    if (width_ == 0) return {};
    return PixelBuffer{pixels_.data(), width_, height_, width_};
}

void SdlVideo::Present() {
    if (windowPixels_) {
        PresentToWindowPixels();
        return;
    }
    if (texture_ == nullptr) return;
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(), width_ * 4);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void SdlVideo::PresentToWindowPixels() {
    // The window's surface is replaced when the window changes size; the bars are cleared and the
    // picture's place found again on each new one.
    SDL_Surface* surface = SDL_GetWindowSurface(shared_.window);
    if (surface == nullptr || !SameLayout(surface->format->format)) return;
    if (surface != shownOn_ || surface->w != shownWidth_ || surface->h != shownHeight_) {
        SDL_FillRect(surface, nullptr, 0);
        box_ = FitWhole(width_, height_, surface->w, surface->h);
        shownOn_ = surface;
        shownWidth_ = surface->w;
        shownHeight_ = surface->h;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const int pitch = surface->pitch / 4;
    uint32_t* corner = static_cast<uint32_t*>(surface->pixels) + box_.y * pitch + box_.x;
    scaler_.Scale(BackBuffer(), corner, box_.width, box_.height, pitch);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(shared_.window);
}

}  // namespace platform::sdl
