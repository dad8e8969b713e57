// SDL2 presentation of the back buffer.
#include "platform/sdl/sdl_video.h"

#include <SDL.h>

namespace platform::sdl {

SdlVideo::~SdlVideo() {
    Close();
}

bool SdlVideo::Open(int width, int height) {
    if (shared_.window == nullptr || width <= 0 || height <= 0) return false;
    Close();
    SDL_SetWindowFullscreen(shared_.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    renderer_ = SDL_CreateRenderer(shared_.window, -1, 0);
    if (renderer_ == nullptr) return false;
    // The picture keeps its 4:3 shape on any display: scaled whole, bars at the sides.
    SDL_RenderSetLogicalSize(renderer_, width, height);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
    if (texture_ == nullptr) {
        Close();
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    return true;
}

void SdlVideo::Close() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    texture_ = nullptr;
    renderer_ = nullptr;
    pixels_.clear();
    pixels_.shrink_to_fit();
    width_ = height_ = 0;
    if (shared_.window != nullptr) SDL_SetWindowFullscreen(shared_.window, 0);
}

PixelBuffer SdlVideo::BackBuffer() {
    if (texture_ == nullptr) return {};
    return PixelBuffer{pixels_.data(), width_, height_, width_};
}

void SdlVideo::Present() {
    if (texture_ == nullptr) return;
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(), width_ * 4);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

}  // namespace platform::sdl
