// The SDL present on SDL's dummy video driver without framebuffer acceleration, where no
// accelerated renderer exists: the back buffer lands scaled whole in the window's own pixels
// (the dummy desktop is 1024 x 768, so the 800 x 600 picture fills it), and each present shows
// the back buffer as it is then.
#include "platform/sdl/sdl_video.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/sdl_window.h"

namespace {

class SdlVideoPresent : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        ASSERT_TRUE(window_.Create("present test")) << SDL_GetError();
        ASSERT_TRUE(video_.Open(800, 600)) << SDL_GetError();
    }
    void TearDown() override {
        video_.Close();
        window_.Destroy();
    }

    // Every back-buffer pixel names its own place, so a shown pixel tells where it came from.
    static uint32_t Place(int x, int y, uint32_t salt) {
        return (static_cast<uint32_t>(y) << 12 | static_cast<uint32_t>(x)) ^ salt;
    }
    void PaintPlaces(uint32_t salt) {
        const platform::PixelBuffer back = video_.BackBuffer();
        for (int y = 0; y < back.height; ++y) {
            for (int x = 0; x < back.width; ++x) {
                back.pixels[y * back.pitch + x] = Place(x, y, salt);
            }
        }
    }

    platform::sdl::SharedWindow shared_;
    platform::sdl::SdlNativeWindow window_{shared_};
    platform::sdl::SdlVideo video_{shared_};
};

TEST_F(SdlVideoPresent, ThePictureFillsTheWindowScaledWholeAndEachPresentShowsTheBackBuffer) {
    SDL_Surface* surface = SDL_GetWindowSurface(shared_.window);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->w, 1024);
    ASSERT_EQ(surface->h, 768);
    for (uint32_t salt : {0u, 0x00A5A5A5u}) {
        PaintPlaces(salt);
        video_.Present();
        const struct {
            int x, y;          // in the window
            int fromX, fromY;  // in the picture
        } probes[] = {
            {0, 0, 0, 0},      {1023, 767, 799, 599}, {512, 384, 400, 300},
            {1023, 0, 799, 0}, {0, 767, 0, 599},      {640, 480, 500, 375},
        };
        for (const auto& p : probes) {
            const uint32_t expected = Place(p.fromX, p.fromY, salt);
            const auto* row = static_cast<const uint8_t*>(surface->pixels) + p.y * surface->pitch;
            EXPECT_EQ(reinterpret_cast<const uint32_t*>(row)[p.x] & 0x00FFFFFFu, expected)
                << "window pixel " << p.x << "," << p.y << ", salt " << salt;
        }
    }
}

}  // namespace
