// The world view: the camera that follows the local vehicle, and the right-hand 600 x 600 pixels
// of the game screen with the tiles, agents and map items under it and their sounds.
#pragma once

#include <cstdint>

#include "present/camera.h"
#include "present/rect.h"

struct TileMap;

constexpr int ViewSize = 600;
constexpr int ViewLeft = 200;  // the screen column where the world view starts
constexpr int TileSize = 64;
// The tiles below this number are drawn keyed, so the star field shows through them.
constexpr int FirstOpaqueTile = 13;
// The view clip rectangle on the screen.
constexpr RECT ViewClip{ViewLeft, 0, ViewLeft + ViewSize, ViewSize};

// Moves the camera toward its followed agent by the share of the distance this frame earns,
// keeping the view inside the map. A map narrower or lower than the view pins that axis at 0; while
// no map is loaded the view follows without bounds.
void CameraFollow(Camera& camera, const TileMap* map, float frameDelta);

// The scroll the world is drawn with: the camera's, or (0, 0) while it follows no agent.
void ViewScroll(const Camera& camera, int32_t& x, int32_t& y);

// Draws the tiles, the agents and the map items in view, and plays their sounds.
bool DrawWorldView();
