// SDL2 events translated into the window messages the client's window procedure expects.
#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <cstdio>

namespace platform::sdl {

SdlNativeWindow::~SdlNativeWindow() {
    Destroy();
}

bool SdlNativeWindow::RegisterClass(const std::string&) {
    return SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
}

void SdlNativeWindow::UnregisterClass(const std::string&) {
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool SdlNativeWindow::Create(const std::string& title) {
    if (shared_.window != nullptr) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // A borderless window the size of the client's screen; the video takes it full screen.
    shared_.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      800, 600, SDL_WINDOW_BORDERLESS);
    if (shared_.window == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

void SdlNativeWindow::Destroy() {
    if (shared_.window == nullptr) return;
    SDL_DestroyWindow(shared_.window);
    shared_.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlNativeWindow::TakeEvent(WindowMessage& message) {
    SDL_Event event;
    // The client takes one message a pass. A close request goes ahead of the input waiting in
    // front of it, so that it is answered at once however much input is queued.
    SDL_PumpEvents();
    if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) == 1) {
        message = WindowMessage{0, WM_SYSCOMMAND, SC_CLOSE, 0};
        return true;
    }
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                message = WindowMessage{0, WM_SYSCOMMAND, SC_CLOSE, 0};
                return true;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                    message = WindowMessage{0, WM_SYSCOMMAND, SC_CLOSE, 0};
                    return true;
                }
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                    event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    bool active = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                    message = WindowMessage{0, WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, 0};
                    return true;
                }
                break;
            case SDL_KEYDOWN:
                // A held key's repeats fold into the press already sent, as the system's keyboard
                // messages do: otherwise they, and the characters they type, would queue faster
                // than one message a pass takes them. The keyboard device says the key is held.
                if (event.key.repeat != 0) {
                    skipRepeatText_ = true;
                    break;
                }
                skipRepeatText_ = false;
                message = WindowMessage{0, WM_KEYDOWN, static_cast<uintptr_t>(event.key.keysym.sym),
                                        event.key.keysym.scancode};
                return true;
            case SDL_KEYUP:
                message = WindowMessage{0, WM_KEYUP, static_cast<uintptr_t>(event.key.keysym.sym),
                                        event.key.keysym.scancode};
                return true;
            case SDL_TEXTINPUT:
                if (skipRepeatText_) {
                    skipRepeatText_ = false;
                    break;
                }
                message =
                    WindowMessage{0, WM_CHAR, static_cast<unsigned char>(event.text.text[0]), 0};
                return true;
            case SDL_MOUSEMOTION:
                // Motion is read as device state; like the original system, pending moves fold
                // into one message so that they never hold up the messages behind them.
                SDL_FlushEvent(SDL_MOUSEMOTION);
                message = WindowMessage{0, WM_MOUSEMOVE, 0, 0};
                return true;
            default:
                break;
        }
    }
    return false;
}

int SdlNativeWindow::MessageBox(const std::string& text, const std::string& caption,
                                uint32_t flags) {
    Uint32 kind = (flags & MB_ICONINFORMATION) ? SDL_MESSAGEBOX_INFORMATION : SDL_MESSAGEBOX_ERROR;
    if ((flags & 0xF0) == MB_ICONEXCLAMATION) kind = SDL_MESSAGEBOX_WARNING;
    if (SDL_ShowSimpleMessageBox(kind, caption.c_str(), text.c_str(), shared_.window) != 0) {
        // No way to show a box (no display): the text must still reach the person.
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }
    return IDOK;
}

void SdlNativeWindow::ShowSystemCursor(bool show) {
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace platform::sdl
