// The busy game scene and the session that shows it.
#include "support/busy_game.h"

#include <memory>
#include <string>

#include "core/entry.h"
#include "core/screens.h"
#include "game/game_screen.h"
#include "game/hud.h"
#include "game/popup_chat.h"
#include "net/roster.h"
#include "present/display.h"
#include "world/agent_list.h"
#include "world/map_codes.h"
#include "world/map_items.h"
#include "world/world_lists.h"

namespace testing_support {
namespace {

// Every position in the scene is an offset from this point, so the vehicles, missiles and items
// all sit within about 300 units of one spot.
constexpr int32_t kCentre = 1500;

}  // namespace

void PopulateBusyGame() {
    for (int i = 0; i < 16; ++i) {
        auto vehicle = std::make_unique<Vehicle>();
        // The vehicles form a 4 by 4 grid 130 apart, starting 260 before the centre; for example i
        // = 5 is column 1, row 1, so x = y = 1500 - 260 + 130 = 1370.
        vehicle->Setup(i % 2, i % 3, kCentre - 260 + (i % 4) * 130, kCentre - 260 + (i / 4) * 130,
                       0);
        vehicle->id = static_cast<uint32_t>(i);
        // Only vehicle 0 is named "Pilot", and the FindByName lookup below relies on that single
        // name to pick the local vehicle.
        vehicle->SetName(i == 0 ? "Pilot" : "Driver");
        vehicle->model->vx = i * 20;
        // Every fifth vehicle is under fire and every third is firing, so each state appears alone
        // and both together (vehicles 0 and 15).
        vehicle->underFire = i % 5 == 0;
        vehicle->firing = i % 3 == 0;
        TheAgentList->Add(std::move(vehicle));
    }
    for (int i = 0; i < 40; ++i) {
        auto missile = std::make_unique<Missile>(static_cast<float>(i * 9), i % 2);
        // The missiles fill an 8 by 5 grid, 70 apart across and 110 apart down.
        missile->SetPosition(kCentre - 280 + (i % 8) * 70, kCentre - 280 + (i / 8) * 110);
        missile->id = static_cast<uint32_t>(20 + i);
        TheAgentList->Add(std::move(missile));
    }
    for (int i = 0; i < 30; ++i) {
        const int32_t x = kCentre - 290 + (i % 6) * 100;
        const int32_t y = kCentre - 250 + (i / 6) * 100;
        // Cycling on i % 3 gives ten explosions, ten cargo items and ten health packs on a 6 by 5
        // grid, 100 apart.
        if (i % 3 == 0) {
            TheMapItemList->Add(ExplosionCode, x, y);
        } else if (i % 3 == 1) {
            TheMapItemList->Insert(std::make_unique<CargoItem>(x, y, 100 + i, 10.0f));
        } else {
            TheMapItemList->Insert(std::make_unique<HealthPack>(x, y, 100 + i));
        }
    }
    for (const char* line : {"Driver> left flank", "Pilot> on my way", "Driver> cargo at base",
                             "Driver> missile out"}) {
        AddChatLine(line);
    }
    PopupMenu->SelectGroup(PopupVehicle);
    PopupPage = PopupVehicle;
    Agent* local = TheAgentList->FindByName("Pilot");
    LocalVehicle = local;
    TheDisplay.camera.followed = local;
    // The 600 by 600 view is centred on the middle of the local vehicle's cell: its corner is 300
    // back on each axis, and the edges below follow from that corner.
    TheDisplay.camera.x = local->GetX() + local->cellWidth / 2 - 300;
    TheDisplay.camera.y = local->GetY() + local->cellHeight / 2 - 300;
    TheDisplay.camera.left = TheDisplay.camera.x;
    TheDisplay.camera.top = TheDisplay.camera.y;
    TheDisplay.camera.right = TheDisplay.camera.x + 600;
    TheDisplay.camera.bottom = TheDisplay.camera.y + 600;
    // Team 0 holds 60 and team 1 holds 40 of a total of 100.
    ScoreTotal = 100;
    TeamScore[0] = 60.0f;
    TeamScore[1] = 40.0f;
}

BusyGameSession::BusyGameSession(platform::Backend& backend) {
    // The assets are linked into the fresh working folder before any system starts, because the
    // client loads them from that folder.
    folder_.LinkAssets();
    platform::Install(&backend);
    RegisterWindowClass(WindowProcedure, "Veldrun");
    InitializeSystems(backend.Window().CreateWindow("Veldrun", "Veldrun"));
    EnterGameScreen();
    ScreenFunction = GameScreenFrame;
    // The screen is entered first because PopulateBusyGame fills the lists that entering the
    // screen has set up.
    PopulateBusyGame();
}

// Teardown runs in reverse order. The folder member is destroyed after this body, so the working
// directory is restored only once the client has shut down.
BusyGameSession::~BusyGameSession() {
    LeaveGameScreen();
    ScreenFunction = nullptr;
    ShutdownSystems();
    platform::Install(nullptr);
}

}  // namespace testing_support
