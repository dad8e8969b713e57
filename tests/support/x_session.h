// End-to-end test support: a private X server (Xvfb) at 800 x 600, programs started in it, keys and
// mouse driven with xdotool, and screenshots read back as pixels for probes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// A child process with its own environment additions; killed (TERM, then KILL) when destroyed.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 const std::string& workingDir, const std::string& outputFile);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Running();
    // Sends a signal; returns false when the process has already ended.
    bool Signal(int signal);
    // Waits up to `seconds` for the end; returns the exit status (as waitpid gives it) or -1.
    int Wait(double seconds);
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
    int status_ = 0;
};

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;            // 3 bytes a pixel, rows top to bottom
    uint32_t Pixel(int x, int y) const;  // 0xRRGGBB
};

class XSession {
public:
    // Starts Xvfb on a free display and waits until it answers; Ready() tells whether it did.
    // Without OpenGL the display offers no accelerated renderer, as a machine without a graphics
    // driver.
    enum class OpenGl { kOffered, kAbsent };
    explicit XSession(int width = 800, int height = 600, OpenGl openGl = OpenGl::kOffered);
    ~XSession();
    bool Ready() const { return display_ >= 0; }
    std::string Display() const { return ":" + std::to_string(display_); }
    std::vector<std::string> Environment() const { return {"DISPLAY=" + Display()}; }

    // Runs an xdotool command line (arguments after "xdotool"); true when it succeeded.
    bool XDoTool(const std::string& arguments) const;
    Screenshot Capture() const;
    // Waits until `probe` holds on a screenshot, up to `seconds`; returns the last screenshot.
    template <typename Probe>
    bool WaitFor(Probe probe, double seconds, Screenshot* last = nullptr) const;

private:
    int width_;
    int height_;
    int display_ = -1;
    std::unique_ptr<ChildProcess> server_;
};

void SleepSeconds(double seconds);

template <typename Probe>
bool XSession::WaitFor(Probe probe, double seconds, Screenshot* last) const {
    // A deadline, not a count of tries: a loaded machine makes each screenshot slow.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        Screenshot shot = Capture();
        bool ok = shot.width > 0 && probe(shot);
        if (last != nullptr) *last = shot;
        if (ok) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        SleepSeconds(0.2);
    }
}

}  // namespace testing_support
