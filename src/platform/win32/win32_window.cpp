// Win32 messages translated into the window messages the client's window procedure expects.
#include "platform/win32/win32_window.h"

#include "platform/win32/win32_api.h"
#include "platform/win32/win32_input.h"

namespace platform::win32 {

namespace {

constexpr char kSelfProperty[] = "veldrun.window";

Win32NativeWindow* Owner(HWND window) {
    return static_cast<Win32NativeWindow*>(GetPropA(window, kSelfProperty));
}

// The native procedure: what the client handles becomes a kept message; the rest gets the
// system's default handling. Closing is left to the client (through the window system), so the
// system never destroys the window by itself.
LRESULT CALLBACK NativeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Win32NativeWindow* owner = Owner(window);
    if (owner == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) != SC_CLOSE) break;
            owner->Keep(WindowMessage{0, WM_SYSCOMMAND, SC_CLOSE, 0});
            return 0;
        case WM_CLOSE:
            owner->Keep(WindowMessage{0, WM_CLOSE, 0, 0});
            return 0;
        case WM_ACTIVATE:
            owner->Keep(WindowMessage{
                0, WM_ACTIVATE,
                static_cast<uintptr_t>(LOWORD(wParam) == WA_INACTIVE ? WA_INACTIVE : WA_ACTIVE),
                0});
            return 0;
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
            owner->Keep(WindowMessage{0, message, wParam, lParam});
            return 0;
        case WM_MOUSEMOVE:
            // Motion is read as device state; one message stands for all the moves queued.
            owner->Keep(WindowMessage{0, WM_MOUSEMOVE, 0, 0});
            return 0;
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT && !owner->CursorShown()) {
                SetCursor(nullptr);
                return TRUE;
            }
            break;
        case WM_ERASEBKGND:
            return TRUE;  // the screen is the client's to draw
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

Win32NativeWindow::~Win32NativeWindow() {
    Destroy();
    if (!className_.empty()) UnregisterClass(className_);
}

bool Win32NativeWindow::RegisterClass(const std::string& className) {
    if (!className_.empty()) return false;
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = NativeProcedure;
    windowClass.hInstance = static_cast<HINSTANCE>(shared_.instance);
    windowClass.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = className.c_str();
    if (RegisterClassA(&windowClass) == 0) return false;
    className_ = className;
    return true;
}

void Win32NativeWindow::UnregisterClass(const std::string& className) {
    if (className != className_) return;
    UnregisterClassA(className_.c_str(), static_cast<HINSTANCE>(shared_.instance));
    className_.clear();
}

bool Win32NativeWindow::Create(const std::string& title) {
    if (shared_.window != nullptr || className_.empty()) return false;
    HWND window =
        CreateWindowExA(WS_EX_TOPMOST, className_.c_str(), title.c_str(), WS_POPUP | WS_VISIBLE, 0,
                        0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                        nullptr, static_cast<HINSTANCE>(shared_.instance), nullptr);
    if (window == nullptr) return false;
    keptFirst_ = keptCount_ = 0;
    SetPropA(window, kSelfProperty, this);
    shared_.window = window;
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    SetForegroundWindow(window);
    SetFocus(window);
    return true;
}

void Win32NativeWindow::Destroy() {
    if (shared_.window == nullptr) return;
    HWND window = static_cast<HWND>(shared_.window);
    shared_.window = nullptr;
    RemovePropA(window, kSelfProperty);
    DestroyWindow(window);
    keptFirst_ = keptCount_ = 0;
}

void Win32NativeWindow::Keep(const WindowMessage& message) {
    if (message.message == WM_MOUSEMOVE && keptCount_ > 0 &&
        kept_[(keptFirst_ + keptCount_ - 1) % kept_.size()].message == WM_MOUSEMOVE) {
        return;
    }
    if (keptCount_ == kept_.size()) {
        keptFirst_ = (keptFirst_ + 1) % kept_.size();
        --keptCount_;
    }
    kept_[(keptFirst_ + keptCount_) % kept_.size()] = message;
    ++keptCount_;
}

bool Win32NativeWindow::TakeKept(WindowMessage& message) {
    if (keptCount_ == 0) return false;
    message = kept_[keptFirst_];
    keptFirst_ = (keptFirst_ + 1) % kept_.size();
    --keptCount_;
    return true;
}

bool Win32NativeWindow::TakeEvent(WindowMessage& message) {
    if (TakeKept(message)) return true;
    // One queued message per pass, as the client's loop takes them; messages the client has no
    // use for are handled here and the next one is looked at.
    MSG native;
    while (PeekMessageA(&native, nullptr, 0, 0, PM_REMOVE)) {
        if (native.message == WM_QUIT) continue;  // the window system posts its own
        TranslateMessage(&native);
        DispatchMessageA(&native);
        if (TakeKept(message)) return true;
    }
    return false;
}

int Win32NativeWindow::MessageBox(const std::string& text, const std::string& caption,
                                  uint32_t flags) {
    // Exclusive devices keep every key and click from the box.
    if (shared_.devices != nullptr) shared_.devices->UnacquireAll();
    int pressed = MessageBoxA(static_cast<HWND>(shared_.window), text.c_str(), caption.c_str(),
                              flags | MB_SETFOREGROUND);
    return pressed == 0 ? IDOK : pressed;
}

void Win32NativeWindow::ShowSystemCursor(bool show) {
    if (cursorShown_ == show) return;
    cursorShown_ = show;
    ShowCursor(show ? TRUE : FALSE);
    if (!show) SetCursor(nullptr);
}

}  // namespace platform::win32
