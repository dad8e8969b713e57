// What the SDL backend's services share: the one SDL window.
#pragma once

struct SDL_Window;

namespace platform::sdl {

struct SharedWindow {
    SDL_Window* window = nullptr;
};

}  // namespace platform::sdl
