// Xvfb, child processes, xdotool and screenshots for the end-to-end tests.
#include "support/x_session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

namespace testing_support {

void SleepSeconds(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& env, const std::string& workingDir,
                           const std::string& outputFile) {
    // The parent returns at once with the child's pid. If fork fails, pid_ is -1 and the other
    // methods treat the process as not running.
    pid_ = ::fork();
    if (pid_ != 0) return;
    ::setpgid(0, 0);
    // Exit code 126 means the chdir failed and 127 means the exec failed, so Wait's status tells
    // the two apart.
    if (!workingDir.empty() && ::chdir(workingDir.c_str()) != 0) ::_exit(126);
    // Standard output and standard error both append to the output file, or go to /dev/null when
    // none is given.
    int out = ::open(outputFile.empty() ? "/dev/null" : outputFile.c_str(),
                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out >= 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
    }
    int in = ::open("/dev/null", O_RDONLY);
    if (in >= 0) ::dup2(in, 0);
    // putenv keeps the pointers, which stay valid in the child's copy of memory until execvp
    // replaces the process.
    for (const std::string& entry : env) ::putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
}

ChildProcess::~ChildProcess() {
    // Nothing is done when the fork failed or the child has already been reaped.
    if (pid_ <= 0 || reaped_) return;
    Signal(SIGTERM);
    // The child gets three seconds after TERM; if it is still running, it gets KILL and another
    // three seconds.
    if (Wait(3.0) == -1) {
        ::kill(pid_, SIGKILL);
        Wait(3.0);
    }
}

bool ChildProcess::Running() {
    if (pid_ <= 0 || reaped_) return false;
    int status = 0;
    // WNOHANG polls without blocking. Once the child is reaped, its status is kept and later calls
    // skip waitpid.
    pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
        reaped_ = true;
        status_ = status;
        return false;
    }
    return true;
}

bool ChildProcess::Signal(int signal) {
    if (!Running()) return false;
    return ::kill(pid_, signal) == 0;
}

int ChildProcess::Wait(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (Running()) {
        if (std::chrono::steady_clock::now() > end) return -1;
        SleepSeconds(0.02);
    }
    return reaped_ ? status_ : -1;
}

uint32_t Screenshot::Pixel(int x, int y) const {
    // An out-of-range pixel returns 0xFFFFFFFF, which no 0xRRGGBB value can equal.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFFu;
    // For example, at width 800 the pixel (2, 1) starts at byte (800 + 2) * 3 = 2406.
    size_t at = (static_cast<size_t>(y) * width + x) * 3;
    return (uint32_t{rgb[at]} << 16) | (uint32_t{rgb[at + 1]} << 8) | rgb[at + 2];
}

XSession::XSession(int width, int height, OpenGl openGl) : width_(width), height_(height) {
    // A display number of its own, at random from a range that desktops and `-displayfd` (which
    // counts up from 0) leave alone: Xvfb servers of tests running side by side, started and
    // ended at the same moments, then never meet on one number. A server counts as ready once
    // a client (xdotool) has really talked to it; -noreset keeps it from resetting whenever its
    // last client leaves, which would turn away a client that connects in that moment.
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int> numbers(300, 29999);
    const std::string size = std::to_string(width) + "x" + std::to_string(height) + "x24";
    for (int attempt = 0; attempt < 10 && display_ < 0; ++attempt) {
        const int number = numbers(generator);
        // A display number whose lock file exists is skipped.
        if (::access(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), F_OK) == 0) continue;
        std::vector<std::string> command{
            "Xvfb",    ":" + std::to_string(number), "-screen", "0", size, "-nolisten", "tcp",
            "-noreset"};
        // Disabling the GLX extension is what leaves the display without OpenGL.
        if (openGl == OpenGl::kAbsent) command.insert(command.end(), {"-extension", "GLX"});
        server_ = std::make_unique<ChildProcess>(command, std::vector<std::string>{}, "", "");
        display_ = number;
        // Waits up to 60 s, and stops early if Xvfb exits.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (server_->Running() && !XDoTool("getmouselocation") &&
               std::chrono::steady_clock::now() < end) {
            SleepSeconds(0.1);
        }
        // A server that died or never answered is destroyed and another number is tried. After 10
        // failed tries display_ stays -1, so Ready() reports false.
        if (!server_->Running() || !XDoTool("getmouselocation")) {
            server_.reset();
            display_ = -1;
        }
    }
}

XSession::~XSession() = default;

bool XSession::XDoTool(const std::string& arguments) const {
    // std::system returns 0 only when xdotool exits with 0; its output is discarded.
    std::string command = "DISPLAY=" + Display() + " xdotool " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

Screenshot XSession::Capture() const {
    Screenshot shot;
    // mkstemp creates the file so its name is unique. The file is closed straight away because
    // import writes to that path.
    char path[] = "/tmp/veldrun-shot-XXXXXX";
    int fd = ::mkstemp(path);
    if (fd < 0) return shot;
    ::close(fd);
    std::string command =
        "DISPLAY=" + Display() + " import -window root -depth 8 rgb:" + path + " >/dev/null 2>&1";
    if (std::system(command.c_str()) == 0) {
        if (FILE* file = std::fopen(path, "rb")) {
            std::fseek(file, 0, SEEK_END);
            long size = std::ftell(file);
            std::fseek(file, 0, SEEK_SET);
            const long expected = static_cast<long>(width_) * height_ * 3;
            shot.rgb.resize(static_cast<size_t>(expected));
            if (size == expected &&
                std::fread(shot.rgb.data(), 1, shot.rgb.size(), file) == shot.rgb.size()) {
                shot.width = width_;
                shot.height = height_;
            } else {
                // On any mismatch rgb is emptied and width stays 0, which WaitFor treats as no
                // screenshot.
                shot.rgb.clear();
            }
            std::fclose(file);
        }
    }
    // The temporary file is removed in every case once mkstemp has succeeded.
    std::remove(path);
    return shot;
}

}  // namespace testing_support
