// The client's messages, built on the stack and sent with one Connection::Send each.
#include "net/senders.h"

#include <cstdio>

#include "net/connection.h"
#include "net/local_player.h"
#include "net/wire/game_layouts.h"
#include "net/wire/lobby_layouts.h"

namespace {

template <class M>
void SendMessage(const M& message) {
    // Encode gives a block of M's exact size. Send's result is ignored here, so a failed send
    // surfaces only through the closed connection.
    auto bytes = wire::Encode(message);
    TheConnection.Send(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

void SendKeepAlive() {
    SendMessage(wire::KeepAliveMessage{});
}

void SendChat(const char* text) {
    wire::ChatMessage message;
    // %.*s caps the name at NameWidth - 1 bytes even without a zero byte in LocalPlayerName.
    // snprintf cuts the whole line to the field and terminates it, so a long text loses its end.
    std::snprintf(message.text, sizeof message.text, "%.*s> %s", wire::NameWidth - 1,
                  LocalPlayerName, text);
    SendMessage(message);
}

void SendTeamChoice(uint8_t team) {
    wire::TeamMessage message;
    message.team = team;
    SendMessage(message);
}

void SendControls(uint32_t flags, float aim) {
    wire::ControlsMessage message;
    message.flags = flags;
    message.aim = aim;
    SendMessage(message);
}

void SendVehicleChoice(int32_t kind) {
    wire::VehicleChoiceMessage message;
    message.kind = kind;
    SendMessage(message);
}
