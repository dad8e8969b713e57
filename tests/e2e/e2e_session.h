// What every end-to-end scenario starts from: the client in its own folder and X server, brought to
// its main menu and through the join page; and the real game server as a child process on a
// loopback address of its own, whose log the tests read.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "e2e_player.h"
#include "net/wire/game_layouts.h"
#include "support/protocol_client.h"
#include "support/temp_dir.h"
#include "support/x_session.h"

namespace e2e {

using testing_support::ChildProcess;

// Keeps a screenshot as <name>.png in the folder VELDRUN_E2E_SHOTS names, when it is set, for
// looking at what a test saw.
void KeepShot(const Screenshot& shot, const std::string& name);

// The client started in a fresh folder on a private X server.
class ClientRun {
public:
    // `environment` is added to the client's (DISPLAY, the X11 video and the dummy audio driver
    // come first); `prefix` runs it through another program (as `ip netns exec NAME`).
    explicit ClientRun(const std::vector<std::string>& environment = {},
                       const std::vector<std::string>& prefix = {});

    // Starts the client (again, after it ended) in the same folder and X server.
    void Start();
    // Waits for the main menu's title, Join button and stars.
    testing::AssertionResult WaitForMenu(double seconds = 60.0);
    // From the main menu: the Join button, and the join page's two boxes.
    testing::AssertionResult OpenJoinPage();
    // On the join page: the name and the address typed into their boxes (empty before), shown.
    testing::AssertionResult TypeNameAndAddress(const std::string& name,
                                                const std::string& address);
    // Types `text` into the active box whose text lies in the rectangle, one character at a
    // time, each once it shows: the client reads the keys once a frame, and on a loaded machine
    // two quick presses of one key could fall into one frame. Every character must draw pixels.
    testing::AssertionResult TypeInto(const std::string& text, int left, int top, int right,
                                      int bottom);
    // The join page's Connect button.
    void Connect() { player.Click(460, 532); }
    // All three, from the main menu.
    testing::AssertionResult Join(const std::string& name, const std::string& address);
    // Waits for the lobby's two team titles.
    testing::AssertionResult WaitForLobby(double seconds = 10.0);
    // The client's standard output and error so far, for failure messages.
    std::string Output() const { return dir.ReadFile("client.out"); }

    testing_support::TempDir dir;
    testing_support::XSession x;
    Player player{x};
    Screenshot shot;  // the last screenshot a wait took
    std::unique_ptr<ChildProcess> process;

private:
    std::vector<std::string> environment_;
    std::vector<std::string> prefix_;
};

// veldrun-server listening on port 31338 of a loopback address no other test uses, in a folder
// with the build's maps, its output going to a log file.
class ServerRun {
public:
    // `options` come after --bind and the address; `prefix` runs it through another program;
    // `address` (host byte order) is where it listens, 0 for a fresh loopback address.
    explicit ServerRun(std::vector<std::string> options, std::vector<std::string> prefix = {},
                       uint32_t address = 0);

    // (Re)starts the server on the same address; false when it did not say it listens in time.
    bool Start(double seconds = 20.0);
    // Ends the server with `signal` and waits for it.
    void Stop(int signal);
    bool Running() { return process_ != nullptr && process_->Running(); }
    uint32_t Address() const { return address_; }
    std::string DottedAddress() const { return e2e::DottedAddress(address_); }
    std::string Log() const { return dir_.ReadFile("server.log"); }
    // Waits until `text` is in the log after its first `from` bytes.
    bool WaitForLog(const std::string& text, double seconds, size_t from = 0) const;

private:
    testing_support::TempDir dir_;
    std::vector<std::string> options_;
    std::vector<std::string> prefix_;
    uint32_t address_ = 0;
    bool movable_ = true;  // the address was chosen here, so a first start may choose another
    std::unique_ptr<ChildProcess> process_;
};

// A headless player joined to the server alongside the client: on a thread of its own it keeps
// itself alive and keeps every chat line and the latest player states the server sends it, so a
// test can see what the server made of the client's input.
class Watcher {
public:
    Watcher() = default;
    ~Watcher() { Leave(); }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    bool Join(uint32_t address, const char* name);
    void Leave();
    // Waits until a chat line holding `text` has arrived.
    bool WaitForChat(const std::string& text, double seconds);
    // Waits until `probe` holds for the record of the player `name` in the latest states; the
    // last record seen goes to `last`.
    bool WaitForRecord(const char* name,
                       const std::function<bool(const wire::PlayerStateRecord&)>& probe,
                       double seconds, wire::PlayerStateRecord* last = nullptr);

private:
    void Run();

    testing_support::ProtocolClient client_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::string> chat_;
    wire::PlayerStatesMessage states_;
    bool haveStates_ = false;
};

}  // namespace e2e
