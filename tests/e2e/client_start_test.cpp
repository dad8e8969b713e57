// The real client starts in its window, draws, and ends cleanly when the system closes it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <regex>

#include "e2e_session.h"
#include "support/temp_dir.h"
#include "support/x_session.h"

namespace {

using testing_support::ChildProcess;
using testing_support::Screenshot;
using testing_support::XSession;

// On a display with OpenGL the picture goes through an accelerated renderer; on one without, it is
// drawn into the window's own pixels. Either way it shows.
TEST(ClientStart, ShowsItsScreenAndWritesTheSessionRecordOnClose) {
    for (XSession::OpenGl openGl : {XSession::OpenGl::kOffered, XSession::OpenGl::kAbsent}) {
        SCOPED_TRACE(openGl == XSession::OpenGl::kOffered ? "with OpenGL" : "without OpenGL");
        testing_support::TempDir dir;
        dir.LinkAssets();
        XSession x(800, 600, openGl);
        ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
        {
            ChildProcess client({std::string(VELDRUN_BIN_DIR) + "/veldrun"}, x.Environment(),
                                dir.Path(), dir.Path() + "/client.out");
            // The screen is drawn at the middle of the display: something other than the X root
            // black.
            Screenshot shot;
            bool drawn =
                x.WaitFor([](const Screenshot& s) { return s.Pixel(400, 300) != 0; }, 10.0, &shot);
            ASSERT_TRUE(drawn) << "the client never drew its screen";
            EXPECT_NE(shot.Pixel(5, 5), 0u) << "the picture does not fill the 800 x 600 display";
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
