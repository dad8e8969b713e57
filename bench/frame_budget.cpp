// The client's frames over the busy game scene for the callgrind instruction budget
// (scripts/callgrind-budget.sh): whole main-loop passes on the scripted backend, so every frame's
// work (input, sound update and mixing, the game screen's pass, the present) runs on this thread
// and virtual time makes every run the same. Only RunBudgetFrames is counted.
#include <cstdio>
#include <cstdlib>

#include "core/main_loop.h"
#include "platform/scripted/scripted_backend.h"
#include "support/busy_game.h"

// Out of line and with external linkage, so that callgrind can collect in it alone.
[[gnu::noinline]] void RunBudgetFrames(int frames) {
    uintptr_t code = 0;
    for (int frame = 0; frame < frames; ++frame) MainLoopPass(code);
}

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 100;
    if (frames <= 0) {
        std::fprintf(stderr, "usage: frame_budget [frames > 0]\n");
        return 2;
    }
    std::srand(1);  // the world view picks hit and crash sounds at random
    platform::ScriptedBackend backend;
    testing_support::BusyGameSession session(backend);
    RunBudgetFrames(5);  // sprites and samples are cached, the sounds started, outside the count
    RunBudgetFrames(frames);
    std::printf("%d frames\n", frames);
    return 0;
}
