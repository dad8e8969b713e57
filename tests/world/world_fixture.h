// A fixture for the world's drawn side: a fresh working folder, the scripted backend, an open
// display with its sprite cache, and BMP files written on demand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/platform.h"
#include "platform/scripted/scripted_backend.h"
#include "support/temp_dir.h"

namespace world_test {

// A 24-bit BMP file of width x height whose pixel (x, y) has the colour colourAt(x, y) (0xRRGGBB).
std::string MakeBitmap(int width, int height, const std::function<uint32_t(int, int)>& colourAt);

// The colour every pixel of frame f of a test strip has.
constexpr uint32_t FrameColour(int frame) {
    return 0x010000u * (frame + 1) + 0x40;
}

class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A strip of `frames` square frames `size` wide, each filled with FrameColour(frame).
    void WriteStrip(const std::string& path, int size, int frames = 32);
    // Every sprite strip that vehicles, missiles and items use, and the tile strip.
    void WriteAllSprites();
    // The back-buffer pixel at (x, y).
    uint32_t Pixel(int x, int y) const;

    testing_support::TempDir dir_;
    platform::ScriptedBackend backend_;
};

}  // namespace world_test
