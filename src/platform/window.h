// The client's one window and its message queue, with the message semantics the client was built
// on: messages are taken one at a time, dispatched to the window procedure, and the queue ends with
// a quit message once the window has been destroyed.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace platform {

using WindowHandle = uintptr_t;  // 0 is no window

// Message codes, numbered as the client's original window system numbers them.
enum : uint32_t {
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_ACTIVATE = 0x0006,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_SYSCOMMAND = 0x0112,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
};
constexpr uintptr_t SC_CLOSE = 0xF060;
constexpr uintptr_t WA_INACTIVE = 0;
constexpr uintptr_t WA_ACTIVE = 1;

// Message box flags and the one result the client uses.
enum : uint32_t { MB_OK = 0x0, MB_ICONEXCLAMATION = 0x30, MB_ICONINFORMATION = 0x40 };
constexpr int IDOK = 1;

struct WindowMessage {
    WindowHandle window = 0;
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

using WindowProcedure = intptr_t (*)(WindowHandle, uint32_t, uintptr_t, intptr_t);

// What a backend provides: the native window, its events translated into window messages, and
// message boxes.
class NativeWindow {
public:
    virtual ~NativeWindow() = default;
    virtual bool RegisterClass(const std::string& className) = 0;
    virtual void UnregisterClass(const std::string& className) = 0;
    // Creates the native window; returns false when none can be created.
    virtual bool Create(const std::string& title) = 0;
    virtual void Destroy() = 0;
    // Takes one native event as a window message; false when none is waiting.
    virtual bool TakeEvent(WindowMessage& message) = 0;
    // Shows a modal message box and returns the button pressed.
    virtual int MessageBox(const std::string& text, const std::string& caption, uint32_t flags) = 0;
    virtual void ShowSystemCursor(bool show) = 0;
};

// The window system: one registered class, one window, one message queue.
class WindowSystem {
public:
    explicit WindowSystem(NativeWindow& native) : native_(native) {}

    // Registers the class; returns false when the backend refuses.
    bool RegisterClass(const std::string& className, WindowProcedure procedure);
    void UnregisterClass(const std::string& className);
    // Creates the window of the registered class and sends it WM_CREATE; 0 when it cannot.
    WindowHandle CreateWindow(const std::string& className, const std::string& title);
    // Sends WM_DESTROY to the procedure, then removes the native window.
    void DestroyWindow(WindowHandle window);
    // Takes the next message: posted ones first, then native events, then WM_QUIT once posted.
    bool PeekMessage(WindowMessage& message);
    intptr_t DispatchMessage(const WindowMessage& message);
    // The default handling: the system close command becomes WM_CLOSE, WM_CLOSE destroys the
    // window.
    intptr_t DefWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam,
                           intptr_t lParam);
    intptr_t SendMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
    bool PostMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
    void PostQuitMessage(int exitCode);
    int MessageBox(const std::string& text, const std::string& caption, uint32_t flags);
    // SetCursor(NULL) of the original: hides the system cursor over the window.
    void HideSystemCursor();

    WindowHandle Handle() const { return window_; }
    NativeWindow& Native() { return native_; }

private:
    NativeWindow& native_;
    std::string className_;
    WindowProcedure procedure_ = nullptr;
    WindowHandle window_ = 0;
    std::deque<WindowMessage> posted_;
    bool quitPosted_ = false;
    int quitCode_ = 0;
};

}  // namespace platform
