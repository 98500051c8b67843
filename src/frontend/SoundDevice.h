#pragma once

#include <cstdint>
#include <span>
#include <string>

#include <SDL.h>

#include "platform/engine/audio/AudioOutput.h"

namespace brenko {

// The speakers: each frame's mix is queued on the sound device (SDL's
// audio), the same sound that `listen` writes. Without a sound device (none
// found, or SDL's dummy driver) the game plays silent: the mix is dropped
// and `problem()` says why.
class SoundDevice : public AudioOutput {
public:
    SoundDevice();
    ~SoundDevice() override;
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    bool open() const { return device_ != 0; }
    const std::string& problem() const { return problem_; }

    void Write(std::span<const int16_t> stereoFrames) override;

private:
    void Open();

    bool audioStarted_ = false;
    SDL_AudioDeviceID device_ = 0;
    uint32_t bytesPerFrame_ = 0;
    std::string problem_;
};

}  // namespace brenko
