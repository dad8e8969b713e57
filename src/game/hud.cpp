// The HUD's pictures, page choice, background, score bar, radar, gauges and speed digits.
#include "game/hud.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "game/game_screen.h"
#include "net/roster.h"
#include "platform/key_codes.h"
#include "present/display.h"
#include "present/input.h"
#include "world/agent_list.h"
#include "world/map_items.h"
#include "world/motion_model.h"
#include "world/world_lists.h"

// The one HUD, loaded on entering the game screen and unloaded on leaving it.
Hud TheHud;

namespace {

// The 200 by 600 panel is tiled in 50-pixel steps: 4 columns by 12 rows, 48 tiles per draw.
constexpr int kTileStep = 50;
// The score bar spans x 10 to 190 (180 pixels) at y 208, and its strips are 32 pixels tall,
// matching kBarClip.
constexpr int kBarWidth = 180;
constexpr int kBarTop = 208;
constexpr RECT kBarClip{10, 208, 190, 240};
// Gauges fill upward from y 585, at most 60 pixels, inside a 32-pixel-wide column.
constexpr int kGaugeBottom = 585;
constexpr int kGaugeHeight = 60;
constexpr int kGaugeWidth = 32;
// The radar maps a square of 2 x 5000 world units centred on the local vehicle onto the 200-pixel
// square at the panel's top.
constexpr RECT kRadarClip{0, 0, 200, 200};
constexpr int64_t kRadarReach = 5000;
// Icons are 4 by 4 and are centred on their point by subtracting 2.
constexpr int kIconSize = 4;
// Digits are 20 by 40 cells side by side in one picture, digit d starting at x 20·d, and clipped
// to this box.
constexpr RECT kDigitClip{85, 525, 150, 585};
constexpr int kDigitWidth = 20;
constexpr int kDigitHeight = 40;

// Each value is the top row of a 4-pixel-tall icon in the radar icon picture.
enum RadarIconRow : int {
    IconOwnAgent = 0,
    IconOwnDepot = 4,
    IconOwnRepair = 8,
    IconEnemyAgent = 12,
    IconEnemyDepot = 16,
    IconEnemyRepair = 20,
    IconOtherItem = 24,
};

// Index i here pairs with images[i] in Hud::Load, so the two orders must stay the same.
const char* const kImagePaths[8] = {"bitmaps/game/HUD_back0.bmp",  "bitmaps/game/HUD_back1.bmp",
                                    "bitmaps/game/HUD_back2.bmp",  "bitmaps/game/HUD_overlay.bmp",
                                    "bitmaps/game/bar_score.bmp",  "bitmaps/game/bar_stats.bmp",
                                    "bitmaps/game/HUD_ricons.bmp", "bitmaps/game/HUD_digits.bmp"};

// Only depots and repair points differ by team; every other item kind gets the same icon whatever
// its team.
int RadarIconFor(const MapItem& item, int32_t localTeam) {
    const bool own = item.team == localTeam;
    if (item.kind == ItemDepot) return own ? IconOwnDepot : IconEnemyDepot;
    if (item.kind == ItemRepair) return own ? IconOwnRepair : IconEnemyRepair;
    return IconOtherItem;
}

}  // namespace

// For example, 2.5 gives trunc(3.0) = 3, while -2.7 gives trunc(-2.2) = -2. Negative halves
// therefore round up, not away from zero.
int Nearest(double value) {
    return std::clamp(TruncToInt(value + 0.5), -1000000, 1000000);
}

// The negated test also catches a NaN maximum. Example: value 30 of 100 gives 0.3 × 60 = 18
// pixels, and values above the maximum stop at 60.
int GaugeFill(double value, double maximum) {
    if (!(maximum > 0.0)) return 0;
    return std::clamp(Nearest(value / maximum * kGaugeHeight), 0, kGaugeHeight);
}

int Hud::Load() {
    page = 0;
    // The local table lines the members up with kImagePaths so one loop loads all eight.
    Image* images[8] = {&backTiles[0], &backTiles[1], &backTiles[2], &overlay,
                        &scoreBar,     &gaugeBar,     &radarIcons,   &digits};
    for (int i = 0; i < 8; ++i) TheDisplay.LoadImage(images[i], kImagePaths[i]);
    TheDisplay.SetColorKey(overlay);
    TheDisplay.SetColorKey(radarIcons);
    TheDisplay.SetColorKey(digits);
    return 0;
}

int Hud::Unload() {
    for (Image* image : {&backTiles[0], &backTiles[1], &backTiles[2], &overlay, &scoreBar,
                         &gaugeBar, &radarIcons, &digits}) {
        TheDisplay.ReleaseImage(image);
    }
    return 0;
}

// Tab is read as a press and wins over the function keys in the same frame, wrapping from page 4
// back to 0. F1 to F4 pick pages 1 to 4, and F5 picks 0, while held.
void Hud::SelectPage() {
    if (TheInput.KeyPressed(platform::DIK_TAB)) {
        page = page + 1 > HudPageCount - 1 ? 0 : page + 1;
    } else if (TheInput.KeyDown(platform::DIK_F1)) {
        page = 1;
    } else if (TheInput.KeyDown(platform::DIK_F2)) {
        page = 2;
    } else if (TheInput.KeyDown(platform::DIK_F3)) {
        page = 3;
    } else if (TheInput.KeyDown(platform::DIK_F4)) {
        page = 4;
    } else if (TheInput.KeyDown(platform::DIK_F5)) {
        page = 0;
    }
}

void Hud::Draw() {
    for (int y = 0; y < 600; y += kTileStep) {
        for (int x = 0; x < 200; x += kTileStep) {
            // A tile is chosen at random for every cell on every draw, which makes the background
            // flicker.
            TheDisplay.DrawImage(&backTiles[std::rand() % 3], x, y, false);
        }
    }
    const Agent* local = LocalVehicle;
    if (local != nullptr) {
        DrawScoreBar();
        DrawPage(*local);
        DrawRadar(*local);
        // A buggy shows no ammunition gauge. Cargo, speed and health are always drawn for the
        // local vehicle, at x 49, 85 and 154.
        if (local->kind != VehicleBuggy) {
            DrawGauge(14, local->weapons.ammoCount, local->weapons.ammoMax);
        }
        DrawGauge(49, local->cargo.cargo, local->cargo.cargoCapacity);
        DrawSpeed(*local);
        DrawGauge(154, local->health, local->maxHealth);
    }
    TheDisplay.DrawImage(&overlay, 0, 0, true);
}

// Draws source rows 64 (empty bar, full width), 0 and 32 for team 0 growing from the left, and 128
// and 96 for team 1 growing from the right.
void Hud::DrawScoreBar() {
    const int w = scoreBar.width;
    auto strip = [this](int x, int left, int top, int right) {
        const RECT source{left, top, right, top + 32};
        TheDisplay.DrawImageRect(&scoreBar, x, kBarTop, &kBarClip, &source, false);
    };
    strip(10, 0, 64, w);
    // With no score yet only the empty bar is drawn, which also avoids dividing by zero.
    if (ScoreTotal == 0) return;
    const double total = ScoreTotal;
    // Example: total 200 and team 0 score 50 give a = 45. A second score of 20 adds b = 18
    // starting at x 55.
    const int a = Nearest(TeamScore[0] / total * kBarWidth);
    const int b = Nearest(TeamSecondScore[0] / total * kBarWidth);
    const int c = Nearest(TeamScore[1] / total * kBarWidth);
    const int d = Nearest(TeamSecondScore[1] / total * kBarWidth);
    strip(10, 0, 0, a);
    strip(10 + a, 0, 32, b);
    // Team 1's strips are right-aligned. A score of 100 of 200 gives c = 90, drawn from x 100 with
    // the source's last 90 columns.
    strip(190 - c, w - c, 128, w);
    strip(190 - c - d, w - d, 96, w);
}

void Hud::DrawRadar(const Agent& local) {
    const int64_t x0 = local.GetX();
    const int64_t y0 = local.GetY();
    auto icon = [this, x0, y0](int64_t wx, int64_t wy, int row) {
        const int64_t ox = wx - (x0 - kRadarReach);
        const int64_t oy = wy - (y0 - kRadarReach);
        // Points on the square's edge or outside it are not drawn, so nothing lands on the radar's
        // border.
        if (ox <= 0 || ox >= 2 * kRadarReach || oy <= 0 || oy >= 2 * kRadarReach) return;
        // 200 × 0.0001 scales 10000 units to 200 pixels. Example: ox 2500 gives 50, then 48 after
        // centring the icon.
        const int x = static_cast<int>(static_cast<float>(ox * 200) * 0.0001f) - kIconSize / 2;
        const int y = static_cast<int>(static_cast<float>(oy * 200) * 0.0001f) - kIconSize / 2;
        const RECT source{0, row, kIconSize, row + kIconSize};
        TheDisplay.DrawSurfaceRect(radarIcons.surface.get(), x, y, &kRadarClip, &source, true);
    };
    for (const MapItem* item = TheMapItemList != nullptr ? TheMapItemList->head : nullptr;
         item != nullptr; item = item->next) {
        icon(item->x, item->y, RadarIconFor(*item, local.team));
    }
    for (const Agent* agent = TheAgentList != nullptr ? TheAgentList->head : nullptr;
         agent != nullptr; agent = agent->next) {
        // Dead agents leave the radar, while every item in the list is shown.
        if (agent->health == 0) continue;
        icon(agent->GetX(), agent->GetY(),
             agent->team == local.team ? IconOwnAgent : IconEnemyAgent);
    }
}

void Hud::DrawGauge(int x, double value, double maximum) {
    // A gauge with nothing to fill draws nothing, not even a zero-height strip.
    const int h = GaugeFill(value, maximum);
    if (h == 0) return;
    const RECT clip{x, kGaugeBottom - kGaugeHeight, x + kGaugeWidth, kGaugeBottom};
    // The fill uses the top h rows of the gauge picture, placed so that its bottom sits at y 585.
    // For example, h 18 is drawn from y 567.
    const RECT source{0, 0, kGaugeWidth, h};
    TheDisplay.DrawImageRect(&gaugeBar, x, kGaugeBottom - h, &clip, &source, false);
}

void Hud::DrawSpeed(const Agent& local) {
    // In 64 bits: the most negative speed has no positive twin in 32.
    const int64_t s = std::llabs(int64_t{TruncToInt(local.model->vx * 0.28)});
    char text[24];
    // Padded to at least three digits: 28 becomes "028". Longer numbers run past the clip box and
    // are cut off.
    std::snprintf(text, sizeof text, "%03" PRId64, s);
    for (int i = 0; text[i] != '\0'; ++i) {
        // s is never negative, so every character is a digit from 0 to 9.
        const int d = text[i] - '0';
        const RECT source{kDigitWidth * d, 0, kDigitWidth * d + kDigitWidth, kDigitHeight};
        TheDisplay.DrawImageRect(&digits, 88 + kDigitWidth * i, 535, &kDigitClip, &source, true);
    }
}
