// A hostile server: the whole client on the scripted backend, in its lobby and in its game, takes
// every server message type filled with random bytes and with the values that break careless code
// (lowest and highest integers, NaN and infinite floats, names and chat lines without an end,
// ids beyond every table), and then streams that cannot be cut at all. Nothing may crash or write
// out of bounds (this runs in the sanitizer build), the connection stays up while the stream can
// be cut, and the player can always go back to the menu.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "core/screens.h"
#include "frontend/front_end.h"
#include "frontend/menu_screen.h"
#include "game/game_fixture.h"
#include "game/game_screen.h"
#include "net/connection.h"
#include "net/wire/byte_io.h"
#include "net/wire/message_types.h"
#include "platform/key_codes.h"
#include "present/input.h"

namespace {

using Bytes = std::vector<char>;

constexpr wire::MessageType kServerTypes[] = {
    wire::MsgJoin,      wire::MsgLeave,        wire::MsgTeam,         wire::MsgRoster,
    wire::MsgSettings,  wire::MsgChat,         wire::MsgPlayerStates, wire::MsgGameEnd,
    wire::MsgScores,    wire::MsgMissileSpawn, wire::MsgAgentRemove,  wire::MsgItemSpawn,
    wire::MsgItemRemove};

// Four-byte words that break careless arithmetic: INT_MIN, INT_MAX, -1, +inf, -inf, NaN, 3e38
// and a text without any zero byte.
constexpr uint8_t kWords[][4] = {{0x00, 0x00, 0x00, 0x80}, {0xFF, 0xFF, 0xFF, 0x7F},
                                 {0xFF, 0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x80, 0x7F},
                                 {0x00, 0x00, 0x80, 0xFF}, {0x00, 0x00, 0xC0, 0x7F},
                                 {0x99, 0x76, 0x96, 0x7F}, {0x41, 0x41, 0x41, 0x41}};

Bytes Framed(wire::MessageType type) {
    Bytes message(static_cast<size_t>(wire::ServerMessageSize(type)));
    std::memcpy(message.data(), &type, 4);
    return message;
}

// Every server-to-client type, well framed, with hostile contents. `local` is written into the
// first player-state record's name in some of them, so the client's own vehicle gets them too.
std::vector<Bytes> HostileMessages(bool withGameStart, const char* local) {
    std::vector<Bytes> all;
    std::mt19937 random(20261215);
    std::vector<wire::MessageType> types(std::begin(kServerTypes), std::end(kServerTypes));
    if (withGameStart) types.push_back(wire::MsgGameStart);
    for (wire::MessageType type : types) {
        // The words at every alignment, since the fields start at odd offsets.
        for (const auto& word : kWords) {
            for (int shift = 0; shift < 4; ++shift) {
                Bytes message = Framed(type);
                for (size_t at = 4; at < message.size(); ++at) {
                    message[at] = static_cast<char>(word[(at + shift) % 4]);
                }
                all.push_back(message);
            }
        }
        for (int i = 0; i < 30; ++i) {
            Bytes message = Framed(type);
            for (size_t at = 4; at < message.size(); ++at) {
                message[at] = static_cast<char>(random());
            }
            all.push_back(message);
        }
    }
    // The own vehicle with every hostile word in its fields.
    for (const auto& word : kWords) {
        for (int shift = 0; shift < 4; ++shift) {
            Bytes message = Framed(wire::MsgPlayerStates);
            for (size_t at = 4; at < message.size(); ++at) {
                message[at] = static_cast<char>(word[(at + shift) % 4]);
            }
            std::memset(message.data() + 4 + 43, 0, wire::NameWidth);
            std::strcpy(message.data() + 4 + 43, local);
            message[4 + 2] = 1;  // present
            all.push_back(message);
        }
    }
    // More distinct missiles and items than any table holds, and each removed twice.
    for (int id = 0; id < 200; ++id) {
        wire::MissileSpawnMessage missile;
        missile.id = id * 7919;
        missile.x = id * 13;
        missile.heading = static_cast<float>(id);
        auto bytes = wire::Encode(missile);
        all.emplace_back(bytes.begin(), bytes.end());
        wire::ItemSpawnMessage item;
        item.kind = 2 + id % 2;
        item.id = -id;
        item.y = id * 17;
        auto itemBytes = wire::Encode(item);
        all.emplace_back(itemBytes.begin(), itemBytes.end());
    }
    for (int round = 0; round < 2; ++round) {
        for (int id = 0; id < 200; ++id) {
            wire::AgentRemoveMessage remove;
            remove.id = id * 7919;
            auto bytes = wire::Encode(remove);
            all.emplace_back(bytes.begin(), bytes.end());
            wire::ItemRemoveMessage item;
            item.id = -id;
            auto itemBytes = wire::Encode(item);
            all.emplace_back(itemBytes.begin(), itemBytes.end());
        }
    }
    return all;
}

enum class Stage { Lobby, Game };

// The client connected to the peer and shown in the lobby or the game.
class ClientUnderAttack : public game_test::GameTest {
protected:
    void Enter(Stage stage) {
        stage_ = stage;
        if (stage == Stage::Game) {
            StartGame();
            ShowLocalVehicle(1000, 1000);
        } else {
            StartClient();
            Passes(2);
        }
    }
    ScreenFrameFunction Shown() const {
        return stage_ == Stage::Game ? GameScreenFrame : LobbyScreenFrame;
    }
    // The cursor onto (x, y) and a click of the left button, one pass each.
    void Click(int x, int y) {
        backend_.devices.Move(-10000, -10000);
        Pass();
        backend_.devices.Move(x / 4, y / 4);
        Pass();
        backend_.devices.SetButton(0, true);
        Pass();
        backend_.devices.SetButton(0, false);
        Pass();
    }

    Stage stage_ = Stage::Lobby;
};

class HostilePeer : public ClientUnderAttack, public testing::WithParamInterface<Stage> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Enter(GetParam());
    }
};

TEST_P(HostilePeer, WellFramedGarbageIsSurvivedAndTheMenuReached) {
    const std::vector<Bytes> messages =
        HostileMessages(GetParam() == Stage::Game, game_test::kLocalName);
    for (size_t i = 0; i < messages.size(); ++i) {
        ASSERT_TRUE(peer_.Send(messages[i]));
        if (i % 64 == 63 || i + 1 == messages.size()) {
            ASSERT_TRUE(peer_.WaitDelivered());
            Passes(3);
            peer_.ReadAvailable(0);
        }
    }
    Passes(10);
    EXPECT_EQ(ScreenFunction, Shown());
    EXPECT_TRUE(TheConnection.connected) << "a well-framed stream closed the connection";
    // Escape and the OK of the dialog it opens, in the lobby and in the game alike.
    Tap(platform::DIK_ESCAPE);
    Pass();
    Click(276, 348);
    EXPECT_EQ(ScreenFunction, MenuScreenFrame);
    EXPECT_FALSE(TheConnection.connected);
    EXPECT_TRUE(peer_.ClientClosed());
}

// Streams that cannot be cut: a type the server never sends, or a message cut off by the close.
struct BrokenStream {
    const char* what;
    Bytes bytes;
    bool close;  // the peer closes its side after the bytes
};

Bytes TypeOnly(int32_t type) {
    Bytes bytes(8, '\x7F');
    std::memcpy(bytes.data(), &type, 4);
    return bytes;
}

std::vector<BrokenStream> BrokenStreams() {
    Bytes half = Framed(wire::MsgPlayerStates);
    half.resize(half.size() / 2);
    return {
        {"type 0", TypeOnly(0), false},
        {"type -1", TypeOnly(-1), false},
        {"an unknown type", TypeOnly(12345), false},
        {"the keep-alive, a client's type", TypeOnly(wire::MsgKeepAlive), false},
        {"controls, a client's type", TypeOnly(wire::MsgControls), false},
        {"half a player-state message, then the close", half, true},
        {"half a type code, then the close", Bytes(2, '\x01'), true},
    };
}

class BrokenStreamTest : public ClientUnderAttack,
                         public testing::WithParamInterface<std::tuple<Stage, int>> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Enter(std::get<0>(GetParam()));
    }
};

TEST_P(BrokenStreamTest, LosesTheConnectionAndReturnsToTheMenu) {
    const BrokenStream broken = BrokenStreams()[std::get<1>(GetParam())];
    SCOPED_TRACE(broken.what);
    ASSERT_TRUE(peer_.Send(broken.bytes));
    ASSERT_TRUE(peer_.WaitDelivered());
    if (broken.close) peer_.CloseClient();
    Passes(3);
    if (!broken.close) {
        EXPECT_TRUE(peer_.ClientClosed()) << "the connection stayed open";
    }
    EXPECT_EQ(ScreenFunction, Shown());
    // The silence check then reports the lost connection on the join page.
    for (int second = 0; second < 16 && ScreenFunction == Shown(); ++second) {
        backend_.clock.Advance(1.0);
        Pass();
    }
    ASSERT_EQ(ScreenFunction, MenuScreenFrame);
    EXPECT_EQ(TheMenuScreen.dialog, DialogConnectionLost);
    Click(400, 348);
    EXPECT_EQ(TheMenuScreen.dialog, 0);
    EXPECT_EQ(TheMenuScreen.page, PageJoinServer);
}

std::string StageName(Stage stage) {
    return stage == Stage::Game ? "InTheGame" : "InTheLobby";
}

INSTANTIATE_TEST_SUITE_P(
    Stages, BrokenStreamTest,
    testing::Combine(testing::Values(Stage::Lobby, Stage::Game),
                     testing::Range(0, static_cast<int>(std::size(BrokenStreams())))),
    [](const auto& info) {
        return StageName(std::get<0>(info.param)) + "_" + std::to_string(std::get<1>(info.param));
    });

INSTANTIATE_TEST_SUITE_P(Stages, HostilePeer, testing::Values(Stage::Lobby, Stage::Game),
                         [](const auto& info) { return StageName(info.param); });

}  // namespace
