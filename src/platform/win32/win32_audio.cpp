// DirectSound output: a streaming buffer refilled every few milliseconds by the output's thread.
#include "platform/win32/win32_audio.h"

#include "platform/win32/win32_api.h"

namespace platform::win32 {

namespace {
// The looping buffer holds about 185 ms at 44.1 kHz; the thread keeps about 46 ms written ahead
// of the play position (the SDL output's callback size), looking every 5 ms.
constexpr uint32_t kBufferFrames = 8192;
constexpr uint32_t kLeadFrames = 2048;
constexpr DWORD kPeriodMillis = 5;
}  // namespace

Win32Audio::~Win32Audio() {
    Close();
}

bool Win32Audio::Open(const AudioFormat& format, AudioSource& source) {
    if (buffer_ != nullptr || format.rate <= 0 || format.channels <= 0 || format.channels > 8 ||
        shared_.window == nullptr) {
        return false;
    }
    if (FAILED(DirectSoundCreate(nullptr, &sound_, nullptr))) {
        sound_ = nullptr;
        return false;
    }
    WAVEFORMATEX wave{};
    wave.wFormatTag = WAVE_FORMAT_PCM;
    wave.nChannels = static_cast<WORD>(format.channels);
    wave.nSamplesPerSec = static_cast<DWORD>(format.rate);
    wave.wBitsPerSample = 16;
    wave.nBlockAlign = static_cast<WORD>(2 * format.channels);
    wave.nAvgBytesPerSec = wave.nSamplesPerSec * wave.nBlockAlign;
    frameBytes_ = wave.nBlockAlign;
    bufferBytes_ = kBufferFrames * frameBytes_;
    leadBytes_ = kLeadFrames * frameBytes_;
    DSBUFFERDESC description{};
    description.dwSize = sizeof description;
    // Sound goes on while another window has the focus; the position is the accurate one.
    description.dwFlags = DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_GLOBALFOCUS;
    description.dwBufferBytes = bufferBytes_;
    description.lpwfxFormat = &wave;
    if (FAILED(sound_->SetCooperativeLevel(static_cast<HWND>(shared_.window), DSSCL_PRIORITY)) ||
        FAILED(sound_->CreateSoundBuffer(&description, &buffer_, nullptr))) {
        buffer_ = nullptr;
        Close();
        return false;
    }
    source_ = &source;
    writeOffset_ = 0;
    Fill(0, 0);
    if (FAILED(buffer_->Play(0, 0, DSBPLAY_LOOPING))) {
        Close();
        return false;
    }
    stop_ = false;
    thread_ = std::thread(&Win32Audio::Run, this);
    return true;
}

void Win32Audio::Close() {
    if (thread_.joinable()) {
        stop_ = true;
        thread_.join();  // the source is never called once it has returned
    }
    if (buffer_ != nullptr) {
        buffer_->Stop();
        buffer_->Release();
    }
    if (sound_ != nullptr) sound_->Release();
    buffer_ = nullptr;
    sound_ = nullptr;
    source_ = nullptr;
}

void Win32Audio::Run() {
    while (!stop_) {
        DWORD play = 0;
        DWORD write = 0;
        if (SUCCEEDED(buffer_->GetCurrentPosition(&play, &write))) Fill(play, write);
        Sleep(kPeriodMillis);
    }
}

void Win32Audio::Fill(uint32_t play, uint32_t write) {
    // How far our writing is ahead of the play position. More than the lead allows means the
    // position passed us (the thread was held up): start again at the first byte we may write.
    uint32_t ahead = (writeOffset_ + bufferBytes_ - play) % bufferBytes_;
    if (ahead > leadBytes_ + leadBytes_ / 2) {
        writeOffset_ = write;
        ahead = (writeOffset_ + bufferBytes_ - play) % bufferBytes_;
    }
    if (ahead >= leadBytes_) return;
    const uint32_t bytes = (leadBytes_ - ahead) / frameBytes_ * frameBytes_;
    void* first = nullptr;
    void* second = nullptr;
    DWORD firstBytes = 0;
    DWORD secondBytes = 0;
    HRESULT locked =
        buffer_->Lock(writeOffset_, bytes, &first, &firstBytes, &second, &secondBytes, 0);
    if (locked == DSERR_BUFFERLOST) {
        buffer_->Restore();
        locked = buffer_->Lock(writeOffset_, bytes, &first, &firstBytes, &second, &secondBytes, 0);
    }
    if (FAILED(locked)) return;
    Render(first, firstBytes);
    Render(second, secondBytes);
    buffer_->Unlock(first, firstBytes, second, secondBytes);
    writeOffset_ = (writeOffset_ + firstBytes + secondBytes) % bufferBytes_;
}

void Win32Audio::Render(void* region, uint32_t bytes) {
    if (region == nullptr || bytes < frameBytes_) return;
    source_->Render(static_cast<int16_t*>(region), static_cast<int>(bytes / frameBytes_));
}

}  // namespace platform::win32
