// The cost of composing a busy game frame headless (scripted backend, generated assets): 16
// vehicles, 40 missiles, 30 items and explosions in view, the full HUD, four chat lines and the
// vehicle-choice popup page; interleaved in the same run with a reference that copies rectangles
// of the same sizes and counts with plain memcpy, ignoring colour keys and clipping. Reported as
// `ratio` (frame time / reference time, processor time) and `allocations` per frame. With
// VELDRUN_FRAME_PNG set, the composed frame is also written to that file for looking at.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "core/entry.h"
#include "core/frame_clock.h"
#include "core/screens.h"
#include "game/game_screen.h"
#include "game/hud.h"
#include "game/popup_chat.h"
#include "net/roster.h"
#include "platform/png_writer.h"
#include "platform/scripted/scripted_backend.h"
#include "present/display.h"
#include "support/temp_dir.h"
#include "world/agent_list.h"
#include "world/map_codes.h"
#include "world/map_items.h"
#include "world/world_lists.h"

namespace {
std::atomic<long> allocationCount{0};
}  // namespace

// Counts every allocation. Kept out of line, so that the compiler does not pair the malloc inside
// it with the deletes below.
[[gnu::noinline]] void* operator new(size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* block) noexcept {
    std::free(block);
}
[[gnu::noinline]] void operator delete(void* block, size_t) noexcept {
    std::free(block);
}

namespace {

constexpr int32_t kCentre = 1500;

void PopulateBusyGame() {
    for (int i = 0; i < 16; ++i) {
        auto vehicle = std::make_unique<Vehicle>();
        vehicle->Setup(i % 2, i % 3, kCentre - 260 + (i % 4) * 130, kCentre - 260 + (i / 4) * 130,
                       0);
        vehicle->id = static_cast<uint32_t>(i);
        vehicle->SetName(i == 0 ? "Pilot" : "Driver");
        vehicle->model->vx = i * 20;
        vehicle->underFire = i % 5 == 0;
        vehicle->firing = i % 3 == 0;
        TheAgentList->Add(std::move(vehicle));
    }
    for (int i = 0; i < 40; ++i) {
        auto missile = std::make_unique<Missile>(static_cast<float>(i * 9), i % 2);
        missile->SetPosition(kCentre - 280 + (i % 8) * 70, kCentre - 280 + (i / 8) * 110);
        missile->id = static_cast<uint32_t>(20 + i);
        TheAgentList->Add(std::move(missile));
    }
    for (int i = 0; i < 30; ++i) {
        const int32_t x = kCentre - 290 + (i % 6) * 100;
        const int32_t y = kCentre - 250 + (i / 6) * 100;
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
    TheDisplay.camera.x = local->GetX() + local->cellWidth / 2 - 300;
    TheDisplay.camera.y = local->GetY() + local->cellHeight / 2 - 300;
    TheDisplay.camera.left = TheDisplay.camera.x;
    TheDisplay.camera.top = TheDisplay.camera.y;
    TheDisplay.camera.right = TheDisplay.camera.x + 600;
    TheDisplay.camera.bottom = TheDisplay.camera.y + 600;
    ScoreTotal = 100;
    TeamScore[0] = 60.0f;
    TeamScore[1] = 40.0f;
}

// Rectangles of the sizes and counts the busy frame copies: three star layers over the screen, an
// 11 x 11 block of tiles, 48 HUD tiles, body and turret of 56 agents, 30 item frames, the overlay,
// the bars, gauges and digits, the popup background and four chat lines' worth of glyphs.
struct Copy {
    int width;
    int height;
    int count;
};
constexpr Copy kReferenceCopies[] = {
    {800, 600, 3}, {64, 64, 121}, {50, 50, 48}, {48, 48, 112}, {20, 20, 30}, {200, 600, 1},
    {180, 32, 5},  {32, 60, 3},   {20, 40, 3},  {400, 200, 1}, {8, 12, 120}, {4, 4, 60},
};

class Reference {
public:
    Reference() : source_(800 * 600, 0x123456u), target_(800 * 600) {}
    void Run() {
        for (const Copy& copy : kReferenceCopies) {
            for (int n = 0; n < copy.count; ++n) {
                const size_t offset = static_cast<size_t>((n * 37) % (600 - copy.height + 1)) * 800;
                for (int y = 0; y < copy.height; ++y) {
                    std::memcpy(&target_[offset + y * 800], &source_[offset + y * 800],
                                static_cast<size_t>(copy.width) * 4);
                }
            }
        }
        benchmark::DoNotOptimize(target_.data());
    }

private:
    std::vector<uint32_t> source_;
    std::vector<uint32_t> target_;
};

void BusyGameFrame(benchmark::State& state) {
    testing_support::TempDir folder;
    for (const char* name : {"bitmaps", "sounds", "maps"}) {
        std::filesystem::create_directory_symlink(std::string(VELDRUN_RUN_DIR) + "/" + name,
                                                  folder.Path() + "/" + name);
    }
    platform::ScriptedBackend backend;
    platform::Install(&backend);
    RegisterWindowClass(WindowProcedure, "Veldrun");
    InitializeSystems(backend.window.CreateWindow("Veldrun", "Veldrun"));
    EnterGameScreen();
    PopulateBusyGame();
    FrameDelta = 0.0f;  // animations hold still, so every iteration draws the same frame
    Reference reference;
    ComposeGameFrame();  // sprites and samples are cached before timing
    if (const char* path = std::getenv("VELDRUN_FRAME_PNG"); path != nullptr) {
        const platform::PixelBuffer& back = TheDisplay.backBuffer;
        platform::WritePng(path, back.pixels, back.width, back.height, back.pitch);
    }

    double frameSeconds = 0.0;
    double referenceSeconds = 0.0;
    long allocations = 0;
    for (auto _ : state) {
        auto start = std::clock();
        reference.Run();
        auto middle = std::clock();
        const long before = allocationCount.load();
        ComposeGameFrame();
        allocations += allocationCount.load() - before;
        auto end = std::clock();
        referenceSeconds += static_cast<double>(middle - start) / CLOCKS_PER_SEC;
        frameSeconds += static_cast<double>(end - middle) / CLOCKS_PER_SEC;
    }
    state.counters["ratio"] = referenceSeconds > 0.0 ? frameSeconds / referenceSeconds : 0.0;
    state.counters["allocations"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());

    LeaveGameScreen();
    ShutdownSystems();
    platform::Install(nullptr);
}
BENCHMARK(BusyGameFrame)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
