// The Camera record: the game's view into the world, owned by the Display and filled by the game
// screen. Moving it toward the followed agent belongs to the world view.
#pragma once

#include <cstdint>

class Agent;

struct Camera {
    Agent* followed = nullptr;  // not owned; none until the game screen finds the local vehicle
    int32_t x = 0;              // scroll: world position of the view's top-left corner
    int32_t y = 0;
    int32_t left = 0;  // the view rectangle in world pixels
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};
