// The HUD: page choice, gauge fills, speed digits, score bar and radar, checked on the pixels of a
// rendered game frame; and the frame itself with the local vehicle at the centre of the view.
#include "game/hud.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "game/game_screen.h"
#include "game_fixture.h"
#include "net/roster.h"
#include "platform/key_codes.h"
#include "present/display.h"
#include "world/agent.h"
#include "world/agent_list.h"
#include "world/map_items.h"
#include "world/world_lists.h"

namespace game_test {
namespace {

// Reads row-major by the surface width, masked to 24 bits like the back-buffer reads, so only
// colour bits are compared.
uint32_t ImagePixel(const Image& image, int x, int y) {
    return image.surface->pixels[static_cast<size_t>(y) * image.surface->width + x] & 0xFFFFFF;
}

TEST(HudArithmetic, GaugeFillsAndRounding) {
    // GaugeFill scales to a 60-pixel bar. 5 of 10 fills 30, values at or above the maximum fill
    // 60, and a zero or negative maximum or a negative value fills 0. 1 of 10000 rounds down to 0.
    struct Case {
        double value, maximum;
        int fill;
    } cases[] = {{5, 10, 30}, {2000, 2000, 60}, {1, 10000, 0}, {7, 0, 0},
                 {3, -1, 0},  {50, 10, 60},     {-5, 10, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(GaugeFill(c.value, c.maximum), c.fill) << c.value << "/" << c.maximum;
    }
    // Halves round up, and huge values are capped at 1000000.
    EXPECT_EQ(Nearest(0.5), 1);
    EXPECT_EQ(Nearest(1e300), 1000000);
}

TEST(HudPages, LinesCutNamesToTenAndKeepTheirColumns) {
    Vehicle agent;
    agent.SetName("Longername12");
    agent.kills = 7;
    agent.deaths = 3;
    agent.cargo.cargo = 2.25f;
    agent.cargoTotal = 41.0f;
    // Names are cut to ten characters and padded to ten columns plus a space, so Ann is followed
    // by eight spaces. The cargo form shows cargo and total to one decimal place.
    char line[64];
    FormatAgentLine(line, sizeof line, agent, false);
    EXPECT_STREQ(line, "Longername 7/3");
    FormatAgentLine(line, sizeof line, agent, true);
    EXPECT_STREQ(line, "Longername 2.2/41.0");
    agent.SetName("Ann");
    FormatAgentLine(line, sizeof line, agent, false);
    EXPECT_STREQ(line, "Ann        7/3");
    TeamScore[0] = 12.5f;
    TeamScore[1] = 3.0f;
    FormatScoreLine(line, sizeof line);
    EXPECT_STREQ(line, "12.50            3.00");  // 10 and 11 columns
    // TeamScore is global, so it is put back to zero for later tests.
    TeamScore[0] = TeamScore[1] = 0.0f;
}

class HudFrameTest : public GameTest {
protected:
    // The local humvee in view with the camera already on it; the HUD's overlay is left out so
    // that what lies under it can be checked.
    void SetUpLocal(int32_t speed) {
        StartGame();
        wire::PlayerStatesMessage states = LocalAt(1000, 1000);
        // Speed is set on the local player's record before it is sent.
        states.players[0].speed = speed;
        Send(states);
        Passes(2);
        ASSERT_NE(LocalVehicle, nullptr);
        // The camera already where it heads for: the vehicle's box centred in the view.
        Camera& camera = TheDisplay.camera;
        // The view is 600 by 600, so the camera's corner sits 300 up and left of the vehicle box's
        // centre. For example, a 40-wide box gives camera.x 720.
        camera.x = 1000 + LocalVehicle->cellWidth / 2 - 300;
        camera.y = 1000 + LocalVehicle->cellHeight / 2 - 300;
        camera.left = camera.x;
        camera.top = camera.y;
        camera.right = camera.x + 600;
        camera.bottom = camera.y + 600;
    }
    void DrawHudAlone() {
        // Releasing the overlay keeps it out of Draw. Zeroing the whole buffer, pitch times
        // height, leaves only what the HUD itself draws.
        TheDisplay.ReleaseImage(&TheHud.overlay);
        const platform::PixelBuffer& back = TheDisplay.backBuffer;
        std::fill(back.pixels, back.pixels + static_cast<size_t>(back.pitch) * back.height, 0u);
        TheHud.Draw();
    }
    uint32_t BackPixel(int x, int y) const {
        const platform::PixelBuffer& back = TheDisplay.backBuffer;
        // Rows are pitch pixels apart, which can exceed the visible width.
        return back.pixels[static_cast<size_t>(y) * back.pitch + x] & 0xFFFFFF;
    }
};

TEST_F(HudFrameTest, SpeedDigitsOfANegativeSpeed) {
    SetUpLocal(-300);  // trunc(-84) -> "084"
    DrawHudAlone();
    const int expected[3] = {0, 8, 4};
    // Glyph d sits at x 20 times d in the 20 by 40 digits strip. Each must appear at 88 plus 20i,
    // row 535, with its transparent pixels skipped.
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
    // Half of 10 fills 30 rows, from 584 up to 555, matching the bar's rows 29 down to 0; row 554
    // stays unfilled.
    EXPECT_EQ(BackPixel(20, 584), ImagePixel(TheHud.gaugeBar, 6, 29));
    EXPECT_EQ(BackPixel(20, 555), ImagePixel(TheHud.gaugeBar, 6, 0));
    EXPECT_NE(BackPixel(20, 554), ImagePixel(TheHud.gaugeBar, 6, 0));
}

TEST_F(HudFrameTest, ScoreBarWithoutATotalShowsOnlyItsBackground) {
    SetUpLocal(0);
    ScoreTotal = 0;
    TeamScore[0] = TeamScore[1] = 50.0f;
    DrawHudAlone();
    // With no total only the bar's background shows, taken from the image at row offset 64.
    for (int x : {10, 100, 189}) {
        EXPECT_EQ(BackPixel(x, 220), ImagePixel(TheHud.scoreBar, x - 10, 64 + 12)) << x;
    }
    ScoreTotal = 100;
    DrawHudAlone();
    // With a total of 100 the pixel matches the image's upper rows instead.
    EXPECT_EQ(BackPixel(20, 220), ImagePixel(TheHud.scoreBar, 10, 12));
    // ScoreTotal is reset for later tests.
    ScoreTotal = 0;
}

TEST_F(HudFrameTest, RadarShowsTheLocalVehicleAtItsCentreAndNothingAt5000) {
    SetUpLocal(0);
    // Packs are placed exactly 5000 right, exactly 5000 above and 4950 right; only the last one
    // should appear, at the radar's right edge.
    TheMapItemList->Insert(std::make_unique<HealthPack>(1000 + 5000, 1000, 90));
    TheMapItemList->Insert(std::make_unique<HealthPack>(1000, 1000 - 5000, 91));
    TheMapItemList->Insert(std::make_unique<HealthPack>(1000 + 4950, 1000, 92));
    DrawHudAlone();
    // The own icon at (98, 98) to (102, 102); the other-item icon at the right edge, column 196.
    EXPECT_EQ(BackPixel(100, 100), ImagePixel(TheHud.radarIcons, 2, 2));
    // Its columns 197 to 199 are the icon's columns 0 to 2 (the rest is clipped).
    int matched = 0;
    int opaque = 0;
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 4; ++r) {
            const uint32_t icon = ImagePixel(TheHud.radarIcons, c, 24 + r);
            if (icon == kTransparentColor) continue;
            ++opaque;
            matched += BackPixel(197 + c, 98 + r) == icon;
            EXPECT_NE(BackPixel(98 + c, r), icon);  // the pack exactly 5000 above is not shown
        }
    }
    // At least one opaque pixel must be checked, or the match would pass on nothing.
    EXPECT_GT(opaque, 0);
    EXPECT_EQ(matched, opaque);
}

TEST_F(HudFrameTest, TabAndFunctionKeysChooseThePage) {
    SetUpLocal(0);
    // Tab from page 4 wraps to 0.
    TheHud.page = 4;
    Tap(platform::DIK_TAB);
    EXPECT_EQ(TheHud.page, 0);
    // F2 stays held. The pass with Tab also down shows page 3, and the next pass with only F2 down
    // shows 2 again.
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
    // Setting VELDRUN_GAME_FRAME_PNG saves the frame for inspection.
    if (const char* path = std::getenv("VELDRUN_GAME_FRAME_PNG"); path != nullptr) {
        backend_.video.WriteLastFrame(path);
    }
    // The vehicle drawn alone with its box centred on (500, 300), the centre of the view.
    const int w = LocalVehicle->cellWidth;
    const int h = LocalVehicle->cellHeight;
    const int left = 500 - w / 2;
    const int top = 300 - h / 2;
    const platform::PixelBuffer& back = TheDisplay.backBuffer;
    std::fill(back.pixels, back.pixels + static_cast<size_t>(back.pitch) * back.height, 0u);
    // The view's clip spans x 200 to 800, and the camera puts the vehicle box on its centre (500,
    // 300).
    const RECT clip{200, 0, 800, 600};
    ASSERT_TRUE(LocalVehicle->sprites.Draw(static_cast<float>(LocalVehicle->model->heading),
                                           LocalVehicle->turret, left, top, clip));
    if (const char* path = std::getenv("VELDRUN_GAME_FRAME_PNG"); path != nullptr) {
        backend_.video.Present();
        backend_.video.WriteLastFrame(std::string(path) + ".alone.png");
    }
    int drawn = 0;
    int matched = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 200; x < 800; ++x) {
            const uint32_t alone = BackPixel(x, y);
            // Zero pixels are skipped as background, so only the vehicle's drawn pixels are
            // counted.
            if (alone == 0) continue;
            ++drawn;
            matched += alone == (shown[y * 800 + x] & 0xFFFFFF);
            EXPECT_TRUE(x >= left && x < left + w && y >= top && y < top + h) << x << "," << y;
        }
    }
    // More than a quarter of the box must be drawn, so an almost empty sprite cannot pass.
    EXPECT_GT(drawn, w * h / 4);
    EXPECT_EQ(matched, drawn);
}

}  // namespace
}  // namespace game_test
