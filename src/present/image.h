// Image: a loaded picture. Its pixel store (Surface) is shared, so an Image record can be copied
// freely (the sprite cache hands out copies); the pixels live as long as any copy holds them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The transparent colour of every keyed image: magenta.
constexpr uint32_t kTransparentColor = 0xFF00FF;

// Pixels in the display's 32-bit format (XRGB, 0x00RRGGBB), row after row without padding.
struct Surface {
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    // Set by Display::SetColorKey: keyed draws then skip the kTransparentColor pixels.
    bool colorKeyed = false;
};

struct Image {
    std::shared_ptr<Surface> surface;  // null when nothing is loaded
    std::string path;                  // the file name it was loaded from, kept even on failure
    int width = 0;
    int height = 0;
};
