#pragma once

#include <cstdint>
#include <span>

namespace brenko {

// Where the mix goes: a file, the speakers. Write is called on the main
// thread once a frame, at the end of the frame, with that frame's sound:
// 16-bit stereo frames (left, right) at Mixer::kSampleRate, 1/fps s of it.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Write(std::span<const int16_t> stereoFrames) = 0;
};

}  // namespace brenko
