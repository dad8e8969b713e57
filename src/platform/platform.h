// The narrow interface between the client and the machine: one backend of services, chosen at
// start-up.
#pragma once

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/input_devices.h"
#include "platform/lock.h"
#include "platform/paths.h"
#include "platform/video.h"
#include "platform/window.h"

namespace platform {

// The services that differ between the real machine and a test. A backend owns them all.
class Backend {
public:
    virtual ~Backend() = default;
    virtual WindowSystem& Window() = 0;
    virtual Clock& Time() = 0;
    virtual Video& Screen() = 0;
    virtual InputDevices& Devices() = 0;
    virtual AudioOutput& Audio() = 0;
};

// Installs the backend the whole process uses from now on; the caller keeps it alive.
void Install(Backend* backend);
// The installed backend. Calling it before Install is a programming error and aborts.
Backend& Current();
bool Installed();

}  // namespace platform
