// The real client against the real server, both in this process: the client on the scripted
// backend goes from the menu through the join page and the lobby into a game with bots, follows
// its own vehicle and drives it. The server is stepped from the test's own loop on the client's
// virtual clock, so there is one thread and the test decides when time passes.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/screens.h"
#include "front_end_fixture.h"
#include "frontend/front_end.h"
#include "game/game_screen.h"
#include "game/world_view.h"
#include "net/roster.h"
#include "platform/key_codes.h"
#include "present/display.h"
#include "server/map_loader.h"
#include "server/server.h"
#include "support/test_peer.h"
#include "world/agent.h"
#include "world/tile_map.h"
#include "world/world_lists.h"

namespace frontend_test {
namespace {

class ClientServer : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        std::string error;
        arena_ = server::LoadArena(folder_.Path() + "/maps/VK00.map", error);
        ASSERT_NE(arena_, nullptr) << error;
        server::ServerConfig config;
        config.options.port = 31338;  // the client's only port, on a loopback address of its own
        config.options.bots = 3;
        config.options.startDelay = 0.5;
        config.options.seed = 11;
        for (int attempt = 0; attempt < 5 && !listening_; ++attempt) {
            address_ = testing_support::UnusedLoopbackAddress();
            config.options.bind = testing_support::DottedQuad(address_);
            server_ = std::make_unique<server::Server>(config, *arena_, log_);
            listening_ = server_->Listen(error);
        }
        ASSERT_TRUE(listening_) << error;
    }
    void TearDown() override {
        FrontEndTest::TearDown();
        server_.reset();
    }

    // One client pass, then the server's work due by the client's clock.
    void Step() {
        Pass();
        server_->Service(1000.0 + backend_.clock.Seconds());
    }
    // Steps until `done` holds; false after `limit` steps.
    template <class Done>
    bool StepUntil(Done done, int limit) {
        for (int step = 0; step < limit; ++step) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    server::ServerLog log_{server::LogLevel::Error, stderr};
    std::unique_ptr<server::Arena> arena_;
    std::unique_ptr<server::Server> server_;
    uint32_t address_ = 0;
    bool listening_ = false;
};

// The scroll that puts the followed vehicle's centre in the middle of the view, kept on the map.
int32_t SettledScroll(int32_t position, int32_t cell, int32_t mapPixels) {
    return std::clamp(position + cell / 2 - ViewSize / 2, 0, std::max(0, mapPixels - ViewSize));
}

TEST_F(ClientServer, JoinsEnlistsAndDrivesItsOwnVehicle) {
    StartClient();
    RegisterGameScreen();
    JoinServer("Tester", address_);
    ASSERT_TRUE(StepUntil([] { return ScreenFunction == &LobbyScreenFrame; }, 100));
    ASSERT_TRUE(StepUntil([] { return ThePlayerRoster.FindByName("Tester") >= 0; }, 200))
        << "the server's roster does not list the client";

    Click(72, 572);  // enlist with the first team
    ASSERT_TRUE(StepUntil([] { return ScreenFunction == &GameScreenFrame; }, 1000))
        << "the game did not start";
    ASSERT_TRUE(StepUntil([] { return LocalVehicle != nullptr; }, 300))
        << "the client never saw its own vehicle";
    Agent* local = LocalVehicle;
    EXPECT_STREQ(local->name, "Tester");
    EXPECT_EQ(TheDisplay.camera.followed, local);

    // Standing still, the camera comes to rest with the vehicle in the middle of the view. It
    // eases in and stops once a frame's step is under a pixel: at 100 frames a second, within
    // about 23 pixels of the middle on each axis.
    const Camera& camera = TheDisplay.camera;
    auto offCentre = [&] {
        return std::max(std::abs(camera.x - SettledScroll(local->GetX(), local->cellWidth,
                                                          TheTileMap->widthPx)),
                        std::abs(camera.y - SettledScroll(local->GetY(), local->cellHeight,
                                                          TheTileMap->heightPx)));
    };
    for (int step = 0; step < 200; ++step) Step();
    EXPECT_LE(offCentre(), 24) << "camera at " << camera.x << ", " << camera.y
                               << " for a vehicle at " << local->GetX() << ", " << local->GetY();

    // Holding the forward key drives it: the server steps it from the control bits the client
    // sends, and the client draws it where the server's states put it.
    const int32_t startX = local->GetX();
    const int32_t startY = local->GetY();
    backend_.devices.Press(platform::DIK_W);
    for (int step = 0; step < 100; ++step) Step();
    backend_.devices.Release(platform::DIK_W);
    ASSERT_EQ(LocalVehicle, local);
    const double moved = std::hypot(local->GetX() - startX, local->GetY() - startY);
    EXPECT_GT(moved, 20.0) << "from " << startX << ", " << startY;
}

}  // namespace
}  // namespace frontend_test
