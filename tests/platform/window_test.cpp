// The window system's queue: posted messages first, native events next, the quit message last.
#include <gtest/gtest.h>

#include <vector>

#include "platform/scripted/scripted_backend.h"

namespace {

// Messages RecordingProcedure received, in order; both are globals because the procedure is a
// plain function with no context argument.
std::vector<uint32_t> seen;
platform::WindowSystem* windows = nullptr;

// Records each message, posts quit code 7 on WM_DESTROY (checked later as WM_QUIT's wParam), and
// leaves the rest to DefWindowProc, whose default handling produces the chain the tests expect.
intptr_t RecordingProcedure(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                            intptr_t lParam) {
    seen.push_back(message);
    if (message == platform::WM_DESTROY) windows->PostQuitMessage(7);
    return windows->DefWindowProc(window, message, wParam, lParam);
}

class WindowQueue : public ::testing::Test {
protected:
    // `seen` outlives each test, so it is cleared here; `windows` must be set before CreateWindow
    // because creation already calls the procedure with WM_CREATE.
    void SetUp() override {
        seen.clear();
        windows = &backend_.window;
        ASSERT_TRUE(backend_.window.RegisterClass("Veldrun", RecordingProcedure));
        handle_ = backend_.window.CreateWindow("Veldrun", "Veldrun");
        // A zero handle means creation failed.
        ASSERT_NE(handle_, 0u);
    }
    platform::ScriptedBackend backend_;
    platform::WindowHandle handle_ = 0;
};

TEST_F(WindowQueue, CreationSendsCreate) {
    EXPECT_EQ(seen, std::vector<uint32_t>{platform::WM_CREATE});
    EXPECT_TRUE(backend_.native.created);
    EXPECT_EQ(backend_.native.title, "Veldrun");
}

// The native event is queued first, yet the posted message must be taken first; the native one is
// pushed with window 0 and must come out addressed to handle_.
TEST_F(WindowQueue, PostedMessagesComeBeforeNativeEvents) {
    backend_.native.events.push_back({0, platform::WM_MOUSEMOVE, 0, 0});
    backend_.window.PostMessage(handle_, platform::WM_KEYDOWN, 1, 0);
    platform::WindowMessage message;
    ASSERT_TRUE(backend_.window.PeekMessage(message));
    EXPECT_EQ(message.message, platform::WM_KEYDOWN);
    ASSERT_TRUE(backend_.window.PeekMessage(message));
    EXPECT_EQ(message.message, platform::WM_MOUSEMOVE);
    EXPECT_EQ(message.window, handle_);
    EXPECT_FALSE(backend_.window.PeekMessage(message));
}

// SC_CLOSE reaches DefWindowProc, which turns it into WM_CLOSE and then WM_DESTROY; the quit
// posted there is taken only after the queue is empty.
TEST_F(WindowQueue, SystemCloseDestroysTheWindowAndEndsWithQuit) {
    backend_.native.events.push_back({0, platform::WM_SYSCOMMAND, platform::SC_CLOSE, 0});
    platform::WindowMessage message;
    ASSERT_TRUE(backend_.window.PeekMessage(message));
    backend_.window.DispatchMessage(message);
    EXPECT_EQ(seen, (std::vector<uint32_t>{platform::WM_CREATE, platform::WM_SYSCOMMAND,
                                           platform::WM_CLOSE, platform::WM_DESTROY}));
    EXPECT_FALSE(backend_.native.created);
    ASSERT_TRUE(backend_.window.PeekMessage(message));
    EXPECT_EQ(message.message, platform::WM_QUIT);
    EXPECT_EQ(message.wParam, 7u);
    EXPECT_FALSE(backend_.window.PeekMessage(message));
}

// After destruction, posting to the handle fails and a second DestroyWindow sends nothing, so
// WM_DESTROY is not delivered twice.
TEST_F(WindowQueue, MessagesForADestroyedWindowAreRefused) {
    backend_.window.DestroyWindow(handle_);
    EXPECT_FALSE(backend_.window.PostMessage(handle_, platform::WM_CLOSE, 0, 0));
    seen.clear();
    backend_.window.DestroyWindow(handle_);
    EXPECT_TRUE(seen.empty());
}

}  // namespace
