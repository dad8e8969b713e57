// The screen-switch table's mechanics.
#include "core/screens.h"

ScreenFrameFunction ScreenFunction = nullptr;
bool QuitRequested = false;
platform::CriticalSection SoundLock;
int ScreenSwitchCount = 0;
ScreenSwitchRecord LastScreenSwitch;

namespace {
// Indexed by the Screen value, 0 to 2; an entry that was never registered keeps its null
// operations.
ScreenOperations registered[3];

ScreenOperations& Operations(Screen screen) {
    return registered[static_cast<int>(screen)];
}
}  // namespace

void RegisterScreen(Screen screen, ScreenOperations operations) {
    Operations(screen) = operations;
}

void EnterFirstScreen(Screen screen) {
    ScreenOperations& next = Operations(screen);
    if (next.enter != nullptr) next.enter();
    // Unlike SwitchScreen, this stores the frame function even when it is null, which leaves the
    // main loop with no frame work.
    ScreenFunction = next.frame;
}

void SwitchScreen(Screen from, Screen to) {
    ScreenOperations& old = Operations(from);
    // The old screen leaves before the new one enters.
    if (old.leave != nullptr) old.leave();
    ScreenOperations& next = Operations(to);
    if (next.enter != nullptr) next.enter();
    // When the target has no frame function, the old screen's frame function keeps running.
    if (next.frame != nullptr) ScreenFunction = next.frame;
    // Every switch is counted and recorded, whether or not either screen is registered.
    ++ScreenSwitchCount;
    LastScreenSwitch = ScreenSwitchRecord{from, to};
}
