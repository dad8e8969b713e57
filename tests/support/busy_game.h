// A busy game scene for the game screen to draw: 16 vehicles (some under fire and firing), 40
// missiles, 30 items and explosions around the local vehicle, four chat lines and the
// vehicle-choice popup page, the score bar half way. Shared by the frame benchmark, the frame
// instruction budget and the test that the busy frame allocates nothing.
#pragma once

#include "platform/platform.h"
#include "support/temp_dir.h"

namespace testing_support {

// Fills the game screen's lists (entered already) and follows the local vehicle, "Pilot".
void PopulateBusyGame();

// The whole client started on `backend` in a fresh folder with the generated assets, its game
// screen entered (and made the current screen) and filled with the busy scene; the screen is left
// and the client shut down when the session ends.
class BusyGameSession {
public:
    explicit BusyGameSession(platform::Backend& backend);
    ~BusyGameSession();
    BusyGameSession(const BusyGameSession&) = delete;
    BusyGameSession& operator=(const BusyGameSession&) = delete;

private:
    TempDir folder_;
};

}  // namespace testing_support
