// The real screen on Windows: DirectDraw 7 in exclusive full-screen mode at the client's size and
// 32 bits, a primary surface with one back buffer. The client composes into a picture in memory
// that Present copies into the back buffer before the flip, so the picture stays for the next
// frame whatever the flip leaves in the back buffer.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/video.h"
#include "platform/win32/win32_state.h"

struct IDirectDraw7;
struct IDirectDrawSurface7;

namespace platform::win32 {

class Win32Video : public Video {
public:
    explicit Win32Video(SharedWindow& shared) : shared_(shared) {}
    ~Win32Video() override;
    bool Open(int width, int height) override;
    void Close() override;
    bool IsOpen() const override { return primary_ != nullptr; }
    PixelBuffer BackBuffer() override;
    void Present() override;

private:
    // Copies the picture into the back buffer; false when the surface is lost or cannot be locked.
    bool CopyToBackBuffer();

    SharedWindow& shared_;
    IDirectDraw7* directDraw_ = nullptr;
    IDirectDrawSurface7* primary_ = nullptr;
    IDirectDrawSurface7* back_ = nullptr;  // attached to the primary surface
    std::vector<uint32_t> pixels_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace platform::win32
