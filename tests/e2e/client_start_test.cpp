// The real client starts in its window, draws, and ends cleanly when the system closes it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <regex>
#include <string>

#include "e2e_session.h"
#include "support/temp_dir.h"
#include "support/x_session.h"

namespace {

using testing_support::ChildProcess;
using testing_support::Screenshot;
using testing_support::XSession;

// On a display with OpenGL the picture goes through an accelerated renderer; on one without, it is
// drawn into the window's own pixels. Either way it fills the display whole at its 4:3 shape, with
// black bars above and below on a 5:4 display, also where no window manager makes the window full
// screen (as on Xvfb).
TEST(ClientStart, ShowsItsScreenAndWritesTheSessionRecordOnClose) {
    const struct {
        int width, height;
        XSession::OpenGl openGl;
    } cases[] = {
        {800, 600, XSession::OpenGl::kOffered},
        {800, 600, XSession::OpenGl::kAbsent},
        {1280, 1024, XSession::OpenGl::kOffered},
        {1280, 1024, XSession::OpenGl::kAbsent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                     (c.openGl == XSession::OpenGl::kOffered ? " with OpenGL" : " without OpenGL"));
        testing_support::TempDir dir;
        dir.LinkAssets();
        XSession x(c.width, c.height, c.openGl);
        ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
        const int top = (c.height - c.width * 3 / 4) / 2;  // the bar above the picture
        const int bottom = c.height - top;
        {
            ChildProcess client({std::string(VELDRUN_BIN_DIR) + "/veldrun"}, x.Environment(),
                                dir.Path(), dir.Path() + "/client.out");
            // The screen is drawn at the middle of the display: something other than the X root
            // black.
            Screenshot shot;
            bool drawn = x.WaitFor(
                [&](const Screenshot& s) { return s.Pixel(c.width / 2, c.height / 2) != 0; }, 10.0,
                &shot);
            ASSERT_TRUE(drawn) << "the client never drew its screen";
            // Its window is then placed over the display; the X server may show that a moment
            // after the first picture.
            const auto placed = [&](const Screenshot& s) {
                return s.Pixel(c.width - 5, top + 5) != 0 &&
                       s.Pixel(c.width - 5, bottom - 5) != 0 &&
                       (top == 0 || (s.Pixel(c.width / 2, top / 2) == 0 &&
                                     s.Pixel(c.width / 2, bottom + top / 2) == 0));
            };
            x.WaitFor(placed, 5.0, &shot);
            EXPECT_NE(shot.Pixel(c.width - 5, top + 5), 0u)
                << "the picture's top right is not shown";
            EXPECT_NE(shot.Pixel(c.width - 5, bottom - 5), 0u)
                << "the picture's bottom right is not shown";
            if (top > 0) {
                EXPECT_EQ(shot.Pixel(c.width / 2, top / 2), 0u) << "no bar above the picture";
                EXPECT_EQ(shot.Pixel(c.width / 2, bottom + top / 2), 0u)
                    << "no bar below the picture";
            }
            // The system's close request (SDL turns SIGTERM into one) ends the client normally.
            ASSERT_TRUE(client.Signal(SIGTERM));
            int status = client.Wait(10.0);
            ASSERT_NE(status, -1) << "the client did not end";
            EXPECT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
        std::string log = dir.ReadFile("error.log");
        EXPECT_TRUE(
            std::regex_match(log, std::regex("=+\\n- NEW SESSION .*\\n- VRK standard error "
                                             "logging: error.log\\n\\n- END SESSION .*\\n=+\\n")))
            << log;
    }
}

// A display that is not set, and one that is set but has no X server behind it (where SDL would
// otherwise fall back to drawing off screen): one line that says so, and a failed exit.
TEST(ClientStart, WithoutADisplaySaysSoAndFails) {
    int unused = 200;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(unused))) ++unused;
    const struct {
        std::string display;
        const char* says;
    } cases[] = {{"DISPLAY=", "no display"},
                 {"DISPLAY=:" + std::to_string(unused), "the display cannot be opened"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        testing_support::TempDir dir;
        ChildProcess client({std::string(VELDRUN_BIN_DIR) + "/veldrun"}, {c.display}, dir.Path(),
                            dir.Path() + "/client.out");
        int status = client.Wait(10.0);
        ASSERT_NE(status, -1);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_NE(WEXITSTATUS(status), 0);
        std::string out = dir.ReadFile("client.out");
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
}

}  // namespace
