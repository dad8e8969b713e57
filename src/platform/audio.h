// The sound output sink: pulls mixed 16-bit frames from the client at the device's pace.
#pragma once

#include <cstdint>

namespace platform {

// The frames an output pulls: signed 16-bit samples, `channels` interleaved per frame, `rate`
// frames per second. The output converts them to whatever the hardware takes.
struct AudioFormat {
    int rate = 44100;
    int channels = 2;
};

// What an output pulls from. Render runs on the output's own thread (the SDL audio thread), or on
// the caller's thread for the scripted output; it must fill every sample and must not block long.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    virtual void Render(int16_t* samples, int frames) = 0;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts pulling frames of `format` from `source`; false when there is no sound device (or the
    // output is already open). The source must outlive the open output.
    virtual bool Open(const AudioFormat& format, AudioSource& source) = 0;
    // Stops pulling; once it returns the source is never called again.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
};

}  // namespace platform
