/*
 * Streams stereo samples into a WAV file whose header always matches the sound already stored.
 * Create opens the file and writes a header for no data; each Write puts its samples after the
 * earlier ones and then rewrites the header with the new total. Both go to offsets worked out from
 * dataBytes_, so nothing depends on a current file position. A failure leaves its reason in
 * problem_, and from then on Write does nothing.
 */
#include "platform/engine/audio/WavWriter.h"

#include <unistd.h>

#include <algorithm>

#include "platform/engine/core/OutputFile.h"

namespace brenko {

namespace {

constexpr int kChannels = 2;
constexpr int kBytesPerSample = 2;
// What WriteHeader emits: 12 bytes of RIFF and WAVE, 24 of format chunk, 8 of data tag and size.
constexpr uint64_t kHeaderBytes = 44;
// A WAV's sizes are 32-bit; a longer listen keeps its sound and says the most.
constexpr uint64_t kLargestData = 0xFFFFFFFFull - kHeaderBytes;

void Put32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

void Put16(std::string& out, uint16_t value) {
    out.push_back(char(value & 0xFF));
    out.push_back(char(value >> 8));
}

}  // namespace

std::unique_ptr<WavWriter> WavWriter::Create(const std::string& path, int sampleRate, std::string& why) {
    int fd = OutputFile::Open(path, why);
    if (fd < 0) return nullptr;
    // The writer owns fd from here, so the failing return below closes it through the destructor.
    std::unique_ptr<WavWriter> writer(new WavWriter(path, fd, sampleRate));
    if (!writer->WriteHeader()) {
        why = "the header cannot be written: " + writer->problem_;
        return nullptr;
    }
    return writer;
}

WavWriter::WavWriter(std::string path, int fd, int sampleRate)
    : path_(std::move(path)), fd_(fd), sampleRate_(sampleRate) {}

WavWriter::~WavWriter() { Close(); }

bool WavWriter::WriteAt(const std::string& bytes, uint64_t offset) {
    return OutputFile::WriteAt(fd_, bytes.data(), bytes.size(), (long long)offset, problem_);
}

bool WavWriter::WriteHeader() {
    uint32_t data = uint32_t(std::min(dataBytes_, kLargestData));
    std::string header = "RIFF";
    Put32(header, uint32_t(kHeaderBytes - 8 + data));
    header += "WAVEfmt ";
    Put32(header, 16);
    Put16(header, 1);  // PCM
    Put16(header, kChannels);
    Put32(header, uint32_t(sampleRate_));
    Put32(header, uint32_t(sampleRate_ * kChannels * kBytesPerSample));
    Put16(header, kChannels * kBytesPerSample);
    Put16(header, 8 * kBytesPerSample);
    header += "data";
    Put32(header, data);
    return WriteAt(header, 0);
}

void WavWriter::Write(std::span<const int16_t> stereoFrames) {
    if (fd_ < 0 || !problem_.empty()) return;
    bytes_.resize(stereoFrames.size() * kBytesPerSample);
    for (size_t i = 0; i < stereoFrames.size(); ++i) {
        // The cast keeps the bit pattern: -2 becomes 0xFFFE, stored low byte first as FE FF.
        auto sample = uint16_t(stereoFrames[i]);
        bytes_[2 * i] = char(sample & 0xFF);
        bytes_[2 * i + 1] = char(sample >> 8);
    }
    if (!WriteAt(bytes_, kHeaderBytes + dataBytes_)) {
        // The sound that did not fit is cut off: the header's sizes stay true.
        if (::ftruncate(fd_, off_t(kHeaderBytes + dataBytes_)) != 0) problem_ += " (the part written stays)";
        return;
    }
    // Counted only once the samples are written, so the header never claims sound that is not
    // there.
    dataBytes_ += bytes_.size();
    WriteHeader();
}

void WavWriter::Close() {
    if (fd_ < 0) return;
    ::close(fd_);
    // Marks the file closed: a second Close, or the destructor after it, returns early, and so
    // does Write.
    fd_ = -1;
}

}  // namespace brenko
