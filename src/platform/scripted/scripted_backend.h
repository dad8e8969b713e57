// The test backend: a virtual clock, scripted window events, recorded message boxes and frames kept
// in memory, so that a whole client runs inside a test, deterministically.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/input_devices.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_audio.h"

namespace platform {

struct RecordedMessageBox {
    std::string text;
    std::string caption;
    uint32_t flags = 0;
};

class ScriptedNativeWindow : public NativeWindow {
public:
    bool RegisterClass(const std::string& className) override;
    void UnregisterClass(const std::string& className) override;
    bool Create(const std::string& title) override;
    void Destroy() override;
    bool TakeEvent(WindowMessage& message) override;
    int MessageBox(const std::string& text, const std::string& caption, uint32_t flags) override;
    void ShowSystemCursor(bool show) override { systemCursorShown = show; }

    // What a test sets and reads.
    bool refuseRegister = false;
    bool refuseCreate = false;
    bool registered = false;
    bool created = false;
    std::string title;
    bool systemCursorShown = true;
    std::deque<WindowMessage> events;  // handed out one per TakeEvent
    std::vector<RecordedMessageBox> messageBoxes;
};

class ScriptedClock : public Clock {
public:
    bool QueryFrequency(int64_t& frequency) override;
    int64_t QueryCounter() override { return micros_; }
    uint32_t ClockMillis() override { return static_cast<uint32_t>(micros_ / 1000); }
    // Sleep passes virtual time only.
    void Sleep(uint32_t milliseconds) override;
    double Seconds() override { return static_cast<double>(micros_) / 1e6; }

    void Advance(double seconds);
    void AdvanceMicros(int64_t micros);

    // Called after every move of the virtual time (the backend's sound output catches up).
    std::function<void()> moved;

    bool counterAvailable = true;  // false makes the frame clock use the millisecond fallback
    int64_t sleptMillis = 0;

private:
    int64_t micros_ = 0;
};

class ScriptedVideo : public Video {
public:
    bool Open(int width, int height) override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    PixelBuffer BackBuffer() override;
    void Present() override;

    // The last presented frame and how many were presented.
    const std::vector<uint32_t>& LastFrame() const { return lastFrame_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int presentCount = 0;
    bool refuseOpen = false;
    // Writes the last presented frame as a PNG file; false when there is none or it cannot.
    bool WriteLastFrame(const std::string& path) const;

private:
    bool open_ = false;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
    std::vector<uint32_t> lastFrame_;
};

// Keyboard and mouse whose state a test sets before each poll: keys held, mouse motion (taken by
// the next read), buttons held, and the window's focus.
class ScriptedInputDevices : public FocusedInputDevices {
public:
    DeviceResult ReadKeyboard(uint8_t (&keys)[kKeyCount]) override;

    void Press(uint8_t code) { keys[code] = kDownBit; }
    void Release(uint8_t code) { keys[code] = 0; }
    void ReleaseAll();
    void Move(int dx, int dy);
    void SetButton(int button, bool down) { mouse.rgbButtons[button] = down ? kDownBit : 0; }
    // Losing the focus loses the acquired devices; gaining it lets them be acquired again.
    void SetFocus(bool focused);

    uint8_t keys[kKeyCount] = {};
    MouseState mouse;
    int pendingReads = 0;  // so many keyboard reads say Pending before data comes
    bool focus = true;

protected:
    bool HasFocus() override { return focus; }
    bool TakeFocusLoss() override;
    void StartDevice(Device device) override;
    void StopDevice(Device) override {}
    void SampleKeyboard(uint8_t (&keys)[kKeyCount]) override;
    void SampleMouse(MouseState& mouse) override;

private:
    bool focusLost_ = false;
};

class ScriptedBackend : public Backend {
public:
    ScriptedBackend() : window(native), audio(clock) {
        clock.moved = [this] { audio.CatchUp(); };
    }
    ScriptedBackend(const ScriptedBackend&) = delete;
    ScriptedBackend& operator=(const ScriptedBackend&) = delete;
    WindowSystem& Window() override { return window; }
    Clock& Time() override { return clock; }
    Video& Screen() override { return video; }
    InputDevices& Devices() override { return devices; }
    AudioOutput& Audio() override { return audio; }

    ScriptedNativeWindow native;
    WindowSystem window;
    ScriptedClock clock;
    ScriptedVideo video;
    ScriptedInputDevices devices;
    ScriptedAudio audio;
};

}  // namespace platform
