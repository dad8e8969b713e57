// The window system's message queue and default message handling, shared by every backend.
#include "platform/window.h"

namespace platform {

namespace {
// The only handle ever issued; 0 stands for no window, so every handle check compares against this
// one value.
constexpr WindowHandle kTheWindow = 1;
}

// The backend registers first, and the name and procedure are recorded only once it accepts, so a
// refused registration leaves the previous class in place.
bool WindowSystem::RegisterClass(const std::string& className, WindowProcedure procedure) {
    if (procedure == nullptr || !native_.RegisterClass(className)) return false;
    className_ = className;
    procedure_ = procedure;
    return true;
}

// Clearing the procedure makes later CreateWindow return 0 and makes SendMessage and
// DispatchMessage do nothing.
void WindowSystem::UnregisterClass(const std::string& className) {
    if (className != className_) return;
    native_.UnregisterClass(className);
    className_.clear();
    procedure_ = nullptr;
}

WindowHandle WindowSystem::CreateWindow(const std::string& className, const std::string& title) {
    // Only one window at a time: a second CreateWindow returns 0 while the first exists.
    if (procedure_ == nullptr || className != className_ || window_ != 0) return 0;
    if (!native_.Create(title)) return 0;
    window_ = kTheWindow;
    // WM_CREATE is sent only after the native window exists and window_ is set, so the procedure
    // already receives the valid handle.
    procedure_(window_, WM_CREATE, 0, 0);
    return window_;
}

void WindowSystem::DestroyWindow(WindowHandle window) {
    if (window == 0 || window != window_) return;
    procedure_(window_, WM_DESTROY, 0, 0);
    native_.Destroy();
    window_ = 0;
    // Posted messages are dropped because their handle is no longer valid once window_ is 0.
    posted_.clear();
}

// The native events stop once the window is gone. For example, when the procedure calls
// PostQuitMessage(3) during WM_DESTROY, the next call yields WM_QUIT with wParam 3, once.
bool WindowSystem::PeekMessage(WindowMessage& message) {
    if (!posted_.empty()) {
        message = posted_.front();
        posted_.pop_front();
        return true;
    }
    if (window_ != 0 && native_.TakeEvent(message)) {
        message.window = window_;
        return true;
    }
    if (quitPosted_) {
        quitPosted_ = false;
        message = WindowMessage{0, WM_QUIT, static_cast<uintptr_t>(quitCode_), 0};
        return true;
    }
    return false;
}

intptr_t WindowSystem::DispatchMessage(const WindowMessage& message) {
    // WM_QUIT carries window 0, so it never reaches the procedure.
    if (message.window == 0 || message.window != window_ || procedure_ == nullptr) return 0;
    return procedure_(message.window, message.message, message.wParam, message.lParam);
}

// A close runs as follows: SC_CLOSE is sent synchronously as WM_CLOSE to the procedure, and a
// WM_CLOSE passed back here destroys the window, which sends WM_DESTROY. The low four bits of a
// system command are masked off before comparing.
intptr_t WindowSystem::DefWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam,
                                     intptr_t) {
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) {
        return SendMessage(window, WM_CLOSE, 0, 0);
    }
    if (message == WM_CLOSE) DestroyWindow(window);
    return 0;
}

intptr_t WindowSystem::SendMessage(WindowHandle window, uint32_t message, uintptr_t wParam,
                                   intptr_t lParam) {
    if (window == 0 || window != window_ || procedure_ == nullptr) return 0;
    return procedure_(window, message, wParam, lParam);
}

bool WindowSystem::PostMessage(WindowHandle window, uint32_t message, uintptr_t wParam,
                               intptr_t lParam) {
    if (window == 0 || window != window_) return false;
    // Posted messages are taken before any native event.
    posted_.push_back(WindowMessage{window, message, wParam, lParam});
    return true;
}

void WindowSystem::PostQuitMessage(int exitCode) {
    // Only a flag is set, so a second call before WM_QUIT is taken replaces the exit code.
    quitPosted_ = true;
    quitCode_ = exitCode;
}

int WindowSystem::MessageBox(const std::string& text, const std::string& caption, uint32_t flags) {
    return native_.MessageBox(text, caption, flags);
}

void WindowSystem::HideSystemCursor() {
    native_.ShowSystemCursor(false);
}

}  // namespace platform
