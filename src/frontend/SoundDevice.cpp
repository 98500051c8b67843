#include "frontend/SoundDevice.h"

#include <cstring>
#include <vector>

#include "platform/engine/audio/Mixer.h"

namespace brenko {

namespace {

constexpr int kChannels = 2;
// The device takes this much at a time; a little more than that waits in
// its queue, so a late frame does not leave it without sound, and no more
// than kMostQueued, so the player hears a change (the music slider) at once.
constexpr Uint16 kDeviceFrames = 1024;
constexpr double kPrimeSeconds = 0.05;
constexpr double kMostQueuedSeconds = 0.15;

}  // namespace

SoundDevice::SoundDevice() { Open(); }

SoundDevice::~SoundDevice() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem_ = std::string("no sound driver: ") + SDL_GetError();
        return;
    }
    audioStarted_ = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "dummy") == 0) {
        problem_ = "SDL's sound driver is \"dummy\"";
        return;
    }
    SDL_AudioSpec want{};
    want.freq = Mixer::kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = kDeviceFrames;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device_) {
        problem_ = std::string("no sound device: ") + SDL_GetError();
        return;
    }
    bytesPerFrame_ = kChannels * sizeof(int16_t);
    std::vector<int16_t> silence(size_t(kPrimeSeconds * Mixer::kSampleRate) * kChannels, 0);
    SDL_QueueAudio(device_, silence.data(), Uint32(silence.size() * sizeof(int16_t)));
    SDL_PauseAudioDevice(device_, 0);
}

void SoundDevice::Write(std::span<const int16_t> stereoFrames) {
    if (!device_) return;
    // After a stall the queue has run ahead: this frame's sound is dropped
    // rather than heard late.
    if (SDL_GetQueuedAudioSize(device_) > Uint32(kMostQueuedSeconds * Mixer::kSampleRate) * bytesPerFrame_) return;
    SDL_QueueAudio(device_, stereoFrames.data(), Uint32(stereoFrames.size_bytes()));
}

}  // namespace brenko
