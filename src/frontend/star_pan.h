// The star field's scroll behind the menu and the lobby: a target moved by the mouse (menu) or a
// steady drift (lobby), and a scroll that follows it.
#pragma once

struct StarPan {
    int targetX = 0;
    int targetY = 0;
    float panX = 0.0f;
    float panY = 0.0f;

    void Reset() { *this = StarPan(); }
    // Moves the scroll toward the target at twice the distance per second of `delta`; with a
    // delta above half a second it overshoots.
    void Follow(float delta);
};
