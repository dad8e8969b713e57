// The sound buffer's cursors and the mixer's read of it: format conversion and linear resampling.
#include "present/audio_buffer.h"

#include <cstring>

namespace {

// The value 2^32 means one source frame per output frame. For example, 22050 Hz played at 44100 Hz
// gives a step of 2^31.
constexpr uint64_t kOne = uint64_t{1} << 32;  // 1.0 in the resampler's fixed point

template <int Bits>
int32_t ReadSample(const uint8_t* at) {
    if constexpr (Bits == 8) {
        // Unsigned 8-bit samples are centred and scaled to the 16-bit range: 0 becomes -32768, 128
        // becomes 0 and 255 becomes 32512.
        return (static_cast<int32_t>(at[0]) - 128) * 256;
    } else {
        // Signed little-endian: the bytes 0xFF, 0xFF read as -1.
        return static_cast<int16_t>(static_cast<uint16_t>(at[0] | (at[1] << 8)));
    }
}

}  // namespace

std::unique_ptr<AudioBuffer> AudioBuffer::Create(const WaveFormat& format, uint32_t bytes) {
    // Create goes through Reset, the same path a reused buffer takes, and gives null whenever
    // Reset refuses.
    std::unique_ptr<AudioBuffer> buffer = Reserve(0);
    if (!buffer->Reset(format, bytes)) return nullptr;
    return buffer;
}

std::unique_ptr<AudioBuffer> AudioBuffer::Reserve(uint32_t capacity) {
    std::unique_ptr<AudioBuffer> buffer(new AudioBuffer());
    buffer->bytes_.reserve(capacity);
    return buffer;
}

bool AudioBuffer::Reset(const WaveFormat& format, uint32_t bytes) {
    // Validation happens before anything is touched, so a refusal leaves the buffer unchanged. A
    // playable format has blockAlign of at least 1, so the modulo is defined.
    if (!IsPlayablePcm(format) || bytes == 0 || bytes % format.blockAlign != 0) return false;
    std::lock_guard<std::mutex> hold(mutex_);
    format_ = format;
    size_ = bytes;
    bytes_.assign(bytes, SilenceByte(format));
    playing_ = looping_ = holding_ = false;
    next_ = 0;
    // The resampler history is zeroed so that the new sound does not interpolate from the old
    // one's last frames.
    previous_[0] = previous_[1] = current_[0] = current_[1] = 0;
    fraction_ = 0;
    return true;
}

uint8_t* AudioBuffer::Lock(uint32_t offset, uint32_t bytes) {
    // The test is written as bytes > size_ - offset, not offset + bytes > size_, so a large offset
    // or byte count cannot wrap around.
    if (offset > size_ || bytes > size_ - offset) return nullptr;
    return bytes_.data() + offset;
}

void AudioBuffer::Unlock() {
    // Taking the mutex orders the caller's writes before the mixer's next read.
    std::lock_guard<std::mutex> hold(mutex_);
}

bool AudioBuffer::SetCurrentPosition(uint32_t offset) {
    if (offset >= size_) return false;
    std::lock_guard<std::mutex> hold(mutex_);
    // For example, with blockAlign 4 an offset of 10 becomes 8. The resampler's two held frames
    // are kept, so output continues smoothly from them.
    next_ = offset - offset % format_.blockAlign;
    holding_ = false;
    return true;
}

void AudioBuffer::GetCurrentPosition(uint32_t& play, uint32_t& write) const {
    std::lock_guard<std::mutex> hold(mutex_);
    // For example, with size 400, blockAlign 4, next_ 0 and holding_ set, write is 396 and play is
    // 392. The % size_ on lead covers a lead of the whole buffer or more.
    write = holding_ ? (next_ + size_ - format_.blockAlign) % size_ : next_;
    const uint32_t lead = kLeadFrames * format_.blockAlign % size_;
    play = (write % size_ + size_ - lead) % size_;
}

void AudioBuffer::Play(bool looping) {
    std::lock_guard<std::mutex> hold(mutex_);
    // The position is left as it is, so Play after Stop resumes where the mixer stopped.
    playing_ = true;
    looping_ = looping;
}

void AudioBuffer::Stop() {
    std::lock_guard<std::mutex> hold(mutex_);
    playing_ = false;
}

uint32_t AudioBuffer::GetStatus() const {
    std::lock_guard<std::mutex> hold(mutex_);
    if (!playing_) return 0;
    return looping_ ? (kPlaying | kLooping) : kPlaying;
}

// Takes the frame at the write position into the resampler; false when a buffer played once has
// reached its end, which stops it.
template <int Bits, int Channels>
bool AudioBuffer::TakeFrame() {
    // A looping buffer wraps at the bottom of this method, so this test is reached by a buffer
    // played once that hit its end. If that buffer is then played looping, it restarts at 0.
    if (next_ >= size_) {
        if (!looping_) {
            playing_ = false;
            holding_ = false;
            return false;
        }
        next_ = 0;
    }
    const uint8_t* at = bytes_.data() + next_;
    previous_[0] = current_[0];
    previous_[1] = current_[1];
    current_[0] = ReadSample<Bits>(at);
    // A mono frame is copied to both channels. In a stereo frame the right sample follows the left
    // by Bits / 8 bytes.
    current_[1] = Channels == 2 ? ReadSample<Bits>(at + Bits / 8) : current_[0];
    next_ += format_.blockAlign;
    // The wrap happens at once so that a looping buffer reports write 0, never Size().
    if (next_ == size_ && looping_) next_ = 0;
    holding_ = true;
    return true;
}

template <int Bits, int Channels, int OutChannels>
void AudioBuffer::MixFrames(int32_t* mix, int frames, uint64_t step) {
    for (int i = 0; i < frames; ++i) {
        // Move first, then mix: when a pull ends, every frame before the held one has been mixed.
        fraction_ += step;
        while (fraction_ >= kOne) {
            fraction_ -= kOne;
            if (!TakeFrame<Bits, Channels>()) return;
        }
        // The weight is the top 16 bits of the fraction. For example, a fraction of 2^31 gives
        // 32768, halfway, so previous 0 and current 1000 mix as 500.
        const int64_t weight = static_cast<int64_t>(fraction_ >> 16);  // 16-bit fraction
        const int32_t left =
            previous_[0] + static_cast<int32_t>((current_[0] - previous_[0]) * weight >> 16);
        const int32_t right =
            previous_[1] + static_cast<int32_t>((current_[1] - previous_[1]) * weight >> 16);
        if constexpr (OutChannels == 2) {
            mix[0] += left;
            mix[1] += right;
            mix += 2;
        } else {
            *mix++ += (left + right) / 2;
        }
    }
}

void AudioBuffer::MixInto(int32_t* mix, int frames, const platform::AudioFormat& output) {
    // The lock is held for the whole chunk, so main-thread calls wait until the chunk is mixed.
    std::lock_guard<std::mutex> hold(mutex_);
    if (!playing_) return;
    const uint64_t step =
        (uint64_t{format_.samplesPerSec} << 32) / static_cast<uint64_t>(output.rate);
    const bool stereoIn = format_.channels == 2;
    const bool stereoOut = output.channels == 2;
    if (format_.bitsPerSample == 8) {
        if (stereoIn) {
            stereoOut ? MixFrames<8, 2, 2>(mix, frames, step)
                      : MixFrames<8, 2, 1>(mix, frames, step);
        } else {
            stereoOut ? MixFrames<8, 1, 2>(mix, frames, step)
                      : MixFrames<8, 1, 1>(mix, frames, step);
        }
    } else if (stereoIn) {
        stereoOut ? MixFrames<16, 2, 2>(mix, frames, step) : MixFrames<16, 2, 1>(mix, frames, step);
    } else {
        stereoOut ? MixFrames<16, 1, 2>(mix, frames, step) : MixFrames<16, 1, 1>(mix, frames, step);
    }
}
