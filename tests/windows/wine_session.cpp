// The private Wine prefix and sound daemon of one test.
#include "wine_session.h"

#include <filesystem>
#include <fstream>

namespace wine_test {

using testing_support::ChildProcess;

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

WineSession::WineSession(const testing_support::XSession& x, const std::string& folder)
    : display_(x.Display()),
      folder_(folder),
      prefix_(folder + "/prefix"),
      pulseSocket_(folder + "/pulse/native") {
    std::filesystem::create_directories(folder + "/pulse");
    // The sound daemon as a plain child of the test (it may run as root then), with a null sink
    // and a socket of its own that only this session's programs are pointed at.
    pulse_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{
            VELDRUN_PULSEAUDIO, "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
            "--disallow-exit", "-L", "module-null-sink", "-L",
            "module-native-protocol-unix auth-anonymous=1 socket=" + pulseSocket_},
        std::vector<std::string>{"HOME=" + folder + "/pulse",
                                 "XDG_RUNTIME_DIR=" + folder + "/pulse"},
        folder, folder + "/pulse.out");
    for (int i = 0; i < 100 && !std::filesystem::exists(pulseSocket_); ++i) {
        testing_support::SleepSeconds(0.1);
    }
    if (!std::filesystem::exists(pulseSocket_)) {
        why_ = "PulseAudio did not start: " + ReadText(folder + "/pulse.out");
        return;
    }
    // A fresh prefix, made once; Mono and Gecko are not wanted (nothing here needs them).
    ChildProcess boot({VELDRUN_WINE64, "wineboot", "-i"}, Environment(), folder,
                      folder + "/wineboot.out");
    if (boot.Wait(240.0) != 0) {
        why_ = "wineboot -i failed: " + ReadText(folder + "/wineboot.out");
    }
}

WineSession::~WineSession() {
    ChildProcess stop({VELDRUN_WINESERVER, "-k"}, {"WINEPREFIX=" + prefix_}, folder_, "");
    stop.Wait(30.0);
}

std::vector<std::string> WineSession::Environment() const {
    return {"DISPLAY=" + display_, "WINEPREFIX=" + prefix_, "WINEDEBUG=-all",
            "WINEDLLOVERRIDES=mscoree,mshtml=", "PULSE_SERVER=unix:" + pulseSocket_};
}

std::unique_ptr<ChildProcess> WineSession::Run(const std::string& program,
                                               const std::vector<std::string>& arguments,
                                               const std::vector<std::string>& extraEnv,
                                               const std::string& workingDir,
                                               const std::string& outputFile) const {
    std::vector<std::string> env = Environment();
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<std::string> argv{VELDRUN_WINE64, program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return std::make_unique<ChildProcess>(argv, env, workingDir, outputFile);
}

int WineSession::PlayingStreams() const {
    const std::string output = folder_ + "/pactl.out";
    std::filesystem::remove(output);
    ChildProcess pactl({VELDRUN_PACTL, "list", "short", "sink-inputs"},
                       {"PULSE_SERVER=unix:" + pulseSocket_}, folder_, output);
    if (pactl.Wait(10.0) != 0) return -1;
    int lines = 0;
    for (char c : ReadText(output)) lines += c == '\n';
    return lines;
}

}  // namespace wine_test
