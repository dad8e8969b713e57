// The game screen's set-up and tear-down, and its registration with the screen switch.
#include "game/game_screen.h"

#include "core/frame_clock.h"
#include "core/screens.h"
#include "game/game_messages.h"
#include "game/hud.h"
#include "game/popup_chat.h"
#include "net/pumps.h"
#include "present/display.h"
#include "present/input.h"
#include "present/sound_system.h"
#include "world/agent_list.h"
#include "world/map_items.h"
#include "world/object_layers.h"
#include "world/spot_list.h"
#include "world/tile_map.h"
#include "world/world_lists.h"

// Cleared by LeaveGameScreen, and by ForgetAgent when the agent it points at is about to be
// deleted.
Agent* LocalVehicle = nullptr;
float AimAngle = 0.0f;

namespace {

// The ambient wind is the first sample preloaded. It is the one voice set looping on entry, and it
// is stopped by this same path on leaving.
constexpr const char* kWind = "sounds/ambient/amb_surface_wind.wav";
// PumpGameMessages runs this many times at the end of set-up, after the player table is reset, so
// that state received then lands in the fresh lists.
constexpr int kSetupPumps = 5;

// Loaded into the sample cache before the first frame, in this order.
constexpr const char* kGameSounds[] = {
    kWind,
    "sounds/interface/int_click02.wav",
    "sounds/interface/int_beep02.wav",
    "sounds/events/message_server.wav",
    "sounds/events/message_countdown.wav",
    "sounds/events/depot_cargo_take.wav",
    "sounds/events/depot_repair.wav",
    "sounds/events/player_health_low.wav",
    "sounds/weapons/weap_gun_fire01.wav",
    "sounds/weapons/weap_gun_hit00.wav",
    "sounds/weapons/weap_gun_hit01.wav",
    "sounds/weapons/weap_gun_hit02.wav",
    "sounds/weapons/weap_cannon_fire.wav",
    "sounds/weapons/weap_missle_launch.wav",
    "sounds/weapons/weap_missle_explode.wav",
    "sounds/vehicles/veh_1.wav",
    "sounds/vehicles/veh_3a.wav",
    "sounds/vehicles/veh_3b.wav",
    "sounds/vehicles/veh_crash00.wav",
    "sounds/vehicles/veh_crash01.wav",
    "sounds/vehicles/veh_crash02.wav",
    "sounds/vehicles/veh_explode.wav",
};

}  // namespace

// The order matters: the five world lists must exist before ResetPlayerStates and the pumps run.
// The installed HandleGameMessage creates and removes agents and items in them.
int EnterGameScreen() {
    ResetFrameClock();
    // The camera starts from a default value and then gets a 600 by 600 box at the origin;
    // CameraFollow recomputes the box once it follows an agent.
    TheDisplay.camera = Camera{};
    TheDisplay.camera.right = 600;
    TheDisplay.camera.bottom = 600;
    TheHud.Load();
    TheDisplay.LoadGameImages();
    BuildPopupMenu();
    ClearChatHistory();
    for (const char* path : kGameSounds) TheSoundSystem.Preload(path);
    // Play may hand back no voice, and then nothing is set looping.
    if (SoundVoice* wind = TheSoundSystem.Play(kWind); wind != nullptr) wind->looping = true;
    TheAgentList = new AgentList();
    TheTileMap = new TileMap();
    TheMapItemList = new MapItemList();
    TheObjectLayerList = new ObjectLayerList();
    TheSpotList = new SpotList();
    LoadMap(*TheTileMap, "maps/VK00.map");
    ResetPlayerStates();
    for (int i = 0; i < kSetupPumps; ++i) PumpGameMessages();
    TheInput.cursorVisible = true;
    return 0;
}

// Releases in the reverse direction of EnterGameScreen. LocalVehicle and the camera let go of
// agents before the agent list is deleted.
int LeaveGameScreen() {
    TheSoundSystem.StopLooping(kWind);
    TheSoundSystem.Stop(kWind);
    TheSoundSystem.StopAll();
    LocalVehicle = nullptr;
    // The null check lets a leave without a matching enter skip the map unload.
    if (TheTileMap != nullptr) UnloadMap(*TheTileMap);
    TheHud.Unload();
    TheDisplay.ReleaseGameImages();
    // A second game end may have loaded the statistics picture; it goes with the screen.
    TheDisplay.ReleaseImage(&TheDisplay.statsBackground);
    PopupMenu.reset();
    // The camera may still point at an agent about to be deleted: it lets go first.
    TheDisplay.camera.followed = nullptr;
    delete TheAgentList;
    delete TheTileMap;
    // The item list is emptied through its own Clear before it is deleted.
    if (TheMapItemList != nullptr) TheMapItemList->Clear();
    delete TheMapItemList;
    delete TheObjectLayerList;
    delete TheSpotList;
    // The globals are nulled so that the radar, the pages and the world view, which all test for
    // null, draw no world after leaving.
    TheAgentList = nullptr;
    TheTileMap = nullptr;
    TheMapItemList = nullptr;
    TheObjectLayerList = nullptr;
    TheSpotList = nullptr;
    return 0;
}

// A null agent is ignored. Otherwise each of the two references is cleared only if it points at
// this agent.
void ForgetAgent(const Agent* agent) {
    if (agent == nullptr) return;
    if (LocalVehicle == agent) LocalVehicle = nullptr;
    if (TheDisplay.camera.followed == agent) TheDisplay.camera.followed = nullptr;
}

void RegisterGameScreen() {
    // Installs the handler that the game pump calls, then registers the enter, frame and leave
    // operations for Screen::Game.
    GameMessageHandler = HandleGameMessage;
    RegisterScreen(Screen::Game,
                   ScreenOperations{EnterGameScreen, LeaveGameScreen, GameScreenFrame});
}
