// The cost of a busy game frame (generated assets): 16 vehicles, 40 missiles, 30 items and
// explosions in view, the full HUD, four chat lines and the vehicle-choice popup page; composed
// headless on the scripted backend, and composed and presented through SDL's dummy video driver.
// Interleaved in the same run with a reference that copies rectangles of the same sizes and counts
// with plain memcpy, ignoring colour keys and clipping. Reported as `ratio` (frame time / reference
// time, processor time) and `allocations` per frame. With VELDRUN_FRAME_PNG set, the composed frame
// is also written to that file for looking at.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "core/frame_clock.h"
#include "game/game_screen.h"
#include "platform/png_writer.h"
#include "platform/scripted/scripted_backend.h"
#include "platform/sdl/sdl_backend.h"
#include "present/display.h"
#include "support/allocation_counter.h"
#include "support/busy_game.h"

namespace {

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

// The SDL backend's window, clock, screen and input with the scripted backend's sound output, which
// pulls nothing while its clock stands: the mixer's thread is the sound bench's subject, not this.
class PresentingBackend : public platform::Backend {
public:
    explicit PresentingBackend(std::unique_ptr<platform::Backend> sdl) : sdl_(std::move(sdl)) {}
    platform::WindowSystem& Window() override { return sdl_->Window(); }
    platform::Clock& Time() override { return sdl_->Time(); }
    platform::Video& Screen() override { return sdl_->Screen(); }
    platform::InputDevices& Devices() override { return sdl_->Devices(); }
    platform::AudioOutput& Audio() override { return scripted_.audio; }

private:
    std::unique_ptr<platform::Backend> sdl_;
    platform::ScriptedBackend scripted_;
};

// Runs `frame` once per iteration after the reference; `ratio` = frame time / reference time.
template <class Frame>
void MeasureAgainstReference(benchmark::State& state, platform::Backend& backend, Frame frame) {
    testing_support::BusyGameSession session(backend);
    FrameDelta = 0.0f;  // animations hold still, so every iteration draws the same frame
    Reference reference;
    frame();  // sprites and samples are cached before timing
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
        const long before = testing_support::AllocationsOnThisThread();
        frame();
        allocations += testing_support::AllocationsOnThisThread() - before;
        auto end = std::clock();
        referenceSeconds += static_cast<double>(middle - start) / CLOCKS_PER_SEC;
        frameSeconds += static_cast<double>(end - middle) / CLOCKS_PER_SEC;
    }
    state.counters["ratio"] = referenceSeconds > 0.0 ? frameSeconds / referenceSeconds : 0.0;
    state.counters["allocations"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// The composed frame alone, on the scripted backend.
void BusyGameFrame(benchmark::State& state) {
    platform::ScriptedBackend backend;
    MeasureAgainstReference(state, backend, [] { ComposeGameFrame(); });
}
BENCHMARK(BusyGameFrame)->Iterations(300);

// The frame's whole work with the present, through SDL's dummy video driver without framebuffer
// acceleration: no accelerated renderer exists, so the picture is scaled into the window's pixels.
void BusyGameFramePresented(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    std::unique_ptr<platform::Backend> sdl = platform::CreateSdlBackend();
    if (sdl == nullptr) {
        state.SkipWithError("SDL cannot start");
        return;
    }
    PresentingBackend backend(std::move(sdl));
    MeasureAgainstReference(state, backend, [] {
        ComposeGameFrame();
        TheDisplay.Flip();
    });
}
BENCHMARK(BusyGameFramePresented)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
