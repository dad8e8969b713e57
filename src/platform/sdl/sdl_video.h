// The real screen: the back buffer shown scaled whole in the full-screen window, through an
// accelerated renderer's streaming texture where there is one, else scaled straight into the
// window's own pixels (the software case, where a texture would only add a copy and a slower
// scaler).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/pixel_scale.h"
#include "platform/sdl/sdl_state.h"
#include "platform/video.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform::sdl {

class SdlVideo : public Video {
public:
    explicit SdlVideo(SharedWindow& shared) : shared_(shared) {}
    ~SdlVideo() override;
    bool Open(int width, int height) override;
    void Close() override;
    bool IsOpen() const override { return width_ > 0; }
    PixelBuffer BackBuffer() override;
    void Present() override;

private:
    void CoverDisplay();
    bool OpenRenderer(uint32_t flags);
    bool OpenWindowPixels();
    void PresentToWindowPixels();

    SharedWindow& shared_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool windowPixels_ = false;       // presenting into the window's own pixels, without a renderer
    SDL_Surface* shownOn_ = nullptr;  // the window surface the bars were last cleared on
    int shownWidth_ = 0;              // and its size then
    int shownHeight_ = 0;
    Letterbox box_;  // where the picture goes on it
    NearestScaler scaler_;
    std::vector<uint32_t> pixels_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace platform::sdl
