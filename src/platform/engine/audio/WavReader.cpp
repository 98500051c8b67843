/*
 * Turns the bytes of a WAV file into a mono clip of floats. Decode checks the RIFF/WAVE signature,
 * has FindChunks pick out the format and data chunks, and lets ReadFormat accept or refuse the
 * format before a sample is touched. SampleAt then decodes each channel's value, and a frame's
 * channels are averaged into one sample. A refusal gives an empty clip with its reason in `why`,
 * which is left empty on success.
 */
#include "platform/engine/audio/WavReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace brenko {

namespace {

constexpr uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

// Little-endian, built from the last byte down; the caller must make sure that `at + 3` is inside
// the bytes.
uint32_t Read32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | uint8_t(bytes[at + size_t(i)]);
    return value;
}

uint16_t Read16(std::string_view bytes, size_t at) {
    return uint16_t(uint8_t(bytes[at]) | (uint8_t(bytes[at + 1]) << 8));
}

// One sample of `bits` at `at`, from -1 to 1.
float SampleAt(std::string_view bytes, size_t at, int bits, bool isFloat) {
    if (isFloat) {
        uint32_t raw = Read32(bytes, at);
        float value;
        std::memcpy(&value, &raw, sizeof value);
        // NaN and infinity become silence, as one such value would spoil whatever it is mixed
        // with.
        return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    }
    switch (bits) {
        // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives 127/128.
        case 8: return (float(uint8_t(bytes[at])) - 128) / 128;
        case 16: return float(int16_t(Read16(bytes, at))) / 32768;
        case 24: {
            uint32_t raw = uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
                           uint32_t(uint8_t(bytes[at + 2])) << 16;
            // Moving the 24 bits to the top puts their sign bit in the int's, and the shift back
            // spreads it: 0xFFFFFF becomes -1, not 16777215.
            return float(int32_t(raw << 8) >> 8) / 8388608;
        }
        default: return float(double(int32_t(Read32(bytes, at))) / 2147483648.0);
    }
}

struct Chunks {
    std::string_view fmt, data;
};

// The chunks after the RIFF header; a chunk cut short keeps what is there.
Chunks FindChunks(std::string_view bytes) {
    Chunks chunks;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string_view id = bytes.substr(at, 4);
        uint64_t size = Read32(bytes, at + 4);
        std::string_view body = bytes.substr(at + 8, size_t(std::min<uint64_t>(size, bytes.size() - at - 8)));
        if (id == "fmt " && chunks.fmt.empty()) chunks.fmt = body;
        if (id == "data" && chunks.data.empty()) chunks.data = body;
        // A chunk of odd size is followed by a pad byte: size 5 moves on by 8 + 5 + 1 = 14.
        at += 8 + size_t(size) + (size & 1);
        if (size > bytes.size()) break;
    }
    return chunks;
}

// Reads the format chunk; empty when it can be used, or what is wrong.
std::string ReadFormat(std::string_view fmt, WavReader::Format& format) {
    if (fmt.size() < 16) return "it has no sound format";
    uint16_t tag = Read16(fmt, 0);
    format.channels = Read16(fmt, 2);
    format.rate = int(Read32(fmt, 4) & 0x7FFFFFFF);
    format.bitsPerSample = Read16(fmt, 14);
    // The extensible format keeps its real tag further on, at byte 24; one too short for that
    // keeps its own tag and is refused below.
    if (tag == kExtensible && fmt.size() >= 26) tag = Read16(fmt, 24);
    format.isFloat = tag == kFloat;
    if (tag != kPcm && tag != kFloat) return "its sound is compressed (only PCM and float WAV files are read)";
    // Decode divides by the channel count and the frame size, so neither may be zero.
    if (format.channels == 0 || format.rate == 0) return "it has no channels or no sample rate";
    bool bitsOk = format.isFloat ? format.bitsPerSample == 32
                                 : (format.bitsPerSample == 8 || format.bitsPerSample == 16 ||
                                    format.bitsPerSample == 24 || format.bitsPerSample == 32);
    if (!bitsOk) return "its samples have " + std::to_string(format.bitsPerSample) + " bits (8, 16, 24 or 32 are read)";
    return "";
}

}  // namespace

AudioClip WavReader::Decode(std::string_view bytes, std::string& why, Format* formatOut) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        why = "it is not a WAV sound file";
        return {};
    }
    Chunks chunks = FindChunks(bytes);
    Format format;
    why = ReadFormat(chunks.fmt, format);
    if (!why.empty()) return {};
    if (formatOut) *formatOut = format;
    size_t width = size_t(format.bitsPerSample / 8), frameBytes = width * size_t(format.channels);
    // Rounds down, so an unfinished last frame is dropped: 10 bytes of 16-bit stereo make 2 frames
    // of 4 bytes.
    size_t frames = chunks.data.size() / frameBytes;
    if (frames == 0) {
        why = "it holds no sound";
        return {};
    }
    auto samples = std::make_shared<std::vector<float>>(frames);
    for (size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (size_t c = 0; c < size_t(format.channels); ++c)
            sum += SampleAt(chunks.data, i * frameBytes + c * width, format.bitsPerSample, format.isFloat);
        (*samples)[i] = sum / float(format.channels);
    }
    return AudioClip{format.rate, std::move(samples), 1};
}

}  // namespace brenko
