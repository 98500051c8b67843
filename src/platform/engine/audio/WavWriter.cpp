/*
 * Streams 16-bit stereo sound to a WAV file whose length is unknown until the end. Create writes a
 * header with zero sizes to hold the place, Write appends samples and counts their bytes, and
 * Close goes back to write the header again with the final count. The destructor closes too, so an
 * explicit Close is optional.
 */
#include "platform/engine/audio/WavWriter.h"

#include <cerrno>
#include <cstring>

namespace brenko {

namespace {

constexpr int kChannels = 2;
constexpr int kBytesPerSample = 2;
constexpr uint64_t kHeaderBytes = 44;
// A WAV's sizes are 32-bit; a longer listen keeps its sound and says the most.
constexpr uint64_t kLargestData = 0xFFFFFFFFull - kHeaderBytes;

void Put32(std::ofstream& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.put(char((value >> (8 * i)) & 0xFF));
}

void Put16(std::ofstream& out, uint16_t value) {
    out.put(char(value & 0xFF));
    out.put(char(value >> 8));
}

}  // namespace

std::unique_ptr<WavWriter> WavWriter::Create(const std::string& path, int sampleRate, std::string& why) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        why = std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<WavWriter> writer(new WavWriter(std::move(file), sampleRate));
    writer->WriteHeader();
    if (!writer->file_) {
        why = "the header cannot be written";
        return nullptr;
    }
    return writer;
}

WavWriter::WavWriter(std::ofstream file, int sampleRate) : file_(std::move(file)), sampleRate_(sampleRate) {}

WavWriter::~WavWriter() { Close(); }

// Must put out exactly kHeaderBytes each time, since the second call overwrites the first header
// with the sound right behind it.
void WavWriter::WriteHeader() {
    uint32_t data = uint32_t(std::min(dataBytes_, kLargestData));
    file_.write("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes of tag and size: 36 for an empty file.
    Put32(file_, uint32_t(kHeaderBytes - 8 + data));
    file_.write("WAVEfmt ", 8);
    Put32(file_, 16);
    Put16(file_, 1);  // PCM
    Put16(file_, kChannels);
    Put32(file_, uint32_t(sampleRate_));
    Put32(file_, uint32_t(sampleRate_ * kChannels * kBytesPerSample));
    Put16(file_, kChannels * kBytesPerSample);
    Put16(file_, 8 * kBytesPerSample);
    file_.write("data", 4);
    Put32(file_, data);
}

void WavWriter::Write(std::span<const int16_t> stereoFrames) {
    if (!file_.is_open()) return;
    // The span counts single samples, not left-right pairs, so each element takes 2 bytes.
    bytes_.resize(stereoFrames.size() * kBytesPerSample);
    for (size_t i = 0; i < stereoFrames.size(); ++i) {
        auto sample = uint16_t(stereoFrames[i]);
        bytes_[2 * i] = char(sample & 0xFF);
        bytes_[2 * i + 1] = char(sample >> 8);
    }
    file_.write(bytes_.data(), std::streamsize(bytes_.size()));
    dataBytes_ += bytes_.size();
}

void WavWriter::Close() {
    // Makes a second Close harmless, such as the destructor's after an explicit one.
    if (!file_.is_open()) return;
    file_.seekp(0);
    WriteHeader();
    file_.close();
}

}  // namespace brenko
