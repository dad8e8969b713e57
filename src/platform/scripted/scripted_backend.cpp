// The test backend's services.
#include "platform/scripted/scripted_backend.h"

#include <cmath>
#include <cstring>

#include "platform/png_writer.h"

namespace platform {

bool ScriptedNativeWindow::RegisterClass(const std::string&) {
    if (refuseRegister) return false;
    registered = true;
    return true;
}

void ScriptedNativeWindow::UnregisterClass(const std::string&) {
    registered = false;
}

bool ScriptedNativeWindow::Create(const std::string& windowTitle) {
    if (refuseCreate) return false;
    created = true;
    title = windowTitle;
    return true;
}

void ScriptedNativeWindow::Destroy() {
    created = false;
}

// Hands out queued events in the order the test pushed them, and returns false once the queue is
// empty.
bool ScriptedNativeWindow::TakeEvent(WindowMessage& message) {
    if (events.empty()) return false;
    message = events.front();
    events.pop_front();
    return true;
}

int ScriptedNativeWindow::MessageBox(const std::string& text, const std::string& caption,
                                     uint32_t flags) {
    // Every box is recorded and answered as if OK were pressed, so no test waits on a dialog.
    messageBoxes.push_back(RecordedMessageBox{text, caption, flags});
    return IDOK;
}

bool ScriptedClock::QueryFrequency(int64_t& frequency) {
    // Counter ticks are microseconds, so the frequency is one million. With counterAvailable false
    // it reports 0 and failure.
    frequency = counterAvailable ? 1000000 : 0;
    return counterAvailable;
}

void ScriptedClock::Sleep(uint32_t milliseconds) {
    sleptMillis += milliseconds;
    // Sleeping only moves virtual time, and through AdvanceMicros it also runs `moved`.
    AdvanceMicros(static_cast<int64_t>(milliseconds) * 1000);
}

void ScriptedClock::Advance(double seconds) {
    // Rounded to the nearest microsecond: 1/60 s gives 16667.
    AdvanceMicros(std::llround(seconds * 1e6));
}

void ScriptedClock::AdvanceMicros(int64_t micros) {
    micros_ += micros;
    // `moved` runs after every move, even a zero one, so the sound output pulls the frames now
    // due.
    if (moved) moved();
}

bool ScriptedVideo::Open(int width, int height) {
    if (refuseOpen || width <= 0 || height <= 0) return false;
    open_ = true;
    width_ = width;
    height_ = height;
    // Each Open gives a fresh zeroed buffer whose pitch equals its width.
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
    // The back buffer is copied, so drawing after Present leaves the kept frame unchanged.
    lastFrame_ = pixels_;
    ++presentCount;
}

bool ScriptedVideo::WriteLastFrame(const std::string& path) const {
    if (lastFrame_.empty()) return false;
    return WritePng(path, lastFrame_.data(), width_, height_, width_);
}

DeviceResult ScriptedInputDevices::ReadKeyboard(uint8_t (&state)[kKeyCount]) {
    // One pending read is used up per call: with pendingReads 2, the first two reads say Pending
    // and the third goes on to the focused read.
    if (pendingReads > 0) {
        --pendingReads;
        return DeviceResult::Pending;
    }
    return FocusedInputDevices::ReadKeyboard(state);
}

void ScriptedInputDevices::ReleaseAll() {
    std::memset(keys, 0, sizeof keys);
    std::memset(mouse.rgbButtons, 0, sizeof mouse.rgbButtons);
}

void ScriptedInputDevices::Move(int dx, int dy) {
    mouse.lX += dx;
    mouse.lY += dy;
}

void ScriptedInputDevices::SetFocus(bool focused) {
    // Only a change from focused to unfocused records a loss; setting false again adds nothing.
    if (focus && !focused) focusLost_ = true;
    focus = focused;
}

bool ScriptedInputDevices::TakeFocusLoss() {
    bool lost = focusLost_;
    focusLost_ = false;
    return lost;
}

void ScriptedInputDevices::StartDevice(Device device) {
    // Motion made while the mouse was not acquired is not reported.
    if (device == Device::Mouse) mouse.lX = mouse.lY = mouse.lZ = 0;
}

void ScriptedInputDevices::SampleKeyboard(uint8_t (&state)[kKeyCount]) {
    std::memcpy(state, keys, sizeof keys);
}

// Motion is taken by the read and zeroed, while buttons stay as set.
void ScriptedInputDevices::SampleMouse(MouseState& state) {
    state = mouse;
    mouse.lX = mouse.lY = mouse.lZ = 0;
}

}  // namespace platform
