// A private Wine for one test: its own prefix (made with `wineboot -i`) and its own PulseAudio
// daemon with a null sink, so that DirectSound finds a device with a real clock. Everything Wine
// started is stopped with `wineserver -k` when the session ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/x_session.h"

namespace wine_test {

class WineSession {
public:
    // Sets up below `folder`, for programs shown on `x`.
    WineSession(const testing_support::XSession& x, const std::string& folder);
    ~WineSession();
    WineSession(const WineSession&) = delete;
    WineSession& operator=(const WineSession&) = delete;

    // False, with the reason in Why(), when the prefix or the sound daemon did not come up.
    bool Ready() const { return why_.empty(); }
    const std::string& Why() const { return why_; }
    // The environment a Windows program of this session runs in.
    std::vector<std::string> Environment() const;
    // Starts `program` (a Windows executable) with `arguments` in `workingDir`, with `extraEnv`
    // added to the environment.
    std::unique_ptr<testing_support::ChildProcess> Run(const std::string& program,
                                                       const std::vector<std::string>& arguments,
                                                       const std::vector<std::string>& extraEnv,
                                                       const std::string& workingDir,
                                                       const std::string& outputFile) const;
    // The number of sound streams playing into the null sink; -1 when it cannot be asked.
    int PlayingStreams() const;

private:
    std::string display_;
    std::string folder_;
    std::string prefix_;
    std::string pulseSocket_;
    std::unique_ptr<testing_support::ChildProcess> pulse_;
    std::string why_;
};

}  // namespace wine_test
