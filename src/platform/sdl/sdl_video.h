// The real screen: the back buffer streamed to an SDL texture and scaled to the full-screen window.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/sdl/sdl_state.h"
#include "platform/video.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform::sdl {

class SdlVideo : public Video {
public:
    explicit SdlVideo(SharedWindow& shared) : shared_(shared) {}
    ~SdlVideo() override;
    bool Open(int width, int height) override;
    void Close() override;
    bool IsOpen() const override { return texture_ != nullptr; }
    PixelBuffer BackBuffer() override;
    void Present() override;

private:
    SharedWindow& shared_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::vector<uint32_t> pixels_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace platform::sdl
