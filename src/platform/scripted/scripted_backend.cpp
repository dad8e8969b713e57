// The test backend's services.
#include "platform/scripted/scripted_backend.h"

#include <cmath>

namespace platform {

bool ScriptedNativeWindow::RegisterClass(const std::string&) {
    if (refuseRegister) return false;
    registered = true;
    return true;
}

void ScriptedNativeWindow::UnregisterClass(const std::string&) { registered = false; }

bool ScriptedNativeWindow::Create(const std::string& windowTitle) {
    created = true;
    title = windowTitle;
    return true;
}

void ScriptedNativeWindow::Destroy() { created = false; }

bool ScriptedNativeWindow::TakeEvent(WindowMessage& message) {
    if (events.empty()) return false;
    message = events.front();
    events.pop_front();
    return true;
}

int ScriptedNativeWindow::MessageBox(const std::string& text, const std::string& caption,
                                     uint32_t flags) {
    messageBoxes.push_back(RecordedMessageBox{text, caption, flags});
    return IDOK;
}

bool ScriptedClock::QueryFrequency(int64_t& frequency) {
    frequency = counterAvailable ? 1000000 : 0;
    return counterAvailable;
}

void ScriptedClock::Sleep(uint32_t milliseconds) {
    sleptMillis += milliseconds;
    AdvanceMicros(static_cast<int64_t>(milliseconds) * 1000);
}

void ScriptedClock::Advance(double seconds) { AdvanceMicros(std::llround(seconds * 1e6)); }

void ScriptedClock::AdvanceMicros(int64_t micros) {
    micros_ += micros;
    if (moved) moved();
}

bool ScriptedVideo::Open(int width, int height) {
    if (refuseOpen || width <= 0 || height <= 0) return false;
    open_ = true;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    return true;
}

void ScriptedVideo::Close() {
    open_ = false;
    pixels_.clear();
}

PixelBuffer ScriptedVideo::BackBuffer() {
    if (!open_) return {};
    return PixelBuffer{pixels_.data(), width_, height_, width_};
}

void ScriptedVideo::Present() {
    if (!open_) return;
    lastFrame_ = pixels_;
    ++presentCount;
}

}  // namespace platform
