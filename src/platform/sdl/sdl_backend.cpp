// Assembles the SDL2 services into the backend the client's main installs.
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/native_backend.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/sdl_window.h"

namespace platform {

namespace {

class SdlBackend : public Backend {
public:
    SdlBackend() : native_(shared_), window_(native_), video_(shared_), devices_(shared_) {}
    ~SdlBackend() override {
        devices_.Close();
        audio_.Close();
        video_.Close();
        native_.Destroy();
        SDL_Quit();
    }
    WindowSystem& Window() override { return window_; }
    Clock& Time() override { return clock_; }
    Video& Screen() override { return video_; }
    InputDevices& Devices() override { return devices_; }
    AudioOutput& Audio() override { return audio_; }

private:
    sdl::SharedWindow shared_;
    sdl::SdlNativeWindow native_;
    WindowSystem window_;
    sdl::SdlClock clock_;
    sdl::SdlVideo video_;
    sdl::SdlInputDevices devices_;
    sdl::SdlAudio audio_;
};

}  // namespace

namespace {

std::string Setting(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

bool SdlDisplayAvailable(std::string& why) {
    std::string driver = Setting("SDL_VIDEODRIVER");
    bool headlessDriver = driver == "dummy" || driver == "offscreen";
    if (!headlessDriver && Setting("DISPLAY").empty() && Setting("WAYLAND_DISPLAY").empty()) {
        why = "no display found: set DISPLAY (for example run under Xvfb) to play";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("the display cannot be opened: ") + SDL_GetError();
        return false;
    }
    // When the display cannot be reached SDL falls back to drawing off screen, and the game would
    // run where nobody sees it.
    const char* chosen = SDL_GetCurrentVideoDriver();
    std::string driverName = chosen != nullptr ? chosen : "";
    if (!headlessDriver &&
        (driverName.empty() || driverName == "offscreen" || driverName == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        why = "the display cannot be opened: " + Setting("DISPLAY") + Setting("WAYLAND_DISPLAY");
        return false;
    }
    // The video stays open for the window, and the driver found stays the one used: opening the
    // display a second time can fail on a busy X server, and SDL would then fall back off screen.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driverName.c_str());
    return true;
}

std::unique_ptr<Backend> CreateSdlBackend() {
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "veldrun: SDL cannot start: %s\n", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlBackend>();
}

std::unique_ptr<Backend> CreateNativeBackend(std::string& why) {
    if (!SdlDisplayAvailable(why)) return nullptr;
    if (SDL_Init(0) != 0) {
        why = std::string("SDL cannot start: ") + SDL_GetError();
        return nullptr;
    }
    return std::make_unique<SdlBackend>();
}

}  // namespace platform
