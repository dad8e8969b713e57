// A fixture for the network client's tests: the scripted backend installed (virtual time, recorded
// sleeps) and every global of the network client back in its first state.
#pragma once

#include <gtest/gtest.h>

#include "core/frame_clock.h"
#include "core/screens.h"
#include "net/connection.h"
#include "net/lobby_messages.h"
#include "net/local_player.h"
#include "net/message_receiver.h"
#include "net/pumps.h"
#include "net/roster.h"
#include "net/wire/byte_io.h"
#include "platform/scripted/scripted_backend.h"

class NetTest : public ::testing::Test {
protected:
    NetTest() {
        platform::Install(&backend);
        ResetFrameClock();
        TheConnection.Close();
        TheConnection.silenceTime = 0.0f;
        TheMessageReceiver = MessageReceiver();
        ThePlayerRoster = PlayerRoster();
        for (int32_t& setting : GameSettings) setting = 0;
        ScoreTotal = 0;
        for (int team = 0; team < wire::TeamCount; ++team)
            TeamScore[team] = TeamSecondScore[team] = 0;
        keepAliveTime = 0.0f;
        lobbyClosed = false;
        LobbyChatHandler = nullptr;
        GameMessageHandler = nullptr;
        ScreenSwitchCount = 0;
        wire::CopyText(LocalPlayerName, wire::NameWidth, "tester");
    }
    ~NetTest() override {
        TheConnection.Close();
        platform::Install(nullptr);
    }

    // One frame of `seconds` of virtual time, measured by the frame clock.
    void Frame(double seconds) {
        backend.clock.Advance(seconds);
        MeasureFrameDelta();
    }

    platform::ScriptedBackend backend;
};
