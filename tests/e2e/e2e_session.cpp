// The client and server runs of the end-to-end tests.
#include "e2e_session.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "net/wire/lobby_layouts.h"
#include "platform/png_writer.h"
#include "support/test_peer.h"

namespace e2e {

// Saves only when VELDRUN_E2E_SHOTS is set and the shot holds pixels; a later failure with the
// same name overwrites the file.
void KeepShot(const Screenshot& shot, const std::string& name) {
    const char* folder = std::getenv("VELDRUN_E2E_SHOTS");
    if (folder == nullptr || shot.width == 0) return;
    // Copied row by row into one contiguous buffer, because WritePng is given a pointer and a row
    // stride of shot.width.
    std::vector<uint32_t> pixels(static_cast<size_t>(shot.width) * shot.height);
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) pixels[y * shot.width + x] = shot.Pixel(x, y);
    }
    platform::WritePng(std::string(folder) + "/" + name + ".png", pixels.data(), shot.width,
                       shot.height, shot.width);
}

ClientRun::ClientRun(const std::vector<std::string>& environment,
                     const std::vector<std::string>& prefix)
    : environment_(environment), prefix_(prefix) {
    dir.LinkAssets();
    // With no X session the client is not started and process stays null, so callers must check
    // x.Ready() before using it.
    if (x.Ready()) Start();
}

void ClientRun::Start() {
    // The X11 video driver only: without its display SDL would quietly draw off screen.
    std::vector<std::string> env = {x.Environment()[0], "SDL_AUDIODRIVER=dummy",
                                    "SDL_VIDEODRIVER=x11"};
    env.insert(env.end(), environment_.begin(), environment_.end());
    // The prefix comes before the binary, so it can be a wrapper command that runs the client.
    std::vector<std::string> argv = prefix_;
    argv.push_back(std::string(VELDRUN_BIN_DIR) + "/veldrun");
    // The old child object is destroyed before the new one is made, so its teardown comes before
    // the new client starts in the same folder.
    process.reset();
    process = std::make_unique<ChildProcess>(argv, env, dir.Path(), dir.Path() + "/client.out");
}

testing::AssertionResult ClientRun::WaitForMenu(double seconds) {
    if (x.WaitFor(
            [](const Screenshot& s) {
                // The menu counts as shown when two art colours match and more than 5 bright
                // pixels (its text) stand in the middle band; on timeout the last shot is kept and
                // the client's output is added to the failure.
                return AllNear(s, {{300, 100, 0xD49854}, {340, 440, 0x3C4856}}) &&
                       BrightPixels(s, 60, 200, 600, 350, 0x60) > 5;
            },
            seconds, &shot)) {
        return testing::AssertionSuccess();
    }
    KeepShot(shot, "failed_menu");
    return testing::AssertionFailure() << "no main menu; the client said: " << Output();
}

testing::AssertionResult ClientRun::OpenJoinPage() {
    // Player tracks the cursor only through relative moves, so it is first pushed into the corner,
    // which is position 0, 0.
    player.HomeCursor();
    player.Click(400, 448);
    // Two boxes where the buttons were, the name box still empty.
    if (x.WaitFor(
            [](const Screenshot& s) {
                // The join page is told apart by the two boxes' colours and by no bright pixels
                // yet in the name box.
                return AllNear(s, {{340, 440, 0x0C1117}, {340, 500, 0x1E252E}}) &&
                       BrightPixels(s, 334, 444, 390, 456, 0x80) == 0;
            },
            10.0, &shot)) {
        return testing::AssertionSuccess();
    }
    KeepShot(shot, "failed_join_page");
    return testing::AssertionFailure() << "no join page";
}

testing::AssertionResult ClientRun::TypeInto(const std::string& text, int left, int top, int right,
                                             int bottom) {
    for (char c : text) {
        // Counts bright pixels before each key and waits up to 20 s for the count to grow, so a
        // key that adds no bright pixels fails.
        const int before = BrightPixels(x.Capture(), left, top, right, bottom, 0x80);
        // Held like a player's key press, so that a frame slowed by the machine's load still
        // sees it down; a tap of a few milliseconds can fall between two frames' reads.
        player.Key(c == '.' ? std::string("period") : std::string(1, c));
        if (!x.WaitFor(
                [&](const Screenshot& s) {
                    return BrightPixels(s, left, top, right, bottom, 0x80) > before;
                },
                20.0, &shot)) {
            KeepShot(shot, "failed_typing");
            return testing::AssertionFailure()
                   << "'" << c << "' of \"" << text << "\" did not show";
        }
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult ClientRun::TypeNameAndAddress(const std::string& name,
                                                       const std::string& address) {
    player.Click(400, 448);
    // On failure the result is returned as it is, keeping its message about which character did
    // not show.
    if (testing::AssertionResult typed = TypeInto(name, 334, 444, 470, 456); !typed) return typed;
    // Return ends the name's entry before the address box is clicked.
    player.Key("Return");
    player.Click(400, 480);
    if (testing::AssertionResult typed = TypeInto(address, 334, 474, 470, 486); !typed) {
        return typed;
    }
    player.Key("Return");
    if (x.WaitFor(
            [](const Screenshot& s) {
                // Left of the cursor, which stands on the address box.
                return BrightPixels(s, 334, 444, 390, 456, 0x80) > 10 &&
                       BrightPixels(s, 334, 474, 390, 486, 0x80) > 10;
            },
            10.0, &shot)) {
        return testing::AssertionSuccess();
    }
    KeepShot(shot, "failed_typing");
    return testing::AssertionFailure() << "the typed texts do not show";
}

testing::AssertionResult ClientRun::Join(const std::string& name, const std::string& address) {
    testing::AssertionResult result = OpenJoinPage();
    if (result) result = TypeNameAndAddress(name, address);
    // Connect runs only after both steps succeed, and its outcome is not part of the returned
    // result.
    if (result) Connect();
    return result;
}

testing::AssertionResult ClientRun::WaitForLobby(double seconds) {
    if (x.WaitFor(
            [](const Screenshot& s) {
                return AllNear(s, {{40, 145, 0x6AA3EF}, {720, 145, 0xE8785B}});
            },
            seconds, &shot)) {
        return testing::AssertionSuccess();
    }
    KeepShot(shot, "failed_lobby");
    return testing::AssertionFailure() << "no lobby; the client said: " << Output();
}

ServerRun::ServerRun(std::vector<std::string> options, std::vector<std::string> prefix,
                     uint32_t address)
    : options_(std::move(options)), prefix_(std::move(prefix)), address_(address) {
    dir_.LinkAssets();
    // Address 0 asks for an unused loopback address, which Start may then replace; a given address
    // is never changed.
    movable_ = address_ == 0;
    if (movable_) address_ = testing_support::UnusedLoopbackAddress();
}

bool ServerRun::Start(double seconds) {
    // A first start that finds its address taken after all (another test took it meanwhile)
    // moves to another one; a restart keeps its address, which the client knows.
    const bool first = process_ == nullptr && movable_;
    // Up to five attempts; first is set before the loop, because process_ is no longer null after
    // the first attempt.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Only log text written after this point counts, so a "listening on" from an earlier run
        // of the server is not taken for this one.
        const size_t from = Log().size();
        std::vector<std::string> argv = prefix_;
        argv.insert(argv.end(),
                    {std::string(VELDRUN_BIN_DIR) + "/veldrun-server", "--bind", DottedAddress()});
        argv.insert(argv.end(), options_.begin(), options_.end());
        process_.reset();
        process_ = std::make_unique<ChildProcess>(argv, std::vector<std::string>{}, dir_.Path(),
                                                  dir_.Path() + "/server.log");
        const auto listening = [&] {
            return Log().find("listening on", from) != std::string::npos;
        };
        // Polls every 0.05 s, at most seconds × 20 times (5 s gives 100 polls), and stops early
        // when the process ends or the server is listening.
        for (int i = 0; i < seconds * 20 && process_->Running() && !listening(); ++i) {
            testing_support::SleepSeconds(0.05);
        }
        if (listening()) return true;
        // A server that is still running but never said it was listening is not retried.
        if (process_->Running()) return false;
        // A server that ended moves to a new address only on its first start; a restart keeps the
        // address the client already knows.
        if (first) address_ = testing_support::UnusedLoopbackAddress();
        testing_support::SleepSeconds(0.2);
    }
    return false;
}

void ServerRun::Stop(int signal) {
    if (process_ == nullptr) return;
    process_->Signal(signal);
    // Waits up to 10 s for the process to end; whether it did is not checked.
    process_->Wait(10.0);
}

bool ServerRun::WaitForLog(const std::string& text, double seconds, size_t from) const {
    // Polls every 0.1 s for seconds × 10 + 1 checks (2 s gives 21), searching only from the offset
    // given.
    for (int i = 0; i <= seconds * 10; ++i) {
        if (Log().find(text, from) != std::string::npos) return true;
        testing_support::SleepSeconds(0.1);
    }
    return false;
}

bool Watcher::Join(uint32_t address, const char* name) {
    if (!client_.Join(address, name)) return false;
    // Cleared before the thread starts, so the flag from an earlier Leave does not end the new
    // loop at once.
    stop_ = false;
    thread_ = std::thread([this] { Run(); });
    return true;
}

void Watcher::Leave() {
    // The thread is joined before the client closes, so Run never uses a closed client.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    client_.Close();
}

void Watcher::Run() {
    auto lastKeepAlive = std::chrono::steady_clock::now();
    while (!stop_ && client_.Connected()) {
        // A keep-alive is sent once more than 2 s have passed since the last one.
        if (std::chrono::steady_clock::now() - lastKeepAlive > std::chrono::seconds(2)) {
            client_.Send(wire::KeepAliveMessage{});
            lastKeepAlive = std::chrono::steady_clock::now();
        }
        std::optional<testing_support::ReceivedMessage> message = client_.Next(100);
        if (!message) continue;
        std::lock_guard<std::mutex> lock(mutex_);
        if (message->type == wire::MsgChat) {
            wire::ChatMessage chat = message->As<wire::ChatMessage>();
            // The chat text is bounded by its buffer's size, so a text that fills the buffer
            // without a terminator is still read correctly.
            chat_.emplace_back(chat.text, strnlen(chat.text, sizeof chat.text));
        } else if (message->type == wire::MsgPlayerStates) {
            // Each new states message replaces the one before; mutex_ guards chat_, states_ and
            // haveStates_, which the Wait methods read.
            states_ = message->As<wire::PlayerStatesMessage>();
            haveStates_ = true;
        }
    }
}

bool Watcher::WaitForChat(const std::string& text, double seconds) {
    for (int i = 0; i <= seconds * 20; ++i) {
        {
            // The lock is held only for the scan and released during the sleep, so Run can keep
            // adding lines.
            std::lock_guard<std::mutex> lock(mutex_);
            for (const std::string& line : chat_) {
                if (line.find(text) != std::string::npos) return true;
            }
        }
        testing_support::SleepSeconds(0.05);
    }
    return false;
}

bool Watcher::WaitForRecord(const char* name,
                            const std::function<bool(const wire::PlayerStateRecord&)>& probe,
                            double seconds, wire::PlayerStateRecord* last) {
    for (int i = 0; i <= seconds * 20; ++i) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (const wire::PlayerStateRecord& record : states_.players) {
                // Records are matched by name, compared up to the field's size; nothing matches
                // before the first states message.
                if (!haveStates_ || !record.present ||
                    std::strncmp(record.name, name, sizeof record.name) != 0) {
                    continue;
                }
                // The last record seen for the name is copied out even when the probe fails, so
                // the caller can report it.
                if (last != nullptr) *last = record;
                if (probe(record)) return true;
            }
        }
        testing_support::SleepSeconds(0.05);
    }
    return false;
}

}  // namespace e2e
