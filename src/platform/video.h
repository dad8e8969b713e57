// The 800 x 600 x 32 target: a back buffer of pixels that the client composes and then presents.
#pragma once

#include <cstdint>

namespace platform {

struct PixelBuffer {
    uint32_t* pixels = nullptr;  // XRGB, 0x00RRGGBB
    int width = 0;
    int height = 0;
    int pitch = 0;  // pixels per row
};

class Video {
public:
    virtual ~Video() = default;
    // Takes the screen at width x height; false when no display can be opened.
    virtual bool Open(int width, int height) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // The back buffer; empty while closed.
    virtual PixelBuffer BackBuffer() = 0;
    // Shows the back buffer; its contents are kept for the next frame.
    virtual void Present() = 0;
};

}  // namespace platform
