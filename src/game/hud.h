// The HUD: the left-hand 200 x 600 panel with the flickering background, the score bar, the
// information pages, the radar, the gauges, the speed digits and the overlay.
#pragma once

#include <cstddef>

#include "present/image.h"

class Agent;

constexpr int HudPageCount = 5;

class Hud {
public:
    // Page 0 and the eight pictures; the overlay, the radar icons and the digits are keyed.
    int Load();
    int Unload();
    // Chooses the page from Tab and F1 to F5.
    void SelectPage();
    // The whole panel; without a local vehicle only the background and the overlay.
    void Draw();

    Image backTiles[3];
    Image overlay;
    Image scoreBar;
    Image gaugeBar;
    Image radarIcons;
    Image digits;
    int page = 0;

private:
    void DrawScoreBar();
    void DrawPage(const Agent& local);
    void DrawRadar(const Agent& local);
    void DrawGauge(int x, double value, double maximum);
    void DrawSpeed(const Agent& local);
};

extern Hud TheHud;

// A line of the kill or cargo pages: the name cut to 10 characters, then kills/deaths or
// cargo/total.
void FormatAgentLine(char* out, size_t size, const Agent& agent, bool cargo);
// The general page's scores of Moren and Ruk.
void FormatScoreLine(char* out, size_t size);

// trunc(v + 0.5), kept within +-1000000 so that positions built from it cannot overflow; NaN
// gives 0.
int Nearest(double value);
// The height of a gauge's fill, 0 to 60: an empty gauge when the maximum is not above 0.
int GaugeFill(double value, double maximum);
