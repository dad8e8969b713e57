// The scripted sound output, paced by the virtual clock.
#include "platform/scripted/scripted_audio.h"

#include <algorithm>

#include "platform/scripted/scripted_backend.h"

namespace platform {

namespace {
// Frames pulled per Render call, about what a real device asks for at a time.
constexpr int64_t kPullFrames = 1024;
}  // namespace

bool ScriptedAudio::Open(const AudioFormat& wanted, AudioSource& source) {
    if (refuseOpen || source_ != nullptr || wanted.rate <= 0 || wanted.channels <= 0) return false;
    format = wanted;
    source_ = &source;
    openedAtMicros_ = clock_.QueryCounter();
    framesPulled_ = 0;
    return true;
}

void ScriptedAudio::Close() {
    source_ = nullptr;
}

void ScriptedAudio::CatchUp() {
    if (source_ == nullptr) return;
    const int64_t due = (clock_.QueryCounter() - openedAtMicros_) * format.rate / 1000000;
    while (framesPulled_ < due) {
        const int64_t frames = std::min(due - framesPulled_, kPullFrames);
        const size_t at = played.size();
        played.resize(at + static_cast<size_t>(frames * format.channels));
        source_->Render(played.data() + at, static_cast<int>(frames));
        framesPulled_ += frames;
    }
}

}  // namespace platform
