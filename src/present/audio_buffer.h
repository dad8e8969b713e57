// A voice's sound buffer: N bytes of PCM in the sound's own format, written through Lock and
// Unlock, played once or as a ring from a set position, with a readable play and write position and
// status. The software mixer reads it on the output's thread; everything else runs on the main
// thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio.h"
#include "present/audio_format.h"

class AudioBuffer {
public:
    enum Status : uint32_t { kPlaying = 0x1, kLooping = 0x4 };
    // How many frames the write position runs ahead of the play position.
    static constexpr uint32_t kLeadFrames = 1;

    // A stopped buffer of `bytes` bytes of silence in `format`, at position 0. Null when the mixer
    // cannot play the format or `bytes` is not a positive whole number of frames.
    static std::unique_ptr<AudioBuffer> Create(const WaveFormat& format, uint32_t bytes);
    // An empty, stopped buffer with room for `capacity` bytes, for Reset to give a format.
    static std::unique_ptr<AudioBuffer> Reserve(uint32_t capacity);

    // Makes this a stopped buffer of `bytes` bytes of silence in `format` at position 0, in the
    // storage it already has when that is large enough (allocating nothing). False, and the buffer
    // unchanged, on the conditions under which Create gives null. Only while the mixer does not
    // read it (the buffer is in no voice list).
    bool Reset(const WaveFormat& format, uint32_t bytes);

    uint32_t Size() const { return size_; }
    const WaveFormat& Format() const { return format_; }

    // The bytes [offset, offset + bytes) for the caller to write; null when they are not all inside
    // the buffer. In a playing buffer the caller writes only bytes the mixer will not reach before
    // Unlock: behind the write position (bytes in [play, write) are already taken, so writing them
    // changes nothing heard) or far enough ahead of it.
    uint8_t* Lock(uint32_t offset, uint32_t bytes);
    // Hands what was written since Lock over to the mixer.
    void Unlock();

    // Moves the write position to `offset` (rounded down to a frame); false when it is not inside
    // the buffer. A playing buffer goes on playing from there.
    bool SetCurrentPosition(uint32_t offset);
    // write: the frame the mixer holds next (everything before it has been mixed, everything after
    // it is still to be read); play: kLeadFrames frames behind it, the frame mixed last. A buffer
    // played once that ran to its end reports write == Size().
    void GetCurrentPosition(uint32_t& play, uint32_t& write) const;
    // Starts (or goes on) playing from the current position: as a ring when `looping`, else once to
    // the end, where it stops by itself.
    void Play(bool looping);
    void Stop();
    uint32_t GetStatus() const;

    // Called by the mixer on the output's thread: adds `frames` frames of this buffer, converted to
    // the output's rate (linear interpolation) and channels, to `mix` (interleaved, 16-bit scale).
    // Does nothing while stopped. Allocates nothing.
    void MixInto(int32_t* mix, int frames, const platform::AudioFormat& output);

private:
    AudioBuffer() = default;

    template <int Bits, int Channels>
    bool TakeFrame();
    template <int Bits, int Channels, int OutChannels>
    void MixFrames(int32_t* mix, int frames, uint64_t step);

    WaveFormat format_;
    uint32_t size_ = 0;
    std::vector<uint8_t> bytes_;

    mutable std::mutex mutex_;  // guards everything below against the mixer's thread
    bool playing_ = false;
    bool looping_ = false;
    uint32_t next_ = 0;     // byte offset of the next frame the mixer takes
    bool holding_ = false;  // `current_` was taken from just before `next_` (the write position)
    // The resampler: output runs from frame `previous_` toward frame `current_` (both already
    // taken), `fraction_` of the way (32-bit fixed point). Keeping the two frames means every byte
    // is read once, in order, so a wrap or a jump back to a loop's start continues smoothly.
    int32_t previous_[2] = {0, 0};
    int32_t current_[2] = {0, 0};
    uint64_t fraction_ = 0;
};
