// What the end-to-end tests share: colour probes on screenshots and a player that drives the
// client's relative mouse and its keys through xdotool.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "support/x_session.h"

namespace e2e {

using testing_support::Screenshot;
using testing_support::XSession;

constexpr int Sensitivity = 4;

inline bool Near(uint32_t pixel, uint32_t expected) {
    for (int shift : {0, 8, 16}) {
        int a = static_cast<int>((pixel >> shift) & 0xFF);
        int b = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - b) > 24) return false;
    }
    return true;
}

// Pixels in the rectangle for which `counts` (of the pixel as 0xRRGGBB) holds.
template <typename Counts>
int CountPixels(const Screenshot& shot, int left, int top, int right, int bottom, Counts counts) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) count += counts(shot.Pixel(x, y)) ? 1 : 0;
    }
    return count;
}

// Pixels in the rectangle whose every channel is above `level`: text and stars.
inline int BrightPixels(const Screenshot& shot, int left, int top, int right, int bottom,
                        int level) {
    const uint32_t bar = static_cast<uint32_t>(level);
    return CountPixels(shot, left, top, right, bottom, [bar](uint32_t p) {
        return ((p >> 16) & 0xFF) > bar && ((p >> 8) & 0xFF) > bar && (p & 0xFF) > bar;
    });
}

// Pixels in the rectangle whose blue is well above their red: the Moren vehicles' paint and the
// HUD's blue parts are the only such pixels over the grey and brown map.
inline int BluePixels(const Screenshot& shot, int left, int top, int right, int bottom) {
    return CountPixels(shot, left, top, right, bottom, [](uint32_t p) {
        return static_cast<int>(p & 0xFF) > static_cast<int>((p >> 16) & 0xFF) + 60;
    });
}

// Pixels in the rectangle with strong red and weak blue: the HUD's amber speed digits.
inline int AmberPixels(const Screenshot& shot, int left, int top, int right, int bottom) {
    return CountPixels(shot, left, top, right, bottom,
                       [](uint32_t p) { return ((p >> 16) & 0xFF) > 0xC0 && (p & 0xFF) < 0x80; });
}

// One known place and the colour the generated art has there.
struct Probe {
    int x;
    int y;
    uint32_t colour;
};

inline bool AllNear(const Screenshot& shot, std::initializer_list<Probe> probes) {
    for (const Probe& p : probes) {
        if (!Near(shot.Pixel(p.x, p.y), p.colour)) return false;
    }
    return true;
}

class Player {
public:
    explicit Player(const XSession& x) : x_(x) {}

    // The cursor into the corner, where the client stops it.
    void HomeCursor() {
        x_.XDoTool("mousemove_relative -- -1000 -1000");
        cursorX_ = cursorY_ = 0;
        testing_support::SleepSeconds(0.2);
    }
    void MoveTo(int x, int y) {
        x_.XDoTool("mousemove_relative -- " + std::to_string((x - cursorX_) / Sensitivity) + " " +
                   std::to_string((y - cursorY_) / Sensitivity));
        cursorX_ = x;
        cursorY_ = y;
        testing_support::SleepSeconds(0.2);
    }
    void Click(int x, int y) {
        MoveTo(x, y);
        x_.XDoTool("mousedown 1");
        testing_support::SleepSeconds(0.15);
        x_.XDoTool("mouseup 1");
        testing_support::SleepSeconds(0.3);
    }
    void Key(const std::string& name) {
        x_.XDoTool("keydown " + name);
        testing_support::SleepSeconds(0.1);
        x_.XDoTool("keyup " + name);
        testing_support::SleepSeconds(0.2);
    }

private:
    const XSession& x_;
    int cursorX_ = 0;
    int cursorY_ = 0;
};

inline std::string DottedAddress(uint32_t a) {
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", a >> 24, (a >> 16) & 0xFF, (a >> 8) & 0xFF,
                  a & 0xFF);
    return text;
}

}  // namespace e2e
