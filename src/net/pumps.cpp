// The receive pumps and the keep-alive timer.
#include "net/pumps.h"

#include "core/frame_clock.h"
#include "net/lobby_messages.h"
#include "net/message_receiver.h"
#include "net/senders.h"
#include "platform/platform.h"

float keepAliveTime = 0.0f;
void (*GameMessageHandler)(int32_t type) = nullptr;

namespace {

// Stops at the first Poll that returns 0. The sleep comes before each handler, so 32 lobby
// messages hold the frame for at least 256 ms. The keep-alive tick runs whether or not anything
// arrived.
void Pump(uint32_t sleepMillis, void (*handler)(int32_t type)) {
    for (int handled = 0; handled < PumpMessageLimit; ++handled) {
        int32_t type = TheMessageReceiver.Poll();
        if (type == 0) break;
        platform::Current().Time().Sleep(sleepMillis);
        if (handler != nullptr) handler(type);
    }
    KeepAliveTick();
}

}  // namespace

void PumpLobbyMessages() {
    Pump(LobbyMessageSleepMillis, HandleLobbyMessage);
}

void PumpGameMessages() {
    Pump(GameMessageSleepMillis, GameMessageHandler);
}

void KeepAliveTick() {
    // Resetting to 0 drops the overshoot, so keep-alives go out a little over 3 s apart.
    keepAliveTime += FrameDelta;
    if (keepAliveTime > KeepAliveInterval) {
        keepAliveTime = 0.0f;
        SendKeepAlive();
    }
}
