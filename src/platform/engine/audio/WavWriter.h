#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <span>
#include <string>

#include "platform/engine/audio/AudioOutput.h"

namespace brenko {

// A WAV file (16-bit PCM, stereo) that takes the mix frame by frame; the
// header gets its final sizes when the writer is closed or destroyed.
class WavWriter : public AudioOutput {
public:
    // Creates or empties the file; null with `why` set when it cannot be written.
    static std::unique_ptr<WavWriter> Create(const std::string& path, int sampleRate, std::string& why);
    ~WavWriter() override;
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    void Write(std::span<const int16_t> stereoFrames) override;
    // Writes the sizes into the header and closes the file.
    void Close();

private:
    WavWriter(std::ofstream file, int sampleRate);
    void WriteHeader();

    std::ofstream file_;
    int sampleRate_;
    uint64_t dataBytes_ = 0;
    std::string bytes_;
};

}  // namespace brenko
