// Assembles the Win32 services into the backend the client's main installs.
#include "platform/native_backend.h"
#include "platform/win32/win32_api.h"
#include "platform/win32/win32_audio.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_input.h"
#include "platform/win32/win32_video.h"
#include "platform/win32/win32_window.h"

namespace platform {

namespace {

// Holds every Win32 service as a member; members are built in declaration order, so shared_ exists
// before native_, video_, devices_ and audio_ take references to it.
class Win32Backend : public Backend {
public:
    Win32Backend()
        : native_(shared_), window_(native_), video_(shared_), devices_(shared_), audio_(shared_) {
        // Fills in the shared state in the constructor body, after every member is built.
        shared_.instance = GetModuleHandleA(nullptr);
        shared_.devices = &devices_;
    }
    // Closes the input devices, the sound and the screen before the native window is destroyed,
    // since the screen's Close passes shared_.window back to DirectDraw.
    ~Win32Backend() override {
        devices_.Close();
        audio_.Close();
        video_.Close();
        native_.Destroy();
    }
    WindowSystem& Window() override { return window_; }
    Clock& Time() override { return clock_; }
    Video& Screen() override { return video_; }
    InputDevices& Devices() override { return devices_; }
    AudioOutput& Audio() override { return audio_; }

private:
    win32::SharedWindow shared_;
    win32::Win32NativeWindow native_;
    WindowSystem window_;
    win32::Win32Clock clock_;
    win32::Win32Video video_;
    win32::Win32InputDevices devices_;
    win32::Win32Audio audio_;
};

}  // namespace

// The string argument is left untouched; this backend returns an object on every call.
std::unique_ptr<Backend> CreateNativeBackend(std::string&) {
    return std::make_unique<Win32Backend>();
}

}  // namespace platform
