// Opening and closing the platform's sound output.
#include "present/audio_device.h"

#include "platform/platform.h"

bool AudioDevice::Open(platform::AudioSource& source) {
    // A second Open keeps the first output and source and returns true. The output is recorded
    // only after the platform accepts, so a failed Open can be retried.
    if (output_ != nullptr) return true;
    platform::AudioOutput& output = platform::Current().Audio();
    if (!output.Open(kOutputFormat, source)) return false;
    output_ = &output;
    return true;
}

void AudioDevice::Close() {
    if (output_ == nullptr) return;
    output_->Close();
    output_ = nullptr;
}
