// A started display on the scripted backend, in a fresh working folder, with helpers to make
// pictures and to read back what was drawn.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/scripted/scripted_backend.h"
#include "present/display.h"
#include "support/temp_dir.h"

namespace present_test {

// What no picture can hold (pictures are 24-bit): marks back-buffer pixels nothing wrote.
constexpr uint32_t kUntouched = 0xFFFFFFFFu;

// A picture whose every pixel tells where it came from: never magenta, never kUntouched.
uint32_t CoordinatePixel(int x, int y);
// The source position of a CoordinatePixel, or nothing for any other value.
std::optional<std::pair<int, int>> SourceOf(uint32_t pixel);

Image MakeImage(int width, int height, const std::vector<uint32_t>& pixels);
Image MakeCoordinateImage(int width, int height);
std::vector<uint32_t> CoordinatePixels(int width, int height);

// The smallest rectangle of back-buffer pixels that are not kUntouched; empty when none.
RECT TouchedArea();

class PresentTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a BMP file below the working folder.
    void WriteBitmap(const std::string& name, int width, int height,
                     const std::vector<uint32_t>& pixels);
    // Fills the back buffer with one value.
    void ClearBackBuffer(uint32_t value = kUntouched);
    uint32_t Pixel(int x, int y) const;

    testing_support::TempDir folder_;
    platform::ScriptedBackend backend_;
};

// With the font loaded from a picture of CoordinatePixels, 26 x 4 cells of 8 x 12.
class FontTest : public PresentTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// With the font and the input started on the scripted devices, the cursor at (0, 0).
class InputTest : public FontTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // One main-loop pass's poll with the devices as they are now set.
    void Poll();
    // Moves the mouse so that the cursor lands on (x, y) at the next poll.
    void MoveTo(int x, int y);

    platform::ScriptedInputDevices& devices_ = backend_.devices;
};

}  // namespace present_test
