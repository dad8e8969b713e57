// Fuzzes the game screen with arbitrary server bytes: the game's handler acts on every message and
// whole frames run between the reads, so the agents, missiles and items that hostile fields create
// are updated, followed by the camera and drawn with the HUD, the chat and the popup pages.
#include <cstdint>
#include <cstring>

#include "core/entry.h"
#include "core/frame_clock.h"
#include "core/screens.h"
#include "game/game_messages.h"
#include "game/game_screen.h"
#include "game/popup_chat.h"
#include "net/connection.h"
#include "net/local_player.h"
#include "net/message_receiver.h"
#include "present/display.h"
#include "present/sound_system.h"
#include "world/agent_list.h"
#include "world/map_items.h"
#include "world/world_lists.h"
#include "platform/scripted/scripted_backend.h"
#include "stream_reads.h"

namespace {

// The client runs from the folder of the generated assets, as a player's does.
void StartClient() {
    static platform::ScriptedBackend backend;
    platform::Install(&backend);
    if (RegisterWindowClass(WindowProcedure, "Veldrun") != 0) __builtin_trap();
    InitializeSystems(backend.window.CreateWindow("Veldrun", "Veldrun"));
    RegisterGameScreen();
    std::strcpy(LocalPlayerName, "pilot-00");  // the name the seeds give slot 0
    EnterGameScreen();
    ScreenFunction = GameScreenFrame;
}

// Puts the game back as the screen's set-up left it, without reloading the map and pictures:
// no agents, items, explosions, chat or page, the camera at the origin.
void ResetGame() {
    TheDisplay.camera = Camera{};
    TheDisplay.camera.right = 600;
    TheDisplay.camera.bottom = 600;
    LocalVehicle = nullptr;
    delete TheAgentList;
    TheAgentList = new AgentList();
    TheMapItemList->Clear();
    ResetPlayerStates();
    ClearChatHistory();
    PopupMenu->SelectGroup(PopupNone);
    PopupPage = PopupNone;
    TheSoundSystem.StopAll();
    TheMessageReceiver = MessageReceiver();
}

// A frame follows each read that brought whole messages, up to a few per input: a whole frame is
// slow next to a message, and the frames see the state the messages left.
constexpr int kFramesPerInput = 4;
int messagesSinceFrame = 0;
int framesRun = 0;

void Handle(int32_t type) {
    HandleGameMessage(type);
    ++messagesSinceFrame;
}

void RunFrame() {
    if (messagesSinceFrame == 0 || framesRun == kFramesPerInput) return;
    messagesSinceFrame = 0;
    ++framesRun;
    FrameDelta = 0.03f;
    TheConnection.silenceTime = 0.0f;
    GameScreenFrame();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartClient();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetGame();
    messagesSinceFrame = 0;
    framesRun = 0;
    DeliverInReads(data, size, 13, Handle, RunFrame);
    return 0;
}
