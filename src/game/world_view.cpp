// The camera's movement and the world view's drawing and sounds.
#include "game/world_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/frame_clock.h"
#include "present/display.h"
#include "present/sound_system.h"
#include "world/agent_list.h"
#include "world/geometry.h"
#include "world/map_items.h"
#include "world/motion_model.h"
#include "world/tile_map.h"
#include "world/world_lists.h"

namespace {

// The camera covers this fraction of the remaining distance per unit of frame time. With
// frameDelta 0.0167 a frame moves it about 7.2% of the gap.
constexpr float kCameraRate = 4.3f;
constexpr double kSpeedFactor = 0.28;
// At a speed of 60 or more (vx × 0.28) the fast engine sound is used.
constexpr int kFastEngine = 60;
// The spark picture is a vertical strip of 8 frames, each 16 by 16.
constexpr int kSparkFrames = 8;
constexpr int kSparkSize = 16;

constexpr const char* kIdleEngine = "sounds/vehicles/veh_1.wav";
constexpr const char* kSlowEngine = "sounds/vehicles/veh_3a.wav";
constexpr const char* kFastEngineSound = "sounds/vehicles/veh_3b.wav";
constexpr const char* kHitSounds[3] = {"sounds/weapons/weap_gun_hit00.wav",
                                       "sounds/weapons/weap_gun_hit01.wav",
                                       "sounds/weapons/weap_gun_hit02.wav"};
constexpr const char* kGunFire = "sounds/weapons/weap_gun_fire01.wav";
constexpr const char* kCrashSounds[3] = {"sounds/vehicles/veh_crash00.wav",
                                         "sounds/vehicles/veh_crash01.wav",
                                         "sounds/vehicles/veh_crash02.wav"};
constexpr const char* kCannonFire = "sounds/weapons/weap_cannon_fire.wav";
constexpr const char* kMissileExplode = "sounds/weapons/weap_missle_explode.wav";
constexpr const char* kVehicleExplode = "sounds/vehicles/veh_explode.wav";

// Event bits read from the integer part of an agent's model vy.
constexpr int32_t kEventCrash = 0x1;
constexpr int32_t kEventCannon = 0x4;
constexpr int32_t kEventMissileExplosion = 0x8;

// The requests of one kind of sound made so far in this pass.
struct SoundCounters {
    int idle = 0;
    int slow = 0;
    int fast = 0;
    int hits = 0;
    int gunfire = 0;
    int crashes = 0;
    int cannon = 0;
    int missileExplosions = 0;
    int vehicleExplosions = 0;
};

// Clamps a 64-bit sum to the 32-bit range, so offsets added to world coordinates cannot wrap.
int32_t Saturate(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Starts at the tile holding the scroll position, at or left of and above the view's corner, and
// steps one tile at a time until the view's width and height are covered.
void DrawTiles(const TileMap& map, int32_t sx, int32_t sy) {
    const Image& strip = map.tileImage;
    const int64_t tilesInStrip = strip.height / TileSize;
    const int64_t firstRow = sy / TileSize;
    const int64_t firstColumn = sx / TileSize;
    int64_t row = firstRow;
    for (int64_t screenY = firstRow * TileSize - sy; screenY < ViewSize;
         screenY += TileSize, ++row) {
        // Rows and columns outside the map are skipped, so scrolling past an edge leaves those
        // cells undrawn.
        if (row < 0 || row >= map.height) continue;
        int64_t column = firstColumn;
        for (int64_t screenX = firstColumn * TileSize - sx + ViewLeft;
             screenX - ViewLeft < ViewSize; screenX += TileSize, ++column) {
            if (column < 0 || column >= map.width) continue;
            const size_t index = static_cast<size_t>(row * map.width + column);
            // Guards against a grid shorter than width × height.
            if (index >= map.grid.size()) continue;
            const int tile = map.grid[index];
            if (tile >= tilesInStrip) continue;  // not in the strip: nothing to draw
            // The tile picture is a vertical strip, and tile n occupies rows n·TileSize to
            // n·TileSize + TileSize.
            const RECT source{0, tile * TileSize, TileSize, tile * TileSize + TileSize};
            TheDisplay.DrawImageRect(&strip, static_cast<int>(screenX), static_cast<int>(screenY),
                                     &ViewClip, &source, tile < FirstOpaqueTile);
        }
    }
}

// A speed of 0 plays the idle sound, and anything below 60 plays the slow one, so reversing
// (negative speed) also plays the slow sound.
void PlayEngine(const Agent& agent, SoundCounters& count) {
    const int32_t s = TruncToInt(agent.model->vx * kSpeedFactor);
    if (s == 0) {
        TheSoundSystem.PlayLimited(kIdleEngine, ++count.idle);
    } else if (s < kFastEngine) {
        TheSoundSystem.PlayLimited(kSlowEngine, ++count.slow);
    } else {
        TheSoundSystem.PlayLimited(kFastEngineSound, ++count.fast);
    }
}

// Picks a random frame and a random offset of 10 to 29 pixels on each axis, so the spark jumps
// around while an agent is under fire.
void DrawSpark(int32_t x, int32_t y) {
    const int frame = std::rand() % kSparkFrames;
    const int dx = std::rand() % 20 + 10;
    const int dy = std::rand() % 20 + 10;
    const RECT source{0, kSparkSize * frame, kSparkSize, kSparkSize * frame + kSparkSize};
    TheDisplay.DrawSurfaceRect(TheDisplay.sparkImage.surface.get(), Saturate(int64_t{x} + dx),
                               Saturate(int64_t{y} + dy), &ViewClip, &source, true);
}

void DrawAgents(const RECT& view, int32_t sx, int32_t sy, SoundCounters& count) {
    for (Agent* agent = TheAgentList->head; agent != nullptr; agent = agent->next) {
        // Dead agents are hidden only when their id is at most LastUnsteppedAgentId; agents with
        // higher ids are drawn even at zero health.
        if (agent->health == 0 && agent->id <= LastUnsteppedAgentId) continue;
        if (!agent->Overlaps(view)) continue;
        // World to screen: subtract the scroll, and shift x by ViewLeft because the view starts to
        // the right of the HUD.
        const int32_t x = Saturate(int64_t{agent->GetX()} - sx + ViewLeft);
        const int32_t y = Saturate(int64_t{agent->GetY()} - sy);
        agent->sprites.Draw(static_cast<float>(agent->model->heading), agent->turret, x, y,
                            ViewClip);
        // Engine sounds play only for ids strictly below LastUnsteppedAgentId.
        if (agent->id < LastUnsteppedAgentId) PlayEngine(*agent, count);
        if (agent->underFire) {
            DrawSpark(x, y);
            TheSoundSystem.PlayLimited(kHitSounds[std::rand() % 3], ++count.hits);
        }
        if (agent->firing) TheSoundSystem.PlayLimited(kGunFire, ++count.gunfire);
        const int32_t bits = TruncToInt(agent->model->vy);
        // Several event bits can be set at once, and each requests its own sound in the same
        // frame.
        if (bits & kEventCrash) {
            ++count.crashes;
            TheSoundSystem.PlayLimited(kCrashSounds[std::rand() % 3], count.crashes);
        }
        if (bits & kEventCannon) TheSoundSystem.PlayLimited(kCannonFire, ++count.cannon);
        if (bits & kEventMissileExplosion) {
            TheSoundSystem.PlayLimited(kMissileExplode, ++count.missileExplosions);
        }
    }
}

void DrawItems(const RECT& view, int32_t sx, int32_t sy, SoundCounters& count) {
    MapItem* next = nullptr;
    // The next link is saved first because the item may be unlinked and deleted at the end of this
    // pass.
    for (MapItem* item = TheMapItemList->head; item != nullptr; item = next) {
        next = item->next;
        const RECT box{item->x, item->y, Saturate(int64_t{item->x} + item->boxWidth),
                       Saturate(int64_t{item->y} + item->boxHeight)};
        if (!RectsOverlap(box, view)) continue;
        // Depots and repair points are not drawn in the world view.
        if (item->kind == ItemDepot || item->kind == ItemRepair) continue;
        if (item->kind == ItemExplosion) {
            // Requested on every frame that the explosion is in view; PlayLimited receives the
            // count.
            TheSoundSystem.PlayLimited(kVehicleExplode, ++count.vehicleExplosions);
        }
        const Image* image = nullptr;
        RECT source;
        // When Advance yields no frame, nothing is drawn, but the end-of-animation check below
        // still runs.
        if (item->animation.Advance(FrameDelta, &image, &source)) {
            TheDisplay.DrawImageRect(image, Saturate(int64_t{item->x} - sx + ViewLeft),
                                     Saturate(int64_t{item->y} - sy), &ViewClip, &source, true);
        }
        const SpriteAnimation& animation = item->animation;
        // A non-looping explosion is removed on its last frame; looping animations stay.
        if (item->kind == ItemExplosion && !animation.loop &&
            animation.frame + 1 == animation.frameCount) {
            TheMapItemList->Unlink(item);  // the handed-back item is deleted here
        }
    }
}

}  // namespace

// Eases the camera toward the point that puts the followed agent's cell at the view's centre.
// Example: distance 100, rate 4.3 and delta 0.0167 give a step of about 7.2, which truncates to a
// move of 7.
void CameraFollow(Camera& camera, const TileMap* map, float frameDelta) {
    const Agent* agent = camera.followed;
    if (agent == nullptr) return;
    const int64_t targetX = int64_t{agent->GetX()} + agent->cellWidth / 2 - ViewSize / 2;
    const int64_t targetY = int64_t{agent->GetY()} + agent->cellHeight / 2 - ViewSize / 2;
    const double dx = static_cast<double>(targetX - camera.x);
    const double dy = static_cast<double>(targetY - camera.y);
    const float distance = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    // With no distance, or a NaN one, the camera and its box stay as they were.
    if (!(distance > 0.0f)) return;
    float step = distance * kCameraRate * frameDelta;
    // A negative or NaN frame delta becomes no movement.
    if (!(step > 0.0f)) step = 0.0f;
    camera.x = TruncToInt(camera.x + step * dx / distance);
    camera.y = TruncToInt(camera.y + step * dy / distance);
    if (map != nullptr && map->loaded) {
        // max(0, ...) pins a map smaller than the view to 0 rather than giving the clamp an upper
        // bound below its lower one.
        camera.y = std::clamp<int32_t>(camera.y, 0, std::max(0, map->heightPx - ViewSize));
        camera.x = std::clamp<int32_t>(camera.x, 0, std::max(0, map->widthPx - ViewSize));
    }
    // The box set here is what DrawWorldView culls agents and items against.
    camera.left = camera.x;
    camera.top = camera.y;
    camera.right = Saturate(int64_t{camera.x} + ViewSize);
    camera.bottom = Saturate(int64_t{camera.y} + ViewSize);
}

// Without a followed agent the scroll is 0,0 whatever the camera's x and y hold.
void ViewScroll(const Camera& camera, int32_t& x, int32_t& y) {
    x = camera.followed != nullptr ? camera.x : 0;
    y = camera.followed != nullptr ? camera.y : 0;
}

// Draws tiles, then agents, then items over them, with one set of sound counters for the whole
// pass; the result is always true.
bool DrawWorldView() {
    const Camera& camera = TheDisplay.camera;
    int32_t sx = 0;
    int32_t sy = 0;
    ViewScroll(camera, sx, sy);
    const RECT view{camera.left, camera.top, camera.right, camera.bottom};
    if (TheTileMap != nullptr && TheTileMap->loaded) DrawTiles(*TheTileMap, sx, sy);
    SoundCounters count;
    if (TheAgentList != nullptr) DrawAgents(view, sx, sy, count);
    if (TheMapItemList != nullptr) DrawItems(view, sx, sy, count);
    return true;
}
