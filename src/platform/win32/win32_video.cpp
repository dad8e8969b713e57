// DirectDraw 7 presentation of the back buffer.
#include "platform/win32/win32_video.h"

#include <cstring>

#include "platform/win32/win32_api.h"

namespace platform::win32 {

Win32Video::~Win32Video() {
    Close();
}

bool Win32Video::Open(int width, int height) {
    // These checks come before Close, so a bad request leaves an open screen untouched.
    if (shared_.window == nullptr || width <= 0 || height <= 0) return false;
    Close();
    HWND window = static_cast<HWND>(shared_.window);
    void* created = nullptr;
    // A null GUID selects the active display driver.
    if (FAILED(DirectDrawCreateEx(nullptr, &created, IID_IDirectDraw7, nullptr))) return false;
    directDraw_ = static_cast<IDirectDraw7*>(created);
    DDSURFACEDESC2 description{};
    description.dwSize = sizeof description;
    description.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    // A flipping primary surface with one attached back buffer.
    description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    description.dwBackBufferCount = 1;
    DDSCAPS2 backCaps{};
    backCaps.dwCaps = DDSCAPS_BACKBUFFER;
    // Exclusive full-screen mode must be set before the display mode changes; the back buffer is
    // taken from the primary it is attached to.
    if (FAILED(directDraw_->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN)) ||
        FAILED(directDraw_->SetDisplayMode(static_cast<DWORD>(width), static_cast<DWORD>(height),
                                           32, 0, 0)) ||
        FAILED(directDraw_->CreateSurface(&description, &primary_, nullptr)) ||
        FAILED(primary_->GetAttachedSurface(&backCaps, &back_))) {
        // Close releases whatever parts were created and restores the display mode.
        Close();
        return false;
    }
    width_ = width;
    height_ = height;
    // The client draws into this memory copy, which Present copies to the surface.
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    return true;
}

void Win32Video::Close() {
    // Surfaces are released before DirectDraw, and the mode and cooperative level are restored
    // before DirectDraw itself is released.
    if (back_ != nullptr) back_->Release();
    if (primary_ != nullptr) primary_->Release();
    if (directDraw_ != nullptr) {
        directDraw_->RestoreDisplayMode();
        if (shared_.window != nullptr) {
            directDraw_->SetCooperativeLevel(static_cast<HWND>(shared_.window), DDSCL_NORMAL);
        }
        directDraw_->Release();
    }
    back_ = primary_ = nullptr;
    directDraw_ = nullptr;
    pixels_.clear();
    pixels_.shrink_to_fit();
    width_ = height_ = 0;
}

PixelBuffer Win32Video::BackBuffer() {
    if (primary_ == nullptr) return {};
    // Rows are packed, so the pitch equals the width.
    return PixelBuffer{pixels_.data(), width_, height_, width_};
}

bool Win32Video::CopyToBackBuffer() {
    DDSURFACEDESC2 locked{};
    locked.dwSize = sizeof locked;
    // DDLOCK_WAIT waits while the surface is busy instead of failing.
    if (FAILED(back_->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr))) {
        return false;
    }
    // Only a 32-bit surface of at least our size is written; anything else is left black.
    if (locked.ddpfPixelFormat.dwRGBBitCount == 32 && static_cast<int>(locked.dwWidth) >= width_ &&
        static_cast<int>(locked.dwHeight) >= height_) {
        auto* row = static_cast<unsigned char*>(locked.lpSurface);
        const size_t rowBytes = static_cast<size_t>(width_) * 4;
        // The surface pitch may exceed the row's bytes: 640 pixels need 2560 bytes, but each row
        // advances by lPitch.
        for (int y = 0; y < height_; ++y, row += locked.lPitch) {
            std::memcpy(row, pixels_.data() + static_cast<size_t>(y) * width_, rowBytes);
        }
    }
    back_->Unlock(nullptr);
    return true;
}

void Win32Video::Present() {
    if (primary_ == nullptr) return;
    // Surfaces are lost while another program has the screen; they come back on restore, and the
    // whole picture is copied again each frame anyway.
    if (primary_->IsLost() == DDERR_SURFACELOST && FAILED(primary_->Restore())) return;
    if (!CopyToBackBuffer()) return;
    // DDFLIP_WAIT waits until the flip can be made; a surface lost during the flip is restored for
    // the next frame.
    HRESULT flipped = primary_->Flip(nullptr, DDFLIP_WAIT);
    if (flipped == DDERR_SURFACELOST) primary_->Restore();
}

}  // namespace platform::win32
