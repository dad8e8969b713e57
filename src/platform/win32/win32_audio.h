// The real sound output on Windows: a looping DirectSound buffer that a thread of its own keeps
// filled a little ahead of the play position with frames pulled from the source.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "platform/audio.h"
#include "platform/win32/win32_state.h"

struct IDirectSound;
struct IDirectSoundBuffer;

namespace platform::win32 {

class Win32Audio : public AudioOutput {
public:
    explicit Win32Audio(SharedWindow& shared) : shared_(shared) {}
    ~Win32Audio() override;
    bool Open(const AudioFormat& format, AudioSource& source) override;
    void Close() override;
    bool IsOpen() const override { return buffer_ != nullptr; }

private:
    void Run();
    // Renders frames into the buffer from writeOffset_ on, up to the lead ahead of `play`.
    void Fill(uint32_t play, uint32_t write);
    void Render(void* region, uint32_t bytes);

    SharedWindow& shared_;
    IDirectSound* sound_ = nullptr;
    IDirectSoundBuffer* buffer_ = nullptr;
    AudioSource* source_ = nullptr;
    uint32_t frameBytes_ = 0;
    uint32_t bufferBytes_ = 0;
    uint32_t leadBytes_ = 0;
    uint32_t writeOffset_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace platform::win32
