// The native window on Win32: a WS_POPUP, WS_EX_TOPMOST window of a registered class, its queued
// messages taken one per pass and translated into the window system's messages, message boxes.
#pragma once

#include <array>
#include <cstddef>

#include "platform/win32/win32_state.h"
#include "platform/window.h"

namespace platform::win32 {

class Win32NativeWindow : public NativeWindow {
public:
    explicit Win32NativeWindow(SharedWindow& shared) : shared_(shared) {}
    ~Win32NativeWindow() override;
    bool RegisterClass(const std::string& className) override;
    void UnregisterClass(const std::string& className) override;
    bool Create(const std::string& title) override;
    void Destroy() override;
    bool TakeEvent(WindowMessage& message) override;
    int MessageBox(const std::string& text, const std::string& caption, uint32_t flags) override;
    void ShowSystemCursor(bool show) override;

    // Called by the native window procedure: keeps a message for the window system. Messages the
    // system sends directly (activation, closing) arrive outside TakeEvent, so they wait here.
    void Keep(const WindowMessage& message);
    bool CursorShown() const { return cursorShown_; }

private:
    bool TakeKept(WindowMessage& message);

    SharedWindow& shared_;
    std::string className_;
    bool cursorShown_ = true;
    // A ring of kept messages, allocated once; when it is full the oldest message gives way (motion
    // is folded into one message, so it does not fill in practice).
    std::array<WindowMessage, 64> kept_{};
    size_t keptFirst_ = 0;
    size_t keptCount_ = 0;
};

}  // namespace platform::win32
