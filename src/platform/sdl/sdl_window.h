// The native window on SDL2: creation, events as window messages, message boxes.
#pragma once

#include "platform/sdl/sdl_state.h"
#include "platform/window.h"

namespace platform::sdl {

class SdlNativeWindow : public NativeWindow {
public:
    explicit SdlNativeWindow(SharedWindow& shared) : shared_(shared) {}
    ~SdlNativeWindow() override;
    bool RegisterClass(const std::string& className) override;
    void UnregisterClass(const std::string& className) override;
    bool Create(const std::string& title) override;
    void Destroy() override;
    bool TakeEvent(WindowMessage& message) override;
    int MessageBox(const std::string& text, const std::string& caption, uint32_t flags) override;
    void ShowSystemCursor(bool show) override;

private:
    SharedWindow& shared_;
    // Set by a dropped key repeat: the character it typed, which follows it, is dropped too.
    bool skipRepeatText_ = false;
};

}  // namespace platform::sdl
