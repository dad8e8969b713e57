// The HUD: page choice, gauge fills, speed digits, score bar and radar, checked on the pixels of a
// rendered game frame; and the frame itself with the local vehicle at the centre of the view.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "game/game_screen.h"
#include "game/hud.h"
#include "game_fixture.h"
#include "net/roster.h"
#include "platform/key_codes.h"
#include "present/display.h"
#include "world/agent_list.h"
#include "world/map_items.h"
#include "world/world_lists.h"

namespace game_test {
namespace {

uint32_t ImagePixel(const Image& image, int x, int y) {
    return image.surface->pixels[static_cast<size_t>(y) * image.surface->width + x] & 0xFFFFFF;
}

TEST(HudArithmetic, GaugeFillsAndRounding) {
    struct Case {
        double value, maximum;
        int fill;
    } cases[] = {{5, 10, 30}, {2000, 2000, 60}, {1, 10000, 0}, {7, 0, 0}, {3, -1, 0},
                 {50, 10, 60}, {-5, 10, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(GaugeFill(c.value, c.maximum), c.fill) << c.value << "/" << c.maximum;
    }
    EXPECT_EQ(Nearest(0.5), 1);
    EXPECT_EQ(Nearest(1e300), 1000000);
}

class HudFrameTest : public GameTest {
protected:
    // The local humvee in view with the camera already on it; the HUD's overlay is left out so
    // that what lies under it can be checked.
    void SetUpLocal(int32_t speed) {
        StartGame();
        wire::PlayerStatesMessage states = LocalAt(1000, 1000);
        states.players[0].speed = speed;
        Send(states);
        Passes(2);
        ASSERT_NE(LocalVehicle, nullptr);
        Camera& camera = TheDisplay.camera;
        camera.x = 1000 + 24 - 300;
        camera.y = 1000 + 24 - 300;
    }
    void DrawHudAlone() {
        TheDisplay.ReleaseImage(&TheHud.overlay);
        const platform::PixelBuffer& back = TheDisplay.backBuffer;
        std::fill(back.pixels, back.pixels + static_cast<size_t>(back.pitch) * back.height, 0u);
        TheHud.Draw();
    }
    uint32_t BackPixel(int x, int y) const {
        const platform::PixelBuffer& back = TheDisplay.backBuffer;
        return back.pixels[static_cast<size_t>(y) * back.pitch + x] & 0xFFFFFF;
    }
};

TEST_F(HudFrameTest, SpeedDigitsOfANegativeSpeed) {
    SetUpLocal(-300);  // trunc(-84) -> "084"
    DrawHudAlone();
    const int expected[3] = {0, 8, 4};
    for (int i = 0; i < 3; ++i) {
        int differing = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 20; ++x) {
                uint32_t source = ImagePixel(TheHud.digits, 20 * expected[i] + x, y);
                if (source == kTransparentColor) continue;
                differing += BackPixel(88 + 20 * i + x, 535 + y) != source;
            }
        }
        EXPECT_EQ(differing, 0) << "digit " << i;
    }
}

TEST_F(HudFrameTest, HumveeHalfAmmunitionFillsThirtyPixels) {
    SetUpLocal(0);
    LocalVehicle->weapons.ammoMax = 10;
    LocalVehicle->weapons.ammoCount = 5;
    DrawHudAlone();
    EXPECT_EQ(BackPixel(20, 584), ImagePixel(TheHud.gaugeBar, 6, 29));
    EXPECT_EQ(BackPixel(20, 555), ImagePixel(TheHud.gaugeBar, 6, 0));
    EXPECT_NE(BackPixel(20, 554), ImagePixel(TheHud.gaugeBar, 6, 0));
}

TEST_F(HudFrameTest, ScoreBarWithoutATotalShowsOnlyItsBackground) {
    SetUpLocal(0);
    ScoreTotal = 0;
    TeamScore[0] = TeamScore[1] = 50.0f;
    DrawHudAlone();
    for (int x : {10, 100, 189}) {
        EXPECT_EQ(BackPixel(x, 220), ImagePixel(TheHud.scoreBar, x - 10, 64 + 12)) << x;
    }
    ScoreTotal = 100;
    DrawHudAlone();
    EXPECT_EQ(BackPixel(20, 220), ImagePixel(TheHud.scoreBar, 10, 12));
    ScoreTotal = 0;
}

TEST_F(HudFrameTest, RadarShowsTheLocalVehicleAtItsCentreAndNothingAt5000) {
    SetUpLocal(0);
    TheMapItemList->Insert(std::make_unique<HealthPack>(1000 + 5000, 1000, 90));
    TheMapItemList->Insert(std::make_unique<HealthPack>(1000, 1000 - 5000, 91));
    TheMapItemList->Insert(std::make_unique<HealthPack>(1000 + 4950, 1000, 92));
    DrawHudAlone();
    // The own icon at (98, 98) to (102, 102); the other-item icon at the right edge, column 196.
    EXPECT_EQ(BackPixel(100, 100), ImagePixel(TheHud.radarIcons, 2, 2));
    EXPECT_EQ(BackPixel(197, 100), ImagePixel(TheHud.radarIcons, 0, 24 + 2));
    EXPECT_NE(BackPixel(100, 0), ImagePixel(TheHud.radarIcons, 2, 24 + 2));
}

TEST_F(HudFrameTest, TabAndFunctionKeysChooseThePage) {
    SetUpLocal(0);
    TheHud.page = 4;
    Tap(platform::DIK_TAB);
    EXPECT_EQ(TheHud.page, 0);
    backend_.devices.Press(platform::DIK_F2);
    Pass();
    EXPECT_EQ(TheHud.page, 2);
    Tap(platform::DIK_TAB);
    EXPECT_EQ(TheHud.page, 3);
    Pass();
    EXPECT_EQ(TheHud.page, 2);
}

TEST_F(HudFrameTest, LocalVehicleAtTheCentreOfTheView) {
    SetUpLocal(0);
    Pass();
    std::vector<uint32_t> shown = backend_.video.LastFrame();
    if (const char* path = std::getenv("VELDRUN_GAME_FRAME_PNG"); path != nullptr) {
        backend_.video.WriteLastFrame(path);
    }
    LocalVehicle->health = 0;
    Pass();
    const std::vector<uint32_t>& hidden = backend_.video.LastFrame();
    // The vehicle's 48 x 48 box centred on (500, 300) changes; far from it nothing does.
    int changed = 0;
    for (int y = 276; y < 324; ++y) {
        for (int x = 476; x < 524; ++x) changed += shown[y * 800 + x] != hidden[y * 800 + x];
    }
    EXPECT_GT(changed, 48 * 48 / 4);
    EXPECT_EQ(shown[300 * 800 + 700], hidden[300 * 800 + 700]);
    EXPECT_EQ(shown[50 * 800 + 300], hidden[50 * 800 + 300]);
}

}  // namespace
}  // namespace game_test
