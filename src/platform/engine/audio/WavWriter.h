#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/engine/audio/AudioOutput.h"

namespace brenko {

// A WAV file (16-bit PCM, stereo) that takes the mix frame by frame. Its
// header is kept true at every write, so the file reads as the sound written
// so far whenever it stops. A write that fails (a full disk, a file past the
// size limit) stops the writing; problem() says why, and the file keeps the
// sound written before it.
class WavWriter : public AudioOutput {
public:
    // Creates or empties the file; null with `why` set when it cannot be
    // written (a FIFO without a reader among them).
    static std::unique_ptr<WavWriter> Create(const std::string& path, int sampleRate, std::string& why);
    ~WavWriter() override;
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    void Write(std::span<const int16_t> stereoFrames) override;
    // Closes the file.
    void Close();

    const std::string& path() const { return path_; }
    // Why a write failed, or empty.
    const std::string& problem() const { return problem_; }

private:
    WavWriter(std::string path, int fd, int sampleRate);
    bool WriteHeader();
    bool WriteAt(const std::string& bytes, uint64_t offset);

    std::string path_;
    int fd_;
    int sampleRate_;
    uint64_t dataBytes_ = 0;
    std::string bytes_;
    std::string problem_;
};

}  // namespace brenko
